#!/usr/bin/env bash
# Builds the client with its screenshot driver and writes a picture of every
# landed page (home, devices, groups, the four live monitor pages with video,
# the PTZ tab, playback with its two tabs, users and roles, the face servers
# and their channel bindings, the face match, sub-stations and the sub-station wizard's three
# steps, the plan configuration cards, the view editor and the TV-wall task plans, the TV Wall
# tab's cards and wizard, the other pages the home tiles open, login, lock) in each built-in skin and in both languages:
#   scripts/screenshots.sh [output folder]        (default: screenshots)
# The pictures land in <folder>/<language>/skin-<n>/<page>.png. The client runs
# on a virtual X screen (Xvfb) over the simulated back end; nothing is clicked.
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-screenshots}")
bash scripts/install-deps.sh
if ! command -v xvfb-run >/dev/null; then
    echo "screenshots: xvfb-run is missing (package xvfb)" >&2
    exit 1
fi
BUILD_DIR=${BUILD_DIR:-build-test}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Debug -DVMS_SANITIZE=ON \
      -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$BUILD_DIR" -j"${JOBS:-$(nproc)}" --target vms_screenshots
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
for lang in en zh_CN; do
    xvfb-run -a -s "-screen 0 1280x800x24" "$BUILD_DIR/bin/vms_screenshots" "$OUT" "$lang"
done
echo "screenshots: written to $OUT"
