#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it against the
# simulated back end. Arguments are passed on to the client.
set -euo pipefail
cd "$(dirname "$0")/.."
# Checked first: without a display the client could not start after a long build.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "vmsclient: no display found; set DISPLAY, run it under 'xvfb-run -a scripts/run.sh', or set QT_QPA_PLATFORM=offscreen" >&2
    exit 1
fi
bash scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVMS_BUILD_TESTS=OFF \
      -DVMS_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
cmake --build "$BUILD_DIR" -j"$(nproc)" --target vmsclient
exec "$BUILD_DIR/bin/vmsclient" "$@"
