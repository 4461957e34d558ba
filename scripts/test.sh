#!/usr/bin/env bash
# Installs what the project needs, builds it and runs every test in parallel.
# Usage: scripts/test.sh [Release|Debug|Sanitize]   (default Release)
# Without a display the tests run on a virtual one, so the windowed tests run too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
config=${1:-Release}
"$root/scripts/install-deps.sh"
dir=$("$root/scripts/build.sh" "$config" | tail -n 1)
run=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  run=(xvfb-run -a -s "-screen 0 1280x720x24")
fi
"${run[@]}" ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout 300
