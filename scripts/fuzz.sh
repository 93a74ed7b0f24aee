#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one briefly (TLX_FUZZ_SECONDS, default 20).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang++ >/dev/null || { echo "clang++ missing: fuzz targets skipped"; exit 0; }
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTLX_FUZZ=ON -DTLX_BENCH=OFF >/dev/null
targets=$(cmake --build "$build" --target help | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\):.*/\1/p' | grep -v '_autogen' | sort -u)
[ -n "$targets" ] || { echo "no fuzz targets"; exit 0; }
# shellcheck disable=SC2086
cmake --build "$build" --target $targets
secs="${TLX_FUZZ_SECONDS:-20}"
for t in $targets; do
  exe=$(find "$build" -type f -name "$t" -perm -u+x | head -1)
  corpus=$(mktemp -d)
  seeds=""
  [ -d "fuzz/$t" ] && seeds="fuzz/$t"
  echo "--- $t ($secs s)"
  # shellcheck disable=SC2086
  ASAN_OPTIONS=detect_leaks=0 "$exe" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=0 "$corpus" $seeds 2>&1 | tail -3
  rm -rf "$corpus"
done
