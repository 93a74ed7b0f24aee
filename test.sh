#!/usr/bin/env bash
# Installs what is missing, builds TLX and runs every test.
# TLX_BUILD_DIR and TLX_CMAKE_ARGS select another build (CI adds a sanitizer build this way).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh --test
build="${TLX_BUILD_DIR:-build}"
# A compiler cache, when the machine has one, makes rebuilding unchanged sources cheap.
launcher=""
if command -v ccache >/dev/null 2>&1; then
  launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
  export CCACHE_BASEDIR="$PWD"
fi
# shellcheck disable=SC2086
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $launcher ${TLX_CMAKE_ARGS:-} >/dev/null
cmake --build "$build"
# Sound tests play into a private PulseAudio null sink; see scripts/with-pulse.sh.
scripts/with-pulse.sh ctest --test-dir "$build" --output-on-failure -j "$(nproc)" ${TLX_CTEST_ARGS:-}
