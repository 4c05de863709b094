#!/usr/bin/python3
"""Sums up the difficulty curve of autoplay runs, one line per run.

Reads the levels.csv of each DIR given (written by `harvest-keep --headless --autoplay --levels N
--report DIR`) and prints, per run: raids, wins and losses; the first loss (run, scene, castle
level; "generated" after the wrap into generated waves); the longest streak of losses; the closest call of the first three levels (least castle
hit points left, in percent, a loss counting as 0); and the losses that were not followed by an
upgrade and then a win.

An upgrade is anything the player bought that makes the next raid stronger: a castle, tool or
building level above the lost raid's at the start of the next raid.

    /usr/bin/python3 tools/balance_curve.py DIR [DIR ...]
"""
import sys
from pathlib import Path

# balance_table.py sits beside this script, and a script's own folder is on the import path.
from balance_table import LEVELS, field_error, read_table, stronger


def read_rows(path):
    rows = read_table(path)
    for r in rows:
        for k in LEVELS + ["run", "castle_hp", "castle_max_hp", "game_finished_count"]:
            try:
                r[k] = int(r[k])
            except (KeyError, ValueError):
                raise field_error(path, r, k, "not a whole number")
    return rows


def summary(rows):
    losses = [i for i, r in enumerate(rows) if r["result"] == "lose"]
    streak = longest = 0
    for r in rows:
        streak = streak + 1 if r["result"] == "lose" else 0
        longest = max(longest, streak)
    unanswered = []
    for i in losses:
        if i + 1 >= len(rows):
            continue  # the run ended on this loss: nothing to say
        nxt = rows[i + 1]
        if not stronger(rows[i], nxt) or nxt["result"] != "win":
            unanswered.append(rows[i])
    early = [r for r in rows if r["game_finished_count"] == 0 and r["scene"] in
             ("Level 1", "Level 2", "Level 3")]
    margin = min((100 * r["castle_hp"] // max(1, r["castle_max_hp"]) if r["result"] == "win" else 0
                  for r in early), default=None)
    first = rows[losses[0]] if losses else None
    return {
        "raids": len(rows),
        "wins": len(rows) - len(losses),
        "losses": len(losses),
        "first_loss": (f"{first['run']} {first['scene']}{' (generated)' if first['game_finished_count'] else ''}"
                       f" (castle {first['castle_level']})") if first else "-",
        "longest_streak": longest,
        "early_margin": "-" if margin is None else f"{margin}%",
        "unanswered": len(unanswered),
        "unanswered_at": " ".join(
            f"{r['run']}:{r['scene'].replace('Level ', 'L')}{'g' if r['game_finished_count'] else ''}"
            for r in unanswered),
    }


def main(argv):
    if len(argv) < 2:
        raise SystemExit(__doc__)
    head = ("run", "raids", "wins", "losses", "first_loss", "longest_streak", "early_margin",
            "unanswered", "unanswered_at")
    print(" | ".join(head))
    for d in argv[1:]:
        s = summary(read_rows(Path(d) / "levels.csv"))
        print(" | ".join([d] + [str(s[k]) for k in head[1:]]))


if __name__ == "__main__":
    main(sys.argv)
