#!/usr/bin/env bash
# Fails when a C++ source file differs from the house format (.clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
off=$(git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep -o '^[^:]*:[0-9]*:[0-9]*: warning' | cut -d: -f1 | sort -u || true)
if [ -n "$off" ]; then
    echo "Not in the house format (run clang-format -i on them):"
    printf '    %s\n' $off
    exit 1
fi
