#!/usr/bin/env bash
# Builds registry_bench optimised and prints the hive figures for KEYS keys
# (default 9000, about 1.7 MB like a fresh prefix's system.reg). Goal: one
# changed value (saved to disk before the call returns) within 2x of copying
# the hive file once with cp; a write that changes nothing writes no file.
#
#   bench/registry/run.sh [KEYS]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/bench-registry
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEX_BUILD_TESTS=OFF -DLEX_WITH_GUI=OFF >/dev/null
cmake --build "$build" --target registry_bench >/dev/null
result=$("$build/bench/registry/registry_bench" "${1:-9000}")
echo "$result"
eval "$result"
awk -v c="$change_ms" -v p="$cp_ms" -v s="$cp_sync_ms" \
  'BEGIN { printf "change/cp: %.2f (goal <= 2)\nchange/(cp+sync): %.2f\n", c / p, c / s }'
