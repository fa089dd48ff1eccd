#!/bin/sh
# Installs what is missing, builds the optimised game and runs it.
# Usage: scripts/play.sh [wildkin arguments]
# (default: the content's start scene, headless, for a few seconds)
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
JOBS="$(nproc 2>/dev/null || echo 2)"
cmake --preset release
cmake --build --preset release -j "$JOBS" --target wildkin
if [ "$#" -eq 0 ]; then
  set -- headless --seconds 6
fi
exec ./build/release/wildkin "$@"
