#!/usr/bin/env bash
# Configures and builds Sideways. Usage: scripts/build.sh [Release|Debug|Sanitize]
# The build goes to build/<config>; warnings are errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
config=${1:-${SIDEWAYS_CONFIG:-Release}}
case "$config" in
  Release|Debug|Sanitize) ;;
  *) echo "build.sh: the configuration is Release, Debug or Sanitize, not '$config'" >&2; exit 2 ;;
esac
dir="$root/build/$config"
cmake -S "$root" -B "$dir" -G Ninja -DSIDEWAYS_CONFIG="$config" -DSIDEWAYS_WERROR=ON >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
echo "$dir"
