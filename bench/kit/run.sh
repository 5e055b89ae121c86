#!/usr/bin/env bash
# Builds kit_bench optimised, writes a kit of 65,535 file entries and 1,000
# packages, and compares the best Load and Save times with the best time of
# `cat FILE > /dev/null` on the same file in the same run. Goal: Load within
# 3x of the plain read.
#
#   bench/kit/run.sh [ROUNDS]
#   KIT_BENCH=/path/to/kit_bench bench/kit/run.sh    use a binary built elsewhere
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-9}

bench=${KIT_BENCH:-}
if [ -z "$bench" ]; then
  build=build/bench-kit
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEX_BUILD_TESTS=OFF \
    -DLEX_WITH_GUI=OFF >/dev/null
  cmake --build "$build" --target kit_bench >/dev/null
  bench=$(find "$build" -type f -name kit_bench -perm -u+x | head -n 1)
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
kit="$scratch/SETUP.KIT"

result=$("$bench" "$kit" "$rounds")
eval "$result"  # bytes, save_us, load_us

cat_us=-1
for _ in $(seq "$rounds"); do
  start=$(date +%s%N)
  cat "$kit" >/dev/null
  end=$(date +%s%N)
  us=$(( (end - start) / 1000 ))
  if [ "$cat_us" -lt 0 ] || [ "$us" -lt "$cat_us" ]; then cat_us=$us; fi
done

echo "kit file: $bytes bytes, best of $rounds"
echo "save: ${save_us} us"
echo "load: ${load_us} us"
echo "cat:  ${cat_us} us"
awk -v load="$load_us" -v save="$save_us" -v cat="$cat_us" 'BEGIN {
  printf "load/cat: %.2f (goal <= 3)\nsave/cat: %.2f\n", load / cat, save / cat }'
