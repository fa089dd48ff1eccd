#!/bin/sh
# Lets the autoplay player play for a while (game time at fixed 1/60 s
# frames, headless, from a fresh data folder) and prints the resident memory
# every simulated minute, so growth over a long run shows.
# Usage: scripts/soak.sh [MINUTES] [wildkin headless arguments]
#   MINUTES: game time to play (default 10)
#   WILDKIN: the executable (default build/release/wildkin, else build/dev/wildkin);
#            e.g. WILDKIN=build/asan-ubsan/wildkin for the sanitizer run.
set -eu
cd "$(dirname "$0")/.."
minutes="${1:-10}"
[ "$#" -gt 0 ] && shift
case "$minutes" in
  ''|*[!0-9]*) echo "soak: MINUTES must be a whole number, got '$minutes'" >&2; exit 2 ;;
esac
if [ -z "${WILDKIN:-}" ]; then
  WILDKIN=build/release/wildkin
  [ -x "$WILDKIN" ] || WILDKIN=build/dev/wildkin
fi
[ -x "$WILDKIN" ] || { echo "soak: no executable at $WILDKIN (build one, or set WILDKIN)" >&2; exit 2; }
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
echo "soak: $minutes minutes of game time with $WILDKIN, saves in $data"
"$WILDKIN" headless --autoplay --seconds "$((minutes * 60))" --memory-every 60 --quests 1000 \
  --data-dir "$data" "$@"
