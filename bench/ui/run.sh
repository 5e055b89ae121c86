#!/usr/bin/env bash
# Measures the processor share of idle polling (see idle_cpu.cpp). Builds an
# optimised tree without sanitizers so the figure is the program's own.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${LEX_BENCH_BUILD:-$top/build/bench-ui}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEX_SANITIZE=OFF -DLEX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target ui_idle_cpu >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$build/bench/ui/ui_idle_cpu" "${1:-3}"
