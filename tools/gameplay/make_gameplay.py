#!/usr/bin/env python3
"""Writes content/scenes/GamePlay.json from the interface (hud.json, authored
by hand), the map (world.py) and the stories (story.py).

    tools/gameplay/make_gameplay.py            # rewrite the scene
    tools/gameplay/make_gameplay.py --check    # fail if the committed scene differs
"""

import argparse
import json
import pathlib
import sys

import story
import world

HERE = pathlib.Path(__file__).resolve().parent
SCENE = HERE.parent.parent / "content" / "scenes" / "GamePlay.json"


def scene_text():
    hud = json.loads((HERE / "hud.json").read_text())["objects"]
    scene = {"objects": hud + world.objects() + story.objects(world)}
    return json.dumps(scene, indent=1) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the committed scene instead of writing it")
    parser.add_argument("--out", type=pathlib.Path, default=SCENE, help="where the scene goes (default: %(default)s)")
    args = parser.parse_args()
    text = scene_text()
    if args.check:
        if not args.out.is_file() or args.out.read_text() != text:
            print(f"{args.out} is not what tools/gameplay/make_gameplay.py makes; run it and commit the result",
                  file=sys.stderr)
            return 1
        return 0
    args.out.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
