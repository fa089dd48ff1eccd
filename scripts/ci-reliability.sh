#!/bin/sh
# Reliability checks for CI, after the dev build and tests (scripts/test.sh):
#   1. the libFuzzer targets, built with clang on the platform folders only,
#      each run for a short bounded time on its seed corpus;
#   2. the whole test suite under address and undefined-behaviour sanitizers;
#   3. the threaded parts (store, web client, main-thread queue, engine)
#      under the thread sanitizer.
# Usage: scripts/ci-reliability.sh [fuzz|asan|tsan]...  (default: all three)
# FUZZ_SECONDS sets the time per fuzz target (default 25).
set -eu
cd "$(dirname "$0")/.."
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
FUZZ_SECONDS="${FUZZ_SECONDS:-25}"
STEPS="${*:-fuzz asan tsan}"

step() { echo "ci-reliability: $1 ($(date -u +%H:%M:%S))"; }

run_fuzz() {
  step "fuzz: build"
  cmake --preset fuzz
  cmake --build --preset fuzz -j "$JOBS" --target fuzz_content fuzz_scenario fuzz_picture fuzz_store fuzz_feed
  for target in content scenario picture store feed; do
    step "fuzz: $target for ${FUZZ_SECONDS}s"
    # New inputs go to a scratch copy; the checked-in corpus stays as it is.
    work="$(mktemp -d)"
    cp fuzz/corpus/"$target"/* "$work"/
    build/fuzz/fuzz/fuzz_"$target" -max_total_time="$FUZZ_SECONDS" -timeout=30 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="build/fuzz/crash-$target-" "$work"
    rm -rf "$work"
  done
}

run_asan() {
  step "asan-ubsan: build"
  cmake --preset asan-ubsan
  cmake --build --preset asan-ubsan -j "$JOBS"
  step "asan-ubsan: tests"
  ctest --preset asan-ubsan -j "$JOBS" --label-exclude long
}

run_tsan() {
  step "tsan: build"
  cmake --preset tsan -DWILDKIN_SLICE="$TSAN_SLICE"
  cmake --build --preset tsan -j "$JOBS" --target platform_tests
  step "tsan: tests"
  ctest --preset tsan -j "$JOBS"
}
# The folders whose code runs threads (or is called from them).
TSAN_SLICE="platform/engine;platform/io;platform/net;platform/store"

for s in $STEPS; do
  case "$s" in
    fuzz) run_fuzz ;;
    asan) run_asan ;;
    tsan) run_tsan ;;
    *) echo "ci-reliability: unknown step '$s'" >&2; exit 2 ;;
  esac
done
step "done"
