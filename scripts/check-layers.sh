#!/bin/sh
# Fails when an #include "..." line breaks the folder layering of
# docs/architecture.md ("Game folders"):
#  - platform/ includes nothing outside platform/;
#  - only platform/ (and its tests) include an engine-internal header
#    (platform/<module>/internal/...);
#  - no game folder includes frontend/;
#  - autoplay/ plays the game as a person would, so it includes nothing of
#    the game: only platform/ and itself;
#  - a game folder includes only itself and the game folders below it
#    (RANKS: a lower number is lower; folders of one rank share nothing).
# Folders not listed in RANKS are not ranked yet. Usage: check-layers.sh [ROOT]
set -eu
cd "${1:-$(dirname "$0")/..}"

RANKS="game:1 services:1 story:2 behaviours:3 ads:4 player:4 enemies:5 promo:5 combat:6 kidcare:7 demo:7 menus:8 autoplay:9"
GAME_FOLDERS="game story player combat enemies kidcare menus ads promo services behaviours demo autoplay"

rank_of() {
  for pair in $RANKS; do
    if [ "${pair%%:*}" = "$1" ]; then
      echo "${pair#*:}"
      return
    fi
  done
  echo ""
}

failures=0
fail() {
  echo "check-layers: $1" >&2
  failures=$((failures + 1))
}

# "file:included/path" for every quoted include under the given folders.
includes() {
  for dir in "$@"; do
    [ -d "$dir" ] || continue
    grep -rEo --include='*.h' --include='*.cpp' '^#include "[^"]+"' "$dir" | sed 's/:#include "/:/; s/"$//'
  done
}

for line in $(includes platform); do
  file=${line%%:*}
  target=${line#*:}
  case "$target" in
    platform/*) ;;
    *) fail "$file includes $target: platform/ knows nothing of the game" ;;
  esac
done

for line in $(includes autoplay); do
  file=${line%%:*}
  target=${line#*:}
  case "$target" in
    platform/*|autoplay/*) ;;
    *) fail "$file includes $target: autoplay/ sees the game only through platform/" ;;
  esac
done

# shellcheck disable=SC2086
for line in $(includes $GAME_FOLDERS app frontend bench tests); do
  file=${line%%:*}
  target=${line#*:}
  case "$file" in tests/platform/*) continue ;; esac
  case "$target" in
    platform/*/internal/*) fail "$file includes $target: an engine-internal header (game code uses the public ones)" ;;
  esac
done

# shellcheck disable=SC2086
for line in $(includes $GAME_FOLDERS); do
  file=${line%%:*}
  target=${line#*:}
  from=${file%%/*}
  to=${target%%/*}
  [ "$from" = "$to" ] && continue
  [ "$to" = platform ] && continue
  if [ "$to" = frontend ]; then
    fail "$file includes $target: game folders never include frontend/"
    continue
  fi
  from_rank=$(rank_of "$from")
  to_rank=$(rank_of "$to")
  [ -n "$from_rank" ] && [ -n "$to_rank" ] || continue
  if [ "$to_rank" -ge "$from_rank" ]; then
    fail "$file includes $target: $from/ may include only game folders below it"
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "check-layers: $failures include(s) break the layering" >&2
  exit 1
fi
echo "check-layers: every include points down"
