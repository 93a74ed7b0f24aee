#!/usr/bin/env bash
# Pictures of every feature window for the README, taken on a virtual display of a common laptop
# screen at the size a first start gives the frame there.
# Usage: tools/screenshots/shoot.sh [DATFILE] [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
dat="${1:-tests/model/data/valid.dat}"
out="${2:-docs/screenshots}"
cmake --build build --target tlx-screenshots >/dev/null
xvfb-run -a -s "-screen 0 1366x768x24" build/tools/screenshots/tlx-screenshots "$dat" "$out"
