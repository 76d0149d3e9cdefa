#!/usr/bin/env bash
# Builds the client with its screenshot driver and writes a picture of every
# landed page (home, devices, groups, the four live monitor pages with video,
# the PTZ tab, playback with its two tabs, users and roles, the face servers
# and their channel bindings, the face match, sub-stations and the sub-station wizard's three
# steps, the plan configuration cards, the view editor and the TV-wall task plans, the TV Wall
# tab's cards and wizard, the other pages the home tiles open, login, lock) in each built-in skin and in both languages:
#   scripts/screenshots.sh [output folder] [size...]        (default: screenshots 1220x768)
# A size is WxH or "max" (the main window maximised on a 1920 x 1080 screen);
# SIZES="1220x768 1024x768 max" does the same as sizes given as arguments.
# LAYOUT=1 or 2 shoots the visitor-desk or face-verification layout's home page
# (default 0). The pictures land in <folder>/<language>/skin-<n>/<page>.png,
# in <folder>/<size>/<language>/... when several sizes are asked for; each
# skin's texts.txt lists the texts the driver found cut. The client runs on a
# virtual X screen (Xvfb) under openbox, when installed, over the simulated
# back end; nothing is clicked.
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-screenshots}")
shift $(( $# > 0 ? 1 : 0 ))
read -r -a sizes <<< "${*:-${SIZES:-1220x768}}"
bash scripts/install-deps.sh
if ! command -v xvfb-run >/dev/null; then
    echo "screenshots: xvfb-run is missing (package xvfb)" >&2
    exit 1
fi
command -v openbox >/dev/null || echo "screenshots: no openbox (package openbox); windows are placed without a window manager" >&2
BUILD_DIR=${BUILD_DIR:-build-test}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Debug -DVMS_SANITIZE=ON \
      -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$BUILD_DIR" -j"${JOBS:-$(nproc)}" --target vms_screenshots
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
for size in "${sizes[@]}"; do
    folder=$OUT
    [ ${#sizes[@]} -gt 1 ] && folder=$OUT/$size
    for lang in en zh_CN; do
        # The window manager maximises and frames the windows as a desktop does.
        xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
            wm=
            if command -v openbox >/dev/null; then openbox >/dev/null 2>&1 & wm=$!; sleep 1; fi
            rc=0
            "$@" || rc=$?
            [ -n "$wm" ] && kill "$wm"
            exit $rc' screenshots "$BUILD_DIR/bin/vms_screenshots" "$folder" "$lang" \
            --size "$size" --layout "${LAYOUT:-0}"
    done
done
echo "screenshots: written to $OUT"
