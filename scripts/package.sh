#!/bin/sh
# Builds the Debian package of the game (CPack, .deb) and prints its path.
# Usage: scripts/package.sh [BUILD_DIR]
#   BUILD_DIR: an already configured build tree to package (CI packages the
#   dev tree that scripts/test.sh built); default: the release preset, which
#   this script configures and builds.
set -eu
cd "$(dirname "$0")/.."
if [ "$#" -gt 0 ]; then
  BUILD_DIR="$1"
else
  ./scripts/install-deps.sh
  cmake --preset release >/dev/null
  BUILD_DIR=build/release
fi
JOBS="$(nproc 2>/dev/null || echo 2)"
cmake --build "$BUILD_DIR" -j "$JOBS" --target wildkin >/dev/null
OUT="$BUILD_DIR/package"
cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$OUT" >/dev/null
ls "$OUT"/wildkin_*.deb
