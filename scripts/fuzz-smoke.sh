#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a few seconds.
# One line a target, "fuzz smoke: NAME ok" or "fuzz smoke: NAME FAILED";
# the exit status is non-zero when the build or any target failed.
#
# Everything a run makes stays in build/fuzz/: the inputs libFuzzer finds go
# to build/fuzz/corpus/NAME (the first folder it is given, so the seeds in
# tests/fuzz/corpus/NAME are only read), crash inputs and logs to
# build/fuzz/artifacts/, and the targets' scratch drives to a temporary
# folder there that is removed at the end.
set -uo pipefail
cd "$(dirname "$0")/.."

if ! (cmake --preset fuzz >/dev/null && cmake --build --preset fuzz); then
    echo "fuzz smoke: the fuzz build FAILED"
    exit 1
fi
mkdir -p build/fuzz/corpus build/fuzz/artifacts
scratch=$(mktemp -d "$PWD/build/fuzz/tmp.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

status=0
shopt -s nullglob
for target in build/fuzz/tests/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus=${name#fuzz_}
    mkdir -p "build/fuzz/corpus/$corpus"
    log=build/fuzz/artifacts/$name.log
    if TMPDIR=$scratch "$target" -max_total_time=10 -rss_limit_mb=2048 \
        -artifact_prefix="build/fuzz/artifacts/$name-" \
        "build/fuzz/corpus/$corpus" "tests/fuzz/corpus/$corpus" >"$log" 2>&1; then
        echo "fuzz smoke: $name ok"
    else
        echo "fuzz smoke: $name FAILED (see $log)"
        status=1
    fi
done
exit $status
