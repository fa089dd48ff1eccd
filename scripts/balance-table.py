#!/usr/bin/env python3
"""Measures the game's balance by letting the autoplay player play each
animal's story from a fresh data folder, and writes the per-quest table
(target, game time, coins, level and experience after the quest) into
docs/balance.md between its "autoplay table" markers (the rest of the file is
left as written).

  scripts/balance-table.py [--wildkin PATH] [--content DIR] [--quests N]
                           [--animals 0,1,2] [--seed S] [--out FILE]

The player plays as docs/architecture.md describes (input only), so the
times are those of a steady, unhurried player who knows where to go."""

import argparse
import datetime
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
BEGIN = "<!-- autoplay table begin: written by scripts/balance-table.py -->"
END = "<!-- autoplay table end -->"
ANIMALS = ["Wolf", "Deer", "Bear"]


def default_wildkin():
    for preset in ("release", "dev"):
        path = os.path.join(ROOT, "build", preset, "wildkin")
        if os.path.exists(path):
            return path
    return os.path.join(ROOT, "build", "dev", "wildkin")


def start_animal(args, animal, work):
    """Starts one animal's autoplay run; the animals play side by side."""
    report = os.path.join(work, f"report{animal}.json")
    command = [args.wildkin, "headless", "--autoplay", "--animal", str(animal), "--quests", str(args.quests),
               "--quest-seconds", str(args.quest_seconds), "--seed", str(args.seed), "--content", args.content,
               "--data-dir", os.path.join(work, f"data{animal}"), "--report", report]
    print("$ " + " ".join(command), file=sys.stderr)
    log = open(os.path.join(work, f"run{animal}.log"), "w")
    return subprocess.Popen(command, stdout=log, stderr=subprocess.DEVNULL), report, log


def finish_animal(animal, started):
    process, report, log = started
    code = process.wait()
    log.close()
    with open(log.name) as f:
        sys.stderr.write(f.read())
    if not os.path.exists(report):
        sys.exit(f"balance-table: the autoplay run of animal {animal} wrote no report (exit code {code})")
    return json.load(open(report))


def minutes(seconds):
    return f"{int(seconds // 60)}:{int(round(seconds % 60)):02d}"


def table(animal, report):
    lines = [f"### {ANIMALS[animal] if animal < len(ANIMALS) else animal} (animal {animal})", "",
             "| quest | target | kind | game time (m:ss) | coins paid | level after | experience after |",
             "|---:|---|---|---:|---:|---:|---|"]
    for q in report["quests"]:
        if not q["completed"]:
            continue
        lines.append(f"| {q['quest']} | {q['target'] or '(free roam)'} | {q['objective']} | {minutes(q['seconds'])} | "
                     f"{q['coins']} | {q['level']} | {q['experience']} |")
    lines.append("")
    done = report["questsCompleted"]
    lines.append(f"{done} quests in {minutes(report['gameSeconds'])} of game time (tutorial and menus included); "
                 f"kills {report['kills']}, meals {report['meals']}, drinks {report['drinks']}, "
                 f"deaths {report['deaths']}; coins at the end {report['coins']} (from {report['startCoins']}); "
                 f"level {report['level']}.")
    if not report["finished"]:
        lines.append(f"The player stopped there: {report['gaveUp']}.")
    lines.append("")
    return lines


def content_version():
    try:
        return subprocess.run(["git", "-C", ROOT, "log", "-1", "--format=%h %s", "--", "content"],
                              capture_output=True, text=True).stdout.strip()
    except OSError:
        return "unknown"


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--wildkin", default=default_wildkin())
    p.add_argument("--content", default=os.path.join(ROOT, "content"))
    p.add_argument("--quests", type=int, default=24, help="quests to play per animal")
    # A quest's clock runs from the last one's end, so it includes the free
    # roaming until the level the quest opens at (over 8 minutes before some).
    p.add_argument("--quest-seconds", type=float, default=900,
                   help="game time allowed per quest, the roaming to its level included")
    p.add_argument("--animals", default="0,1,2")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--out", default=os.path.join(ROOT, "docs", "balance.md"))
    args = p.parse_args()

    body = [BEGIN, "",
            f"Measured {datetime.date.today().isoformat()} on the content of `{content_version()}`, with",
            "", "```sh",
            f"scripts/balance-table.py --quests {args.quests} --animals {args.animals} --seed {args.seed}"
            + (f" --quest-seconds {args.quest_seconds:g}" if args.quest_seconds != 900 else ""),
            "```", ""]
    with tempfile.TemporaryDirectory() as work:
        animals = [int(a) for a in args.animals.split(",") if a.strip()]
        runs = {animal: start_animal(args, animal, work) for animal in animals}
        for animal in animals:
            body += table(animal, finish_animal(animal, runs[animal]))
    body.append(END)

    text = open(args.out).read() if os.path.exists(args.out) else (
        "# Balance\n\nWhat a quest asks, how long it takes and what it pays, as the autoplay player "
        "measured it (`wildkin headless --autoplay`). Prices and starting coins are in content/balance.json.\n\n")
    if BEGIN in text and END in text:
        text = text[:text.index(BEGIN)] + "\n".join(body) + text[text.index(END) + len(END):]
    else:
        text = text.rstrip("\n") + "\n\n" + "\n".join(body) + "\n"
    with open(args.out, "w") as f:
        f.write(text)
    print(f"balance-table: wrote {os.path.relpath(args.out, ROOT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
