#!/usr/bin/env bash
# Builds Vyr Orvane and runs every test: the unit and whole-program tests,
# the window test under Xvfb, and a short smoke run of the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/check-format.sh
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release

if command -v clang++ >/dev/null 2>&1; then
    scripts/fuzz-smoke.sh
fi
