#!/usr/bin/env bash
# Builds Vyr Orvane and opens it in a window on a copy of the sample menu, in
# a throwaway drive C: (the sample itself is never changed).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target orvane

drive=$(mktemp -d /tmp/orvane-drive.XXXXXX)
cp -r data/home "$drive/orvane"
echo "Drive C: is $drive"
exec build/release/orvane --drive "C=$drive" "$@"
