#!/usr/bin/python3
"""Plays the autoplay bot over many seeds and content variants at once and merges the runs.

Every (variant, seed) pair is one run of `harvest-keep --headless --autoplay --levels N --seed S
--report DIR` (with `--content DIR` for a variant), each in a folder of its own under OUT. The
runs go to a process pool on this machine's cores, or, given a scheduler's address, to a Dask
cluster (Debian's python3-distributed; the workers need the program, the content and OUT at the
same paths, as on one machine or a shared file system, and import this script: start them with
tools/ on PYTHONPATH). Their levels.csv are then merged into
OUT/levels.csv (every row, with its variant), and OUT/spread.csv gives the spread per level and
variant: attempts, wins, the win rate, and the least, median and most castle hit points left,
raid seconds and enemy hit points spawned. OUT/report.html shows the spread as plots when
matplotlib is there.

    /usr/bin/python3 tools/balance_sweep.py --exe build/release/harvest-keep --out /tmp/sweep \\
        --seeds 1-10 --levels 60 [--variant NAME=CONTENT_DIR ...] [--workers N]
        [--scheduler tcp://HOST:8786] [--timeout SECONDS]

A variant's folder adds to or overrides the shipped content file by file, as --content does;
the shipped content alone is the variant "base". A run that fails keeps its output in its
folder (run.log) and is listed at the end; the merge goes on with the others.
"""
import argparse
import csv
import html
import os
import statistics
import subprocess
import sys
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

BASE = "base"
# The figures whose spread the sweep shows, per level.
SPREAD = ["castle_hp", "seconds", "enemy_hp_spawned"]


def parse_seeds(text):
    """'1-10', '3,5,8' or '1-3,7' as a sorted list of whole numbers."""
    seeds = set()
    for part in text.split(","):
        part = part.strip()
        if not part:
            continue
        if "-" in part:
            lo, hi = part.split("-", 1)
            lo, hi = int(lo), int(hi)
            if hi < lo:
                raise ValueError(f"seed range {part} runs backwards")
            seeds.update(range(lo, hi + 1))
        else:
            seeds.add(int(part))
    if not seeds:
        raise ValueError("no seeds given")
    return sorted(seeds)


def parse_variant(text):
    name, sep, folder = text.partition("=")
    if not sep or not name or not folder:
        raise ValueError(f"a variant is NAME=CONTENT_DIR, got {text!r}")
    if name == BASE:
        raise ValueError(f"{BASE!r} names the shipped content; give the variant another name")
    return name, folder


def run_one(job):
    """One bot run; returns (variant, seed, return code, levels.csv text or None, folder).

    Plain data in and out, so the same function runs in a local process or on a Dask worker."""
    exe, out, variant, content, seed, levels, timeout = job
    folder = Path(out) / variant / f"seed-{seed}"
    folder.mkdir(parents=True, exist_ok=True)
    args = [exe, "--headless", "--seed", str(seed), "--autoplay", "--levels", str(levels),
            "--report", str(folder)]
    if content:
        args += ["--content", content]
    log = folder / "run.log"
    try:
        with open(log, "w") as f:
            code = subprocess.run(args, stdout=f, stderr=subprocess.STDOUT, timeout=timeout).returncode
    except subprocess.TimeoutExpired:
        code = -1
        with open(log, "a") as f:
            f.write(f"\nbalance_sweep: stopped after {timeout} s\n")
    table = folder / "levels.csv"
    text = table.read_text() if table.exists() else None
    return variant, seed, code, text, str(folder)


def run_pool(jobs, workers):
    with ProcessPoolExecutor(max_workers=workers) as pool:
        return list(pool.map(run_one, jobs))


def run_dask(jobs, address):
    # Imported only here: the process pool needs nothing beyond the standard library.
    from distributed import Client

    with Client(address) as client:
        futures = client.map(run_one, jobs, pure=False)
        return client.gather(futures)


def merge(results):
    """Every row of every run's table, with its variant (and the seed even where the table has
    no seed column), in variant, seed and raid order."""
    rows, head = [], []
    for variant, seed, _code, text, _folder in sorted(results, key=lambda r: (r[0], r[1])):
        if not text:
            continue
        for row in csv.DictReader(text.splitlines()):
            row = {"variant": variant, **row}
            row.setdefault("seed", str(seed))
            row["seed"] = row["seed"] or str(seed)
            for k in row:
                if k not in head:
                    head.append(k)
            rows.append(row)
    return head, rows


def level_key(row):
    """A raid's level: the pass through the levels, then the level number, then the scene
    (tutorial levels share level number 1 with the first regular one)."""
    return int(row.get("game_finished_count", 0) or 0), int(row.get("level_number", 0) or 0), row.get("scene", "")


def spread(rows):
    """One line per variant and level, in the order the levels are played."""
    groups = {}
    for r in rows:
        groups.setdefault((r["variant"], level_key(r)), []).append(r)
    def played(item):
        # Within a level number, the scene met first in a run comes first (the tutorials).
        (variant, key), group = item
        return variant, key[0], key[1], min(int(r.get("run", 0) or 0) for r in group), key[2]

    out = []
    for (variant, key), group in sorted(groups.items(), key=played):
        wins = sum(r.get("result") == "win" for r in group)
        line = {"variant": variant, "game_finished_count": key[0], "level_number": key[1], "scene": key[2],
                "attempts": len(group), "seeds": len({r["seed"] for r in group}), "wins": wins,
                "win_rate": round(wins / len(group), 3)}
        for figure in SPREAD:
            values = [float(r[figure]) for r in group if r.get(figure, "") != ""]
            if values:
                line[f"{figure}_min"] = min(values)
                line[f"{figure}_median"] = statistics.median(values)
                line[f"{figure}_max"] = max(values)
            else:
                line[f"{figure}_min"] = line[f"{figure}_median"] = line[f"{figure}_max"] = ""
        out.append(line)
    return out


def write_csv(path, head, rows):
    with open(path, "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=head, extrasaction="ignore")
        w.writeheader()
        for r in rows:
            w.writerow(r)


def plot_spread(lines, out, seeds):
    """Median with the least-to-most band per level, one colour per variant; False without
    matplotlib."""
    try:
        import matplotlib

        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        return False
    fig, axes = plt.subplots(len(SPREAD) + 1, 1, figsize=(11, 3.0 * (len(SPREAD) + 1)), sharex=True)
    variants = sorted({ln["variant"] for ln in lines})
    order = []
    for ln in lines:  # already in play order
        k = (ln["game_finished_count"], ln["level_number"], ln["scene"])
        if k not in order:
            order.append(k)
    xs = {k: i for i, k in enumerate(order)}
    for variant in variants:
        mine = [ln for ln in lines if ln["variant"] == variant]
        x = [xs[(ln["game_finished_count"], ln["level_number"], ln["scene"])] for ln in mine]
        axes[0].plot(x, [ln["win_rate"] for ln in mine], marker=".", label=variant)
        for ax, figure in zip(axes[1:], SPREAD):
            have = [(xi, ln) for xi, ln in zip(x, mine) if ln[f"{figure}_median"] != ""]
            if not have:
                continue
            hx = [h[0] for h in have]
            ax.fill_between(hx, [h[1][f"{figure}_min"] for h in have], [h[1][f"{figure}_max"] for h in have],
                            alpha=0.2)
            ax.plot(hx, [h[1][f"{figure}_median"] for h in have], marker=".", label=variant)
    axes[0].set_ylabel("win rate")
    axes[0].set_ylim(-0.05, 1.05)
    axes[0].set_title(f"Balance sweep over seeds {seeds}: spread per level (line: median, band: least to most)")
    for ax, figure in zip(axes[1:], SPREAD):
        ax.set_ylabel(figure.replace("_", " "))
    for ax in axes:
        ax.grid(alpha=0.3)
        handles, labels = ax.get_legend_handles_labels()
        if handles:
            ax.legend(handles, labels, loc="upper left", bbox_to_anchor=(1.01, 1.0), fontsize=7)
    step = max(1, len(order) // 30)
    axes[-1].set_xticks(list(range(0, len(order), step)))
    axes[-1].set_xticklabels([f"{k[2]}" + (f" +{k[0]}" if k[0] else "") for k in order][::step], rotation=90,
                             fontsize=7)
    fig.tight_layout()
    fig.savefig(out, dpi=100)
    plt.close(fig)
    return True


def write_html(path, lines, failures, seeds, picture):
    head = list(lines[0].keys()) if lines else []
    cells = "\n".join("<tr>" + "".join(f"<td>{html.escape(str(ln[k]))}</td>" for k in head) + "</tr>"
                      for ln in lines)
    failed = "".join(f"<li>{html.escape(f)}</li>" for f in failures)
    path.write_text(f"""<!doctype html>
<html><head><meta charset="utf-8"><title>Balance sweep</title>
<style>body{{font-family:sans-serif;margin:1.5em}} img{{max-width:100%}}
table{{border-collapse:collapse;font-size:12px}} td,th{{border:1px solid #ccc;padding:2px 5px}}</style>
</head><body>
<h1>Balance sweep, seeds {html.escape(seeds)}</h1>
{f"<p><img src='{picture}' alt='spread per level'></p>" if picture else ""}
{f"<p>Runs that failed:</p><ul>{failed}</ul>" if failed else ""}
<table><tr>{''.join(f'<th>{html.escape(k)}</th>' for k in head)}</tr>
{cells}
</table></body></html>
""")


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--exe", required=True, help="the runner (harvest-keep)")
    p.add_argument("--out", required=True, help="folder for the runs and the merged report")
    p.add_argument("--seeds", default="1-10", help="e.g. 1-10 or 1,4,9 (default 1-10)")
    p.add_argument("--levels", type=int, default=10, help="raids per run (default 10)")
    p.add_argument("--variant", action="append", default=[], help="NAME=CONTENT_DIR, repeatable")
    p.add_argument("--no-base", action="store_true", help="play the variants only")
    p.add_argument("--workers", type=int, default=os.cpu_count() or 1,
                   help="processes of the local pool (default: this machine's cores)")
    p.add_argument("--scheduler", help="a Dask scheduler's address: run there instead of locally")
    p.add_argument("--timeout", type=float, default=3600.0, help="seconds one run may take")
    a = p.parse_args(argv[1:])
    try:
        seeds = parse_seeds(a.seeds)
        variants = [parse_variant(v) for v in a.variant]
    except ValueError as e:
        p.error(str(e))
    if not a.no_base:
        variants.insert(0, (BASE, ""))
    if not variants:
        p.error("nothing to play: --no-base without a --variant")
    exe = str(Path(a.exe).resolve())
    out = Path(a.out).resolve()
    out.mkdir(parents=True, exist_ok=True)
    jobs = [(exe, str(out), name, str(Path(folder).resolve()) if folder else "", seed, a.levels, a.timeout)
            for name, folder in variants for seed in seeds]
    where = f"the Dask cluster at {a.scheduler}" if a.scheduler else f"{a.workers} local processes"
    print(f"balance_sweep: {len(jobs)} runs ({len(variants)} variants x {len(seeds)} seeds) on {where}")
    results = run_dask(jobs, a.scheduler) if a.scheduler else run_pool(jobs, max(1, a.workers))
    failures = [f"{v} seed {s}: exit {c}, see {folder}/run.log" for v, s, c, text, folder in results
                if c != 0 or not text]
    head, rows = merge(results)
    write_csv(out / "levels.csv", head, rows)
    lines = spread(rows)
    if lines:
        write_csv(out / "spread.csv", list(lines[0].keys()), lines)
    seed_text = a.seeds
    picture = "spread.png" if lines and plot_spread(lines, out / "spread.png", seed_text) else ""
    write_html(out / "report.html", lines, failures, seed_text, picture)
    print(f"balance_sweep: {len(rows)} raids merged into {out / 'levels.csv'}; spread in {out / 'spread.csv'}")
    for f in failures:
        print(f"balance_sweep: failed: {f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
