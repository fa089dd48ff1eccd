#!/bin/sh
# Installs what is missing, builds everything (warnings are errors) and runs
# every test, then the reliability checks. Usage: scripts/test.sh [extra
# ctest arguments for the dev suite]
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
JOBS="$(nproc 2>/dev/null || echo 2)"
cmake --preset dev
cmake --build --preset dev -j "$JOBS"
ctest --preset dev -j "$JOBS" "$@"

# ---- CI steps after the tests (each in its own script) ----
# The .deb of the tree just built, unpacked and run from a fresh folder.
./scripts/ci-package.sh build/dev
# clang-tidy on the C++ sources changed against main.
./scripts/ci-clang-tidy.sh build/dev
# Reliability: fuzz targets, the suite under asan-ubsan, the threaded parts
# under tsan (see docs/reliability.md). WILDKIN_SKIP_RELIABILITY=1 skips it.
if [ "${WILDKIN_SKIP_RELIABILITY:-0}" != 1 ]; then
  ./scripts/ci-reliability.sh
fi
