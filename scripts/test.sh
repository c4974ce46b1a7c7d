#!/usr/bin/env bash
# Builds Vyr Orvane and runs every test: the house format, the unit and
# whole-program tests (the window test under Xvfb and the installed program
# among them), and a short smoke run of the fuzz targets. It goes on after a
# failure, and its last line counts everything it ran, each ctest test and
# each fuzz target one: "N passed, N failed". The exit status is 1 when any
# failed.
set -uo pipefail
cd "$(dirname "$0")/.."

passed=0
failed=0
logs=$(mktemp -d "${TMPDIR:-/tmp}/orvane-test.XXXXXX")
trap 'rm -rf "$logs"' EXIT

pass() { passed=$((passed + 1)); }
fail() {
    failed=$((failed + 1))
    echo "FAILED: $1"
}

# A step of its own, counted as one.
step() {
    local name=$1
    shift
    if "$@"; then pass; else fail "$name"; fi
}

# ctest with a preset, each of its tests counted; a run that gives no summary
# counts as one failure. Another preset runs the same way: build NAME, then
# ctest_run NAME.
ctest_run() {
    local out=$logs/ctest-$1.txt summary
    ctest --preset "$1" 2>&1 | tee "$out"
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$out" | tail -1)
    if [ -z "$summary" ]; then
        fail "ctest --preset $1 ran no tests"
        return
    fi
    local bad total
    bad=$(sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/' <<<"$summary")
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
}

# Warnings are errors here, so that none lands.
build() { cmake --preset "$1" -DORVANE_WERROR=ON >/dev/null && cmake --build --preset "$1"; }

step "set-up" scripts/setup.sh
step "house format" scripts/check-format.sh
if build release; then
    pass
    ctest_run release
else
    fail "release build"
fi
if build asan; then pass; ctest_run asan; else fail "asan build"; fi

if command -v clang++ >/dev/null 2>&1; then
    scripts/fuzz-smoke.sh | tee "$logs/fuzz.txt"
    fuzz_status=${PIPESTATUS[0]}
    fuzz_passed=$(grep -c '^fuzz smoke: .* ok$' "$logs/fuzz.txt" || true)
    fuzz_failed=$(grep -c '^fuzz smoke: .* FAILED' "$logs/fuzz.txt" || true)
    passed=$((passed + fuzz_passed))
    failed=$((failed + fuzz_failed))
    if [ "$fuzz_status" -ne 0 ] && [ "$fuzz_failed" -eq 0 ]; then fail "fuzz smoke"; fi
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
