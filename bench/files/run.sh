#!/usr/bin/env bash
# Builds files_bench optimised and prints path-mapping, listing and reading
# figures for a folder of NAMES entries (default 2000) and a file of MB
# megabytes (default 64). Goal: reading through File within 1.5x of read(2).
#
#   bench/files/run.sh [NAMES] [MB]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/bench-files
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEX_BUILD_TESTS=OFF -DLEX_WITH_GUI=OFF >/dev/null
cmake --build "$build" --target files_bench >/dev/null
result=$("$build/bench/files/files_bench" "${1:-2000}" "${2:-64}")
echo "$result"
eval "$result"
awk -v f="$file_mb_s" -v r="$raw_mb_s" 'BEGIN { printf "raw/file: %.2f (goal <= 1.5)\n", r / f }'
