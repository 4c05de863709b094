#!/usr/bin/python3
"""The balance sweep, on a stand-in runner that writes a known table per seed and variant:
the merge keeps every raid with its variant and seed, the spread per level is right, a failed
run is named without losing the others, and a Dask cluster gives what the process pool gives.

    balance_sweep_test.py pool|dask

Exits 77 (CTest's skip) for "dask" where the distributed package is not installed.
"""
import csv
import io
import os
import stat
import sys
import tempfile
from contextlib import redirect_stdout
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "tools"))
import balance_sweep  # noqa: E402

# Writes `levels` raids: castle_hp = 10 * seed + level, a loss where seed + level is a multiple
# of 3, and 50 more enemy hit points in the "hard" variant's content. Seed 13 fails.
RUNNER = r'''#!/usr/bin/python3
import sys
from pathlib import Path
a = sys.argv[1:]
opt = {a[i]: a[i + 1] for i in range(len(a) - 1) if a[i].startswith("--") and not a[i + 1].startswith("--")}
seed, levels, report = int(opt["--seed"]), int(opt["--levels"]), Path(opt["--report"])
if seed == 13:
    print("stand-in: seed 13 fails")
    sys.exit(3)
hard = "--content" in opt and (Path(opt["--content"]) / "hard.txt").exists()
lines = ["run,scene,level_number,game_finished_count,result,seconds,castle_hp,enemy_hp_spawned,seed"]
for level in range(1, levels + 1):
    result = "lose" if (seed + level) % 3 == 0 else "win"
    lines.append(f"{level},Level {level},{level},0,{result},{20 + level}.50,{10 * seed + level},"
                 f"{100 * level + (50 if hard else 0)},{seed}")
report.mkdir(parents=True, exist_ok=True)
(report / "levels.csv").write_text("\n".join(lines) + "\n")
'''


def read(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def check(cond, what):
    if not cond:
        raise SystemExit(f"FAILED: {what}")


def sweep(tmp, extra):
    runner = Path(tmp) / "runner.py"
    runner.write_text(RUNNER)
    runner.chmod(runner.stat().st_mode | stat.S_IXUSR)
    hard = Path(tmp) / "hard"
    hard.mkdir(exist_ok=True)
    (hard / "hard.txt").write_text("x")
    out = Path(tmp) / "out"
    args = ["balance_sweep.py", "--exe", str(runner), "--out", str(out), "--seeds", "1-3,13", "--levels", "4",
            "--variant", f"hard={hard}", "--workers", "2"] + extra
    printed = io.StringIO()
    with redirect_stdout(printed):
        code = balance_sweep.main(args)
    return code, out, printed.getvalue()


def check_results(code, out, printed):
    check(code == 1, f"a failed run makes the sweep fail (exit {code})")
    check("base seed 13: exit 3" in printed and "hard seed 13: exit 3" in printed, f"failures named:\n{printed}")
    rows = read(out / "levels.csv")
    check(len(rows) == 2 * 3 * 4, f"2 variants x 3 seeds x 4 raids merged, got {len(rows)}")
    check({(r["variant"], r["seed"]) for r in rows} == {(v, s) for v in ("base", "hard") for s in "123"},
          "every row keeps its variant and seed")
    spread = {(r["variant"], r["scene"]): r for r in read(out / "spread.csv")}
    check(len(spread) == 8, f"one line per variant and level, got {len(spread)}")
    two = spread[("base", "Level 2")]
    # Level 2 over seeds 1, 2, 3: castle 12, 22, 32; seed 1 loses (1 + 2 = 3).
    check(two["attempts"] == "3" and two["seeds"] == "3" and two["wins"] == "2", f"level 2 counts: {two}")
    check(abs(float(two["win_rate"]) - 0.667) < 1e-9, f"level 2 win rate: {two['win_rate']}")
    check((float(two["castle_hp_min"]), float(two["castle_hp_median"]), float(two["castle_hp_max"])) ==
          (12.0, 22.0, 32.0), f"level 2 castle spread: {two}")
    check(float(spread[("hard", "Level 2")]["enemy_hp_spawned_median"]) == 250.0, "the variant's content was used")
    check(float(spread[("base", "Level 2")]["enemy_hp_spawned_median"]) == 200.0, "base plays the shipped content")
    check((out / "base" / "seed-13" / "run.log").read_text().startswith("stand-in: seed 13 fails"),
          "a failed run keeps its log")
    check((out / "report.html").exists(), "the report is written")
    return rows


def main(argv):
    mode = argv[1] if len(argv) > 1 else "pool"
    with tempfile.TemporaryDirectory() as tmp:
        if mode == "pool":
            check_results(*sweep(tmp, []))
        elif mode == "dask":
            try:
                from distributed import LocalCluster
            except ImportError:
                print("skipped: python3-distributed is not installed")
                return 77
            # Two worker processes of one thread each: the runs really go out of this process.
            with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster:
                code, out, printed = sweep(tmp, ["--scheduler", cluster.scheduler_address])
            check("Dask cluster" in printed, f"the cluster ran the sweep:\n{printed}")
            check_results(code, out, printed)
        else:
            raise SystemExit(f"unknown mode {mode}")
    print(f"balance_sweep_test {mode}: ok")
    return 0


if __name__ == "__main__":
    os.environ.setdefault("PYTHONDONTWRITEBYTECODE", "1")
    sys.exit(main(sys.argv))
