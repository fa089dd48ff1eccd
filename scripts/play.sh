#!/bin/sh
# Installs what is missing, builds the optimised game and runs it.
# Usage: scripts/play.sh [wildkin arguments]
# (default: the game in a window when a display is available, else the
# game playing itself headless from a fresh data folder)
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
JOBS="$(nproc 2>/dev/null || echo 2)"
cmake --preset release
cmake --build --preset release -j "$JOBS" --target wildkin
if [ "$#" -eq 0 ]; then
  # A window when there is a display to show it on; else the same start
  # scene runs headless for a few seconds.
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    echo "play: opening the game window (H shows the controls)"
    set -- play
  else
    echo "play: no display (DISPLAY and WAYLAND_DISPLAY are unset): the game plays itself headless instead;" \
         "'wildkin play --screenshot FILE' renders a picture without one"
    saves="$(mktemp -d)"
    status=0
    ./build/release/wildkin headless --autoplay --quests 5 --data-dir "$saves" || status=$?
    rm -rf "$saves"
    exit "$status"
  fi
fi
exec ./build/release/wildkin "$@"
