#!/usr/bin/env bash
# Builds the release tree and runs every benchmark in turn, each printing its
# figures beside its reference of the same run. The window benchmarks start
# their own Xvfb. Takes about twenty minutes; give benchmark names to run only
# those (window_bench headless_speed browser_listing terminal_window
# terminal_start terminal_flood dos_launch find_keys).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release

benches=("$@")
if [ ${#benches[@]} -eq 0 ]; then
    benches=(window_bench headless_speed browser_listing terminal_window terminal_start
             terminal_flood dos_launch find_keys)
fi
for bench in "${benches[@]}"; do
    if [ ! -x "build/release/bench/$bench" ]; then
        echo "bench.sh: no benchmark named $bench" >&2
        exit 2
    fi
    echo "== $bench"
    "build/release/bench/$bench"
    echo
done
