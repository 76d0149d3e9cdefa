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
BUILD_DIR=${BUILD_DIR:-build}
# Written after a build that succeeded; a start with nothing newer in the
# build's sources skips the package check, the configuration and the build.
STAMP="$BUILD_DIR/.vmsclient-built"
current() {
    [ -x "$BUILD_DIR/bin/vmsclient" ] && [ -f "$STAMP" ] &&
        [ -z "$(find CMakeLists.txt cmake src platform doc scripts/run.sh -newer "$STAMP" -print -quit)" ]
}
if ! current; then
    bash scripts/install-deps.sh
    mkdir -p "$BUILD_DIR"
    # Configured once; a changed CMakeLists.txt makes the build configure again by itself.
    if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
        cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVMS_BUILD_TESTS=OFF \
              -DVMS_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
    fi
    # Stamped with the build's start, so a source changed while it ran counts as newer.
    touch "$STAMP.new"
    cmake --build "$BUILD_DIR" -j"$(nproc)" --target vmsclient
    mv "$STAMP.new" "$STAMP"
fi
exec "$BUILD_DIR/bin/vmsclient" "$@"
