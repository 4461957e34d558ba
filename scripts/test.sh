#!/usr/bin/env bash
# Installs what the project needs, builds it and runs every test in parallel.
# Usage: scripts/test.sh [Release|Debug|Sanitize]   (default Release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
config=${1:-Release}
"$root/scripts/install-deps.sh"
dir=$("$root/scripts/build.sh" "$config" | tail -n 1)
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout 300
