#!/bin/sh
# Installs what is missing, builds everything (warnings are errors) and runs
# every test. Usage: scripts/test.sh [extra ctest arguments]
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
JOBS="$(nproc 2>/dev/null || echo 2)"
cmake --preset dev
cmake --build --preset dev -j "$JOBS"
ctest --preset dev -j "$JOBS" "$@"
