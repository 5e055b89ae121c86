#!/usr/bin/env bash
# lexinstall's unattended run as a script sees it: the wall time of whole
# program runs on a fresh machine image, averaged over a number of runs.
#
#   bench/app/run.sh                    build (Release) and run
#   APP_BENCH_RUNS=50 bench/app/run.sh  more runs per figure
#   APP_BENCH_BIN=build/release bench/app/run.sh   an existing build
#
# Figures: a run that stops at once (no kit: start-up and the exit path), an
# installation of the sample Spanish kit (21 entries, 9 packages) and its
# removal. Goal: an unattended installation of the sample kit stays within
# a few times the cost of the start-up alone, well under a second.
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
runs=${APP_BENCH_RUNS:-20}

bin=${APP_BENCH_BIN:-}
if [ -z "$bin" ]; then
  bin="$top/build/bench-app"
  cmake -S "$top" -B "$bin" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEX_BUILD_TESTS=OFF >/dev/null
  cmake --build "$bin" --target lexinstall lexmachine lexkit >/dev/null
fi
lexinstall=$bin/setup/app/lexinstall/lexinstall
lexmachine=$bin/tools/lexmachine/lexmachine
lexkit=$bin/tools/lexkit/lexkit

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$lexkit" build examples/kits/spanish/kit.json -o "$work/medium" >/dev/null
"$lexmachine" init "$work/image" --zezivi >/dev/null
cp -a "$work/image" "$work/fresh"

now_ns() { date +%s%N; }
# nanoseconds over all runs -> mean milliseconds
ms() { awk -v total="$1" -v runs="$runs" 'BEGIN { printf "%.1f", total / runs / 1000000 }'; }

# mean milliseconds of `runs` runs of "$@" (exit codes other than 0 and 10 fail the bench)
measure() {
  local total=0 start end code
  for _ in $(seq "$runs"); do
    start=$(now_ns)
    set +e
    "$@" >/dev/null 2>&1
    code=$?
    set -e
    end=$(now_ns)
    if [ "$code" -ne 0 ] && [ "$code" -ne 10 ]; then echo "run failed with $code: $*" >&2; exit 1; fi
    total=$((total + end - start))
  done
  ms "$total"
}

startup=$(measure env -u DISPLAY "$lexinstall" --machine "$work/image" --source "$work/none" --unattended)

install_total=0
remove_total=0
for _ in $(seq "$runs"); do
  rm -rf "$work/image" && cp -a "$work/fresh" "$work/image"
  start=$(now_ns)
  env -u DISPLAY "$lexinstall" --machine "$work/image" --source "$work/medium" --unattended
  mid=$(now_ns)
  env -u DISPLAY "$lexinstall" --machine "$work/image" --source "$work/medium" --unattended --remove
  end=$(now_ns)
  install_total=$((install_total + mid - start))
  remove_total=$((remove_total + end - mid))
done
install=$(ms "$install_total")
remove=$(ms "$remove_total")

printf '%-44s %10s\n' "lexinstall unattended, mean of $runs runs" "ms"
printf '%-44s %10s\n' "start-up and exit (no kit, exit code 10)" "$startup"
printf '%-44s %10s\n' "install the sample Spanish kit" "$install"
printf '%-44s %10s\n' "remove it again" "$remove"
