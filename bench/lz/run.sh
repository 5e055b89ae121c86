#!/usr/bin/env bash
# Benchmarks of the LZ layer, printed side by side in one run.
#
#   bench/lz/run.sh                     build (Release) and run
#   LZ_BENCH_MB=16 bench/lz/run.sh      smaller test file (default 64 MB)
#   LZ_BENCH=path/to/lz_bench bench/lz/run.sh   use an existing binary
#
# The expansion goal: lexlz at least 5x faster than libmspack on 64 MB.
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
megabytes=${LZ_BENCH_MB:-64}

bench=${LZ_BENCH:-}
if [ -z "$bench" ]; then
  build="$top/build/bench-lz"
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLEX_SANITIZE=OFF -DLEX_BUILD_TESTS=OFF -DLEX_WITH_GUI=OFF >/dev/null
  cmake --build "$build" --target lz_bench >/dev/null
  bench="$build/bench/lz/lz_bench"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "== SZDD expansion and compression (${megabytes} MB) =="
"$bench" sample "$scratch/sample.bin" "$megabytes"
"$bench" run "$scratch/sample.bin" 3

# == Installation ==
# The installation benchmark (a kit of compressed files expanded onto a
# machine image through LZOpenFileA/LZCopy) is added here, reusing $bench,
# $scratch and $megabytes; it prints its figures in the same table style.
