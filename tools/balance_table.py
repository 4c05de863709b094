"""The balance table of an autoplay run, DIR/levels.csv (one row per raid, written by
`harvest-keep --headless --autoplay --levels N --report DIR`), as balance_curve.py and
balance_report.py read it. Each script types the fields it uses itself: the curve needs only a
few whole numbers, the report shows every column.
"""
import csv

# What the player buys in the lobby between raids and the next raid fights with: the castle's
# level, each tool's and each building's.
LEVELS = ["castle_level", "axe_level", "pickaxe_level", "sickle_level"] + [
    f"building_level_{i}" for i in range(6)]


def read_table(path):
    """The rows of the table, in its order, each a dict from the header's names to the text."""
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def field_error(path, row, field, why):
    """The error that stops a script on a field of the table it cannot read."""
    return SystemExit(f"{path}: field {field} of run {row.get('run')}: {why}")


def stronger(before, after):
    """Whether a raid started after an upgrade: a level of LEVELS above the raid before's."""
    return any(after[k] > before[k] for k in LEVELS)
