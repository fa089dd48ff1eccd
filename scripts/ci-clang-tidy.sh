#!/bin/sh
# CI: clang-tidy's bug-prone and performance checks (.clang-tidy) on the C++
# sources this branch changed against main — the whole tree takes over an
# hour on two cores, one changed file about 12 s. On main itself (nothing
# to compare with) it checks the files of the last commit. At most
# WILDKIN_TIDY_MAX_FILES files (default 24, about 2.5 minutes on two cores)
# are checked, the game and engine sources before the tests.
# Usage: scripts/ci-clang-tidy.sh [BUILD_DIR]   (default: build/dev, for its
# compile_commands.json)
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build/dev}"
JOBS="$(nproc 2>/dev/null || echo 2)"

base=""
for ref in main origin/main; do
  if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
    base="$(git merge-base HEAD "$ref")"
    break
  fi
done
if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
  base="$(git rev-parse -q --verify HEAD~1 || true)"
fi
if [ -z "$base" ]; then
  echo "ci-clang-tidy: no earlier commit to compare with; nothing to check"
  exit 0
fi

# Changed, still present sources; generated and build files are not tracked.
files="$(git diff --name-only --diff-filter=d "$base" -- '*.cpp' || true)"
if [ -z "$files" ]; then
  echo "ci-clang-tidy: no C++ sources changed since $(git rev-parse --short "$base")"
  exit 0
fi
MAX="${WILDKIN_TIDY_MAX_FILES:-24}"
count="$(echo "$files" | wc -l)"
files="$( (echo "$files" | grep -v '^tests/' || true; echo "$files" | grep '^tests/' || true) | head -n "$MAX")"
echo "ci-clang-tidy: $count changed source(s) since $(git rev-parse --short "$base"); checking $(echo "$files" | wc -l)"
# GCC's warning flags that clang does not know are not findings, nor is
# struct/class mismatch (it matters only to another platform's ABI); the
# compiler warnings clang adds to GCC's are shown, not made errors.
echo "$files" | xargs -P "$JOBS" -n 1 clang-tidy -p "$BUILD_DIR" --quiet \
  --extra-arg=-Wno-unknown-warning-option --extra-arg=-Wno-mismatched-tags --extra-arg=-Wno-error
echo "ci-clang-tidy: ok"
