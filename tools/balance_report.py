#!/usr/bin/python3
"""Draws the balance report of an autoplay run.

Reads DIR/levels.csv (one row per raid, written by `harvest-keep --headless --autoplay --levels N
--report DIR`) and writes DIR/castle_hp.png, DIR/duration.png, DIR/resources.png,
DIR/threat.png, DIR/lobby.png and DIR/report.html, which shows the plots, a key to every column
and the table. Every plot's title names the run's seed. Needs Debian's python3-matplotlib: run it
with /usr/bin/python3.

    /usr/bin/python3 tools/balance_report.py DIR [--title TEXT]
"""
import html
import sys
from pathlib import Path

import matplotlib.artist

# Every artist class gets a table of its properties written into a docstring as it is
# defined: a quarter of the report's time, for help text no one reads here.
if callable(getattr(matplotlib.artist, "kwdoc", None)):
    matplotlib.artist.kwdoc = lambda artist: ""

# The figure and the Agg canvas alone: pyplot's state machine and its interactive backends
# are a third of the import, and a report is a few pictures written once.
from matplotlib.backends.backend_agg import FigureCanvasAgg  # noqa: E402
from matplotlib.figure import Figure  # noqa: E402

# balance_table.py sits beside this script, and a script's own folder is on the import path.
from balance_table import field_error, read_table, stronger  # noqa: E402

WIN, LOSE = "#2e8b3a", "#c0392b"


def subplots(figsize, rows=1, sharex=False):
    """A figure on its own Agg canvas with `rows` axes, as pyplot's subplots makes them."""
    fig = Figure(figsize=figsize)
    FigureCanvasAgg(fig)
    axes = fig.subplots(rows, 1, sharex=sharex)
    return fig, axes


def save(fig, out):
    fig.tight_layout()
    # Fast compression: the pictures are read once, and a smaller file is not worth the time.
    fig.savefig(out, dpi=110, pil_kwargs={"compress_level": 1})

# What each column of levels.csv holds; report.html shows this key above the table.
COLUMNS = {
    "run": "raid number within the run, from 1",
    "scene": "the raid's scene",
    "level_number": "the save's level number when the raid started",
    "game_finished_count": "passes through all levels completed before the raid (0: authored waves)",
    "result": "win, lose, or unfinished when the run ended inside the raid",
    "seconds": "simulated seconds from the raid's start to its end screen",
    "castle_hp": "castle hit points left at the end",
    "castle_max_hp": "castle hit points at the start",
    "enemies_spawned": "enemies that came out during the raid",
    "enemies_removed": "enemies killed or gone into the castle",
    "wood_harvested": "wood the bot picked up in the raid",
    "stone_harvested": "stone the bot picked up in the raid",
    "wheat_harvested": "wheat the bot picked up in the raid",
    "wood_spent": "wood paid into zones and refills",
    "stone_spent": "stone paid into zones and refills",
    "wheat_spent": "wheat paid into zones and refills",
    "buildings_bought": "battle buildings bought (first purchase of each)",
    "buildings_refilled": "refills and re-purchases of buildings already bought",
    "castle_level": "castle level at the start",
    "axe_level": "axe level at the start",
    "pickaxe_level": "pickaxe level at the start",
    "sickle_level": "sickle level at the start",
    **{f"building_level_{i}": f"level of battle building {i} in the save at the start" for i in range(6)},
    "rss_kb": "resident memory at the end, kB",
    "peak_rss_kb": "peak resident memory during the raid, kB",
    "bot_set_aside": "goals the bot gave up during the raid",
    "heap_kb": "heap in use at the end, kB",
    "enemy_hp_spawned": "hit points of all enemies spawned in the raid, added up at full health",
    "lobby_seconds": "simulated seconds in the lobby visit before the raid",
    "bought_archer": "archer towers bought",
    "bought_ice": "ice towers bought",
    "bought_tower": "other towers bought",
    "bought_trap": "traps bought (spikes, flamethrowers, hammers)",
    "bought_tent": "unit tents bought",
    "seed": "the run's random seed",
}
KINDS = ["archer", "ice", "tower", "trap", "tent"]
KIND_COLORS = {"archer": "#2e8b3a", "ice": "#5dade2", "tower": "#7f8c8d", "trap": "#a04000", "tent": "#8e44ad"}


def seeds_of(rows):
    """The seed or seeds of the table's rows, for the plots' titles."""
    seeds = sorted({r["seed"] for r in rows if "seed" in r})
    if not seeds:
        return "seed unknown"
    return "seed " + ", ".join(str(s) for s in seeds)


def legend_outside(ax, handles=None, labels=None, below=False):
    """A legend outside the plot, where it can cover no bar or point: to the right, or under the
    axis labels for a plot whose right edge carries a second axis."""
    if handles is None:
        handles, labels = ax.get_legend_handles_labels()
    if not handles:
        return
    if below:
        ax.legend(handles, labels, loc="upper center", bbox_to_anchor=(0.5, -0.22), ncol=4, fontsize=7,
                  framealpha=0.9)
    else:
        ax.legend(handles, labels, loc="upper left", bbox_to_anchor=(1.02, 1.0), fontsize=7,
                  borderaxespad=0.0, framealpha=0.9)


def read_rows(path):
    rows = read_table(path)
    if not rows:
        raise SystemExit(f"{path}: no raids in the table")
    for r in rows:
        for k, v in r.items():
            if k not in ("scene", "result"):
                try:
                    r[k] = float(v) if "." in v else int(v)
                except ValueError:
                    raise field_error(path, r, k, f"not a number: {v!r}")
    return rows


def mark_results(ax, rows, ys):
    """Win and loss markers over a series, so every plot shows the result of each raid."""
    for r, y in zip(rows, ys):
        won = r["result"] == "win"
        ax.scatter(r["run"], y, marker="o" if won else "X", s=60 if won else 90,
                   color=WIN if won else LOSE, zorder=3)


def label_scenes(ax, rows):
    ax.set_xticks([r["run"] for r in rows])
    ax.set_xticklabels([r["scene"].replace("Level ", "L").replace("Tutor ", "T") for r in rows],
                       rotation=90 if len(rows) > 20 else 0, fontsize=8)
    ax.set_xlabel("raid (scene)")
    ax.grid(alpha=0.3)


def castle_upgrades(ax, rows):
    """Vertical lines where the castle level rose since the raid before."""
    for prev, r in zip(rows, rows[1:]):
        if r["castle_level"] > prev["castle_level"]:
            ax.axvline(r["run"] - 0.5, color="#888", linestyle="--", linewidth=1)
            ax.text(r["run"] - 0.45, ax.get_ylim()[1] * 0.97, f"castle {r['castle_level']}",
                    fontsize=7, va="top", color="#555")


def upgrades_and_wraps(ax, rows):
    """A small triangle below the axis under each raid that started stronger than the one before (a castle, tool
    or building level bought in the lobby between them), and a dotted line where the run wrapped
    into the generated waves."""
    ups = [r["run"] for prev, r in zip(rows, rows[1:]) if stronger(prev, r)]
    if ups:
        ax.scatter(ups, [ax.get_ylim()[0] * 0.5] * len(ups), marker="^", s=28, color="#1f4e79",
                   zorder=4, label="started after an upgrade")
    for prev, r in zip(rows, rows[1:]):
        if r["game_finished_count"] > prev["game_finished_count"]:
            ax.axvline(r["run"] - 0.5, color="#1f4e79", linestyle=":", linewidth=1.2)
            ax.text(r["run"] - 0.45, ax.get_ylim()[1] * 0.88, "generated waves", fontsize=7,
                    va="top", color="#1f4e79")


def plot_castle(rows, out, title):
    fig, ax = subplots((10, 4.2))
    runs = [r["run"] for r in rows]
    hp = [r["castle_hp"] for r in rows]
    ax.fill_between(runs, [r["castle_max_hp"] for r in rows], color="#ddd", step="mid",
                    label="castle hit points at the start")
    ax.plot(runs, hp, color="#333", linewidth=1.2, label="hit points left")
    mark_results(ax, rows, hp)
    top = max(r["castle_max_hp"] for r in rows) * 1.12 + 1
    # Room under the axis for the upgrade marks.
    ax.set_ylim(-0.07 * top, top)
    ax.set_ylabel("castle hit points")
    ax.set_title(f"{title} ({seeds_of(rows)}): castle hit points left after each raid (o win, x loss)")
    label_scenes(ax, rows)
    castle_upgrades(ax, rows)
    upgrades_and_wraps(ax, rows)
    legend_outside(ax)
    save(fig, out)


def plot_duration(rows, out, title):
    fig, ax = subplots((10, 3.6))
    runs = [r["run"] for r in rows]
    secs = [r["seconds"] for r in rows]
    ax.bar(runs, secs, color=[WIN if r["result"] == "win" else LOSE for r in rows])
    ax.set_ylabel("simulated seconds")
    ax.set_title(f"{title} ({seeds_of(rows)}): raid duration (green win, red loss)")
    label_scenes(ax, rows)
    save(fig, out)


def plot_resources(rows, out, title):
    fig, ax = subplots((10, 4.8))
    runs = [r["run"] for r in rows]
    width = 0.27
    colors = {"wood": "#8d5a2b", "stone": "#7f8c8d", "wheat": "#d4ac0d"}
    for i, name in enumerate(("wood", "stone", "wheat")):
        xs = [x + (i - 1) * width for x in runs]
        ax.bar(xs, [r[f"{name}_harvested"] for r in rows], width, color=colors[name], alpha=0.45,
               label=f"{name} harvested")
        ax.bar(xs, [r[f"{name}_spent"] for r in rows], width * 0.55, color=colors[name],
               label=f"{name} spent")
    ax2 = ax.twinx()
    ax2.plot(runs, [r["buildings_bought"] + r["buildings_refilled"] for r in rows], color="#1f4e79",
             marker=".", label="buildings bought + refilled")
    ax2.set_ylabel("buildings bought + refilled", color="#1f4e79")
    ax.set_ylabel("resources")
    ax.set_title(f"{title} ({seeds_of(rows)}): resources harvested and spent per raid")
    label_scenes(ax, rows)
    h1, l1 = ax.get_legend_handles_labels()
    h2, l2 = ax2.get_legend_handles_labels()
    legend_outside(ax, h1 + h2, l1 + l2, below=True)
    save(fig, out)


def plot_threat(rows, out, title):
    """Total enemy hit points per raid beside the castle's own, the figure difficulty is set by."""
    fig, ax = subplots((10, 3.8))
    runs = [r["run"] for r in rows]
    ax.bar(runs, [r.get("enemy_hp_spawned", 0) for r in rows],
           color=[WIN if r["result"] == "win" else LOSE for r in rows], label="enemy hit points spawned")
    ax.plot(runs, [r["castle_max_hp"] for r in rows], color="#333", marker=".",
            label="castle hit points at the start")
    ax.set_ylabel("hit points")
    ax.set_title(f"{title} ({seeds_of(rows)}): enemy hit points spawned per raid")
    label_scenes(ax, rows)
    legend_outside(ax)
    save(fig, out)


def plot_lobby(rows, out, title):
    """Time in the lobby before each raid, and the buildings the raid bought, by kind."""
    fig, (top, bottom) = subplots((10, 5.6), rows=2, sharex=True)
    runs = [r["run"] for r in rows]
    top.bar(runs, [r.get("lobby_seconds", 0) for r in rows], color="#1f4e79", label="lobby visit")
    top.set_ylabel("simulated seconds")
    top.set_title(f"{title} ({seeds_of(rows)}): lobby time before each raid, buildings bought by kind")
    top.grid(alpha=0.3)
    legend_outside(top)
    base = [0] * len(rows)
    for kind in KINDS:
        counts = [r.get(f"bought_{kind}", 0) for r in rows]
        if any(counts):
            bottom.bar(runs, counts, bottom=base, color=KIND_COLORS[kind], label=kind)
            base = [b + c for b, c in zip(base, counts)]
    bottom.set_ylabel("bought")
    label_scenes(bottom, rows)
    legend_outside(bottom)
    save(fig, out)


def write_html(rows, out, title, images):
    won = sum(r["result"] == "win" for r in rows)
    head = list(rows[0].keys())
    cells = "\n".join(
        "<tr class='{}'>{}</tr>".format(
            r["result"], "".join(f"<td>{html.escape(str(r[k]))}</td>" for k in head))
        for r in rows)
    pictures = "\n".join(f"<p><img src='{html.escape(i)}' alt='{html.escape(i)}'></p>" for i in images)
    key = "\n".join(
        f"<tr><th>{html.escape(k)}</th><td>{html.escape(COLUMNS.get(k, 'no description'))}</td></tr>"
        for k in head)
    out.write_text(f"""<!doctype html>
<html><head><meta charset="utf-8"><title>{html.escape(title)}</title>
<style>body{{font-family:sans-serif;margin:1.5em}} img{{max-width:100%}}
table{{border-collapse:collapse;font-size:12px}} td,th{{border:1px solid #ccc;padding:2px 5px}}
tr.win td:nth-child(5){{color:{WIN}}} tr.lose td:nth-child(5){{color:{LOSE};font-weight:bold}}</style>
</head><body>
<h1>{html.escape(title)}</h1>
<p>{len(rows)} raids ({html.escape(seeds_of(rows))}): {won} won, {len(rows) - won} lost or unfinished.</p>
{pictures}
<h2>Columns</h2>
<table class="key">
{key}
</table>
<h2>Raids</h2>
<table><tr>{''.join(f'<th>{html.escape(k)}</th>' for k in head)}</tr>
{cells}
</table></body></html>
""")


def main(argv):
    if len(argv) < 2 or argv[1] in ("-h", "--help"):
        print(__doc__)
        return 0 if len(argv) >= 2 else 2
    folder = Path(argv[1])
    title = "Balance report"
    if "--title" in argv:
        title = argv[argv.index("--title") + 1]
    rows = read_rows(folder / "levels.csv")
    images = ["castle_hp.png", "duration.png", "resources.png", "threat.png", "lobby.png"]
    plot_castle(rows, folder / images[0], title)
    plot_duration(rows, folder / images[1], title)
    plot_resources(rows, folder / images[2], title)
    plot_threat(rows, folder / images[3], title)
    plot_lobby(rows, folder / images[4], title)
    write_html(rows, folder / "report.html", title, images)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
