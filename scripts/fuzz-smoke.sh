#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
shopt -s nullglob
for target in build/fuzz/tests/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    echo "fuzz smoke: $(basename "$target")"
    "$target" -max_total_time=10 -rss_limit_mb=2048 "tests/fuzz/corpus/$(basename "$target" | sed 's/^fuzz_//')" >/dev/null 2>&1 \
        || { echo "fuzz target $(basename "$target") failed"; exit 1; }
done
