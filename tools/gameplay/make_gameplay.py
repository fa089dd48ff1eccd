#!/usr/bin/env python3
"""Writes content/scenes/GamePlay.json from the interface (hud.json, authored
by hand), the map (world.py) and the stories (story.py), and the templates the
map makes (world.templates(), content/templates/NAME.json).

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
TEMPLATES = HERE.parent.parent / "content" / "templates"


def scene_text():
    hud = json.loads((HERE / "hud.json").read_text())["objects"]
    scene = {"objects": hud + world.objects() + story.objects(world)}
    return json.dumps(scene, indent=1) + "\n"


def template_texts():
    """The map's templates: file -> text."""
    return {TEMPLATES / f"{name}.json": json.dumps(t, indent=1) + "\n" for name, t in world.templates().items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the committed scene instead of writing it")
    parser.add_argument("--out", type=pathlib.Path, default=SCENE, help="where the scene goes (default: %(default)s)")
    args = parser.parse_args()
    files = {args.out: scene_text(), **template_texts()}
    if args.check:
        stale = [path for path, text in files.items() if not path.is_file() or path.read_text() != text]
        for path in stale:
            print(f"{path} is not what tools/gameplay/make_gameplay.py makes; run it and commit the result",
                  file=sys.stderr)
        return 1 if stale else 0
    for path, text in files.items():
        path.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
