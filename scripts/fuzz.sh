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
# libFuzzer writes every new input into its first corpus folder and crash, leak and time-out
# inputs into the working folder. Each run works on a copy of the seeds, in a folder of its own,
# and keeps what it finds inside the build folder, so the checkout stays as it was.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for t in $targets; do
  exe="$PWD/$(find "$build" -type f -name "$t" -perm -u+x | head -1)"
  corpus="$work/$t"
  artifacts="$PWD/$build/artifacts/$t"
  mkdir -p "$corpus" "$artifacts"
  [ -d "fuzz/$t" ] && cp -R "fuzz/$t/." "$corpus/"
  echo "--- $t ($secs s)"
  (cd "$work" && ASAN_OPTIONS=detect_leaks=0 "$exe" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=0 -artifact_prefix="$artifacts/" "$corpus") > "$work/$t.log" 2>&1 || {
    tail -40 "$work/$t.log"
    echo "$t failed; the input that failed is in $artifacts/"
    exit 1
  }
  tail -3 "$work/$t.log"
done
