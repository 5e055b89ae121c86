#!/usr/bin/env bash
# The interactive installation through the progress page against the
# unattended worker loop (see progress_bench.cpp), on an optimised tree
# without sanitizers so that the figures are the program's own.
#
#   bench/wizard/run_progress.sh [FILES MEGABYTES [ROUNDS]]   (default 2000 500 3)
#
# Goals: within 1.3 times the unattended run; the waiting user-interface
# thread under 3 % of a core; the bar moves at least every 100 ms.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${LEX_BENCH_BUILD:-$top/build/bench-wizard}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEX_SANITIZE=OFF -DLEX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target progress_bench >/dev/null
# The image goes on the disk of the repository, the disk being measured.
scratch=$(mktemp -d "$top/build/progress-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$build/bench/wizard/progress_bench" "${1:-2000}" "${2:-500}" "${3:-3}"
