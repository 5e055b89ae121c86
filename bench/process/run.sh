#!/usr/bin/env bash
# Whole-process figures, as a user or a script meets them: every command of
# ours runs as its own process, alternately with its yardstick (cp, cat, or
# another command of ours), and each figure is the ratio of the pair (min
# and median over the rounds). Goals are in the last column.
#
#   bench/process/run.sh                          build (Release) and run
#   PROCESS_BENCH_BIN=build/release bench/process/run.sh   an existing build
#   bench/process/run.sh --rounds 25 --only reg-set,start-up
#
# Rows: reg-set, reg-query, kit-load, kit-dump, kit-dump-json,
# install-large, install-small, word-keys, start-up. The inputs (a hive of
# 9,000 keys, a kit of 65,535 entries, kits of 2,000 and 20,000 files) are
# made in a scratch folder under build/ and removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
bin=${PROCESS_BENCH_BIN:-}
if [ -z "$bin" ]; then
  bin="$top/build/bench-process"
  cmake -S "$top" -B "$bin" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEX_BUILD_TESTS=OFF >/dev/null
  cmake --build "$bin" --target lexinstall lexmachine lexkit kit_bench >/dev/null
fi
mkdir -p "$top/build"
exec python3 "$top/bench/process/process_bench.py" "$bin" --scratch "$top/build" "$@"
