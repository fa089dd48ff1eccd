#!/bin/sh
# The layers check fails on each kind of include it guards against, and
# passes a tree whose includes all point down. Usage: check_layers_test.sh SCRIPT
set -eu
script="$1"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT

put() {
  mkdir -p "$root/$(dirname "$1")"
  printf '#include "%s"\n' "$2" > "$root/$1"
}

put platform/engine/a.h platform/engine/b.h
put story/quest.cpp game/saved.h
put player/animal.cpp story/quest.h
put autoplay/player.cpp platform/ui/button.h
if ! sh "$script" "$root" > /dev/null 2>&1; then
  echo "a tree whose includes point down was refused" >&2
  exit 1
fi

put platform/engine/up.h story/quest.h                    # platform reaching the game
put player/hooks.cpp platform/engine/internal/hooks.h     # a game folder reaching engine internals
put combat/screen.cpp frontend/view.h                     # a game folder reaching the front end
put story/back.cpp player/animal.h                        # an include up the game layers
put enemies/side.cpp enemies/ok.h                         # same folder: fine
put autoplay/peek.cpp story/quest.h                       # the autoplay player reading the game
if out="$(sh "$script" "$root" 2>&1)"; then
  echo "upward includes passed the check" >&2
  exit 1
fi
for expected in "platform/engine/up.h includes story/quest.h" "player/hooks.cpp includes platform/engine/internal/hooks.h" \
  "combat/screen.cpp includes frontend/view.h" "story/back.cpp includes player/animal.h" \
  "autoplay/peek.cpp includes story/quest.h: autoplay/ sees the game only through platform/" "5 include(s) break"; do
  case "$out" in
    *"$expected"*) ;;
    *)
      echo "missing from the report: $expected" >&2
      echo "$out" >&2
      exit 1
      ;;
  esac
done
echo "check-layers self-test: ok"
