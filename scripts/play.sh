#!/usr/bin/env bash
# Installs what the project needs, builds it and runs the game. Arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
dir=$("$root/scripts/build.sh" Release | tail -n 1)
exec "$dir/src/sideways" "$@"
