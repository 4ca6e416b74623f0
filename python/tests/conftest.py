"""What the package's tests share: vorande-run (the reference every frame is
compared with), the examples and fixtures, and a reading of the command's
CSV into typed values that is independent of the package."""

import csv
import io
import math
import os
import struct
import subprocess
import sys

import pytest

SOURCE = os.environ.get("VORANDE_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
VORANDE_RUN = os.environ.get("VORANDE_RUN", os.path.join(SOURCE, "build", "vorande-run"))
EXAMPLES = os.path.join(SOURCE, "examples")
TABLES = os.path.join(SOURCE, "tests", "cli", "tables")
sys.path.insert(0, os.path.join(SOURCE, "benchmarks"))


def run_command(*arguments):
    """vorande-run's exit status, standard output and standard error."""
    done = subprocess.run([VORANDE_RUN, *arguments], capture_output=True)
    return done.returncode, done.stdout, done.stderr.decode("utf-8")


def command_rows(*arguments):
    """vorande-run --csv's header and rows, read with Python's csv module."""
    status, out, err = run_command("--csv", *arguments)
    reader = csv.reader(io.StringIO(out.decode("utf-8"), newline=""))
    rows = list(reader)
    return status, rows[0], rows[1:], err


FORMULA_STARTS = ("=", "+", "-", "@", "\t", "\r")


def same_bits(a, b):
    return struct.pack("<d", a) == struct.pack("<d", b)


def assert_frame_is_command_csv(frame, header, rows, skip=()):
    """Every column of the frame holds what the command's CSV cell says:
    numbers to the last bit (Python's float() reads the shortest decimal
    exactly), TRUE/FALSE as truth values, texts without the formula mark,
    an empty cell where the frame holds a null."""
    assert list(frame.columns) == header
    assert len(frame) == len(rows)
    for k, name in enumerate(header):
        if name in skip:
            continue
        column = frame.iloc[:, k]
        dtype = column.dtype
        cells = [row[k] for row in rows]
        if dtype.kind == "f" or dtype.kind == "i":
            for r, (value, cell) in enumerate(zip(column.to_numpy(), cells)):
                if cell == "":
                    assert math.isnan(value), (name, r, value)
                else:
                    assert same_bits(float(value), float(cell)), (name, r, value, cell)
        elif str(dtype) in ("bool", "boolean"):
            for r, (value, cell) in enumerate(zip(column, cells)):
                expected = {"TRUE": True, "FALSE": False, "": None}[cell]
                assert (None if value is None or value is getattr(__import__("pandas"), "NA") else bool(value)) \
                    == expected, (name, r, value, cell)
        else:
            for r, (value, cell) in enumerate(zip(column, cells)):
                if cell.startswith("'") and cell[1:2] in FORMULA_STARTS:
                    cell = cell[1:]
                assert (value if value is not None else "") == cell, (name, r, value, cell)


@pytest.fixture(scope="session")
def varied_table(tmp_path_factory):
    """10,000 varied lakes from the benchmarks' generator: every ecoregion
    and unit and texts that are none of them, zeros, negatives, blanks,
    cells that are no numbers, names with commas, quotes and line ends, rows
    cut short, blank lines between rows (read with --decimal-point)."""
    import random

    import make_lake_table

    path = tmp_path_factory.mktemp("tables") / "varied.csv"
    out = io.StringIO()
    make_lake_table.varied_table(10000, random.Random(31), out)
    path.write_text(out.getvalue(), encoding="utf-8", newline="")
    return str(path)
