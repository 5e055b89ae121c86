#!/usr/bin/env bash
# Builds text_bench optimised and prints the ANSI conversion figures for the
# default code page and others. Goal: the default code page (1252) as fast as
# with the former fixed 1252 table; the others in the same range (tables,
# not a converter call per string).
#
#   bench/text/run.sh [CODEPAGE...]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/bench-text
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEX_BUILD_TESTS=OFF -DLEX_WITH_GUI=OFF >/dev/null
cmake --build "$build" --target text_bench >/dev/null
"$build/bench/text/text_bench" "$@"
