#!/usr/bin/env python3
"""End-to-end check of the autoplay player: runs `wildkin headless --autoplay`
from a fresh data folder, then reads what the game saved (the store file) and
what the player reported, and checks that they agree and that the run met its
goal. Usage:
  check_run.py WILDKIN CONTENT_DIR WORK_DIR [--scene NAME] [--animal N] [--quests N]
               [--quest-seconds S] [--max-seconds S]"""

import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import sys


def fail(message, output=""):
    print("autoplay check: " + message, file=sys.stderr)
    if output:
        print(output, file=sys.stderr)
    sys.exit(1)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("wildkin")
    p.add_argument("content")
    p.add_argument("work")
    p.add_argument("--scene", default="")
    p.add_argument("--animal", type=int, default=0)
    p.add_argument("--quests", type=int, default=3)
    p.add_argument("--quest-seconds", type=float, default=300)
    p.add_argument("--max-seconds", type=float, default=900, help="game time the whole run may take")
    p.add_argument("--twice", action="store_true", help="run again from another fresh folder: the same lines")
    a = p.parse_args()

    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    data = os.path.join(a.work, "data")
    report_file = os.path.join(a.work, "report.json")

    def autoplay(data_dir, report):
        command = [a.wildkin, "headless", "--autoplay", "--content", a.content, "--data-dir", data_dir,
                   "--animal", str(a.animal), "--quests", str(a.quests), "--quest-seconds", str(a.quest_seconds),
                   "--seed", "7", "--report", report]
        if a.scene:
            command += ["--scene", a.scene]
        return subprocess.run(command, capture_output=True, text=True, timeout=600)

    run = autoplay(data, report_file)
    if a.twice:
        again = autoplay(os.path.join(a.work, "data2"), os.path.join(a.work, "report2.json"))
        events = lambda r: [line for line in r.stdout.splitlines() if not line.startswith("saves: ")]
        if events(again) != events(run):
            fail("a second run with the same seed played differently", run.stdout + "\n----\n" + again.stdout)
    if run.returncode != 0:
        fail(f"the run ended with exit code {run.returncode}", run.stdout)
    report = json.load(open(report_file))
    store = sqlite3.connect(os.path.join(data, "wildkin.db"))
    saved = {k: v for k, _, v in store.execute("SELECT key, type, value FROM progress")}
    coins = dict(store.execute("SELECT name, amount FROM currency")).get("coins", 0)

    animal = a.animal
    checks = [
        (report["finished"], "the player reached its goal"),
        (report["tutorial"], "the tutorial was played"),
        (saved.get("Tutorial") == 1, "the finished tutorial was saved"),
        (report["questsCompleted"] >= a.quests, f"{a.quests} quests were completed"),
        (saved.get(f"Quest{animal}") == report["questsCompleted"],
         f"the saved quest index Quest{animal}={saved.get(f'Quest{animal}')} is the number of quests completed"),
        (str(saved.get(f"Level{animal}")) == report["level"],
         f"the saved level Level{animal}={saved.get(f'Level{animal}')} is the level the screen showed ({report['level']})"),
        (saved.get(f"Level{animal}", 1) >= 2, "the animal grew a level or more"),
        (coins == report["coins"], f"the saved coins ({coins}) are the balance the screen showed ({report['coins']})"),
        (coins > report["startCoins"], "the quests paid coins"),
        (report["gameSeconds"] <= a.max_seconds,
         f"the run took {report['gameSeconds']:.0f} s of game time (at most {a.max_seconds:.0f})"),
        (all(q["seconds"] > 0 for q in report["quests"]), "every quest took some game time"),
    ]
    failed = [what for ok, what in checks if not ok]
    if failed:
        fail("not held: " + "; ".join(failed), run.stdout)
    print(run.stdout.strip().splitlines()[-1])
    print(f"autoplay check: {len(checks)} checks held")


if __name__ == "__main__":
    main()
