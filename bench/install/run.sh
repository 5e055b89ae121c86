#!/usr/bin/env bash
# Installation benchmarks, printed side by side in one run.
#
#   bench/install/run.sh                       build (Release) and run
#   INSTALL_BENCH_FILES=200 INSTALL_BENCH_MB=50 bench/install/run.sh   smaller kit
#   INSTALL_BENCH=path/to/install_bench bench/install/run.sh           existing binary
#
# Goals: a plain kit of 2,000 files totalling 500 MB installs within 1.25x of
# `cp -r` of the same files; the compressed kit within 1.5x of expanding the
# files with our own expander; an install's peak memory does not grow with
# the size of the file (1 MB against 500 MB).
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
files=${INSTALL_BENCH_FILES:-2000}
megabytes=${INSTALL_BENCH_MB:-500}

bench=${INSTALL_BENCH:-}
if [ -z "$bench" ]; then
  build="$top/build/bench-install"
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLEX_SANITIZE=OFF -DLEX_BUILD_TESTS=OFF -DLEX_WITH_GUI=OFF >/dev/null
  cmake --build "$build" --target install_bench >/dev/null
  bench="$build/bench/install/install_bench"
fi

# The images go on the disk of the repository, the disk being measured.
scratch=$(mktemp -d "$top/build/install-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
export XDG_DATA_HOME="$scratch/xdg"

echo "== Installing a kit onto a machine image =="
"$bench" speed "$files" "$megabytes" 3
echo
echo "== Peak memory of an install =="
"$bench" memory 1
"$bench" memory "$megabytes"
