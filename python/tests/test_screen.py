"""screen, read_lakes, run_file and response against vorande-run itself."""

import io
import json
import math
import os
import threading

import numpy as np
import pandas as pd
import pytest

import vorande
from conftest import (EXAMPLES, TABLES, assert_frame_is_command_csv, command_rows, run_command, same_bits)

EXAMPLE_CASES = [
    ("lakes.csv", []),
    ("lakes.csv", ["--target", "tp=20", "--confidence", "90", "--calibrate", "--margin-pct", "10"]),
    ("lakes.csv", ["--target", "bloom20=10", "--response", "12"]),
    ("unsampled_lakes.csv", ["--target", "tp=20", "--confidence", "90"]),
    ("watershed_sources.csv", ["--target", "tp=40", "--chance", "--draws", "500"]),
    ("programme_export.csv", []),
    ("people_headers.csv", ["--target", "secchi=2"]),
    ("german_export.csv", []),
]

KEYWORDS = {"--target": "target", "--confidence": "confidence", "--response": "response",
            "--margin-pct": "margin_pct"}


def options_of(arguments):
    """The keyword arguments of screen for a command line."""
    options, chance, k = {}, {}, 0
    while k < len(arguments):
        name = arguments[k]
        if name in KEYWORDS:
            value = arguments[k + 1]
            options[KEYWORDS[name]] = int(value) if name == "--response" else value
            k += 2
        elif name == "--draws":
            chance["draws"] = int(arguments[k + 1])
            k += 2
        elif name == "--chance":
            chance.setdefault("draws", 10000)
            k += 1
        elif name == "--calibrate":
            options["calibrate"] = True
            k += 1
        else:
            raise AssertionError(name)
    if chance:
        options["chance"] = chance
    return options


@pytest.mark.parametrize("table,arguments", EXAMPLE_CASES)
def test_screen_is_the_commands_csv(table, arguments):
    path = os.path.join(EXAMPLES, table)
    status, header, rows, err = command_rows("--values", *arguments, "--lakes", path)
    frame = vorande.screen(path, **options_of(arguments))
    assert frame.attrs["status"] == status
    assert frame.attrs["messages"] == err
    assert_frame_is_command_csv(frame, header, rows)


def test_ten_thousand_varied_lakes_bit_for_bit(varied_table):
    status, header, rows, err = command_rows("--values", "--decimal-point", "--target", "tp=20", "--lakes",
                                             varied_table)
    assert len(rows) > 9000
    frame = vorande.screen(varied_table, decimal=".", target="tp=20")
    assert frame.attrs["messages"] == err
    assert_frame_is_command_csv(frame, header, rows)
    # Runs end at every step: lakes that complete, that stop, that are no lakes.
    assert frame["Calculated"].any() and not frame["Calculated"].all()
    assert (frame["field"] != "").any()


def test_read_lakes_screens_to_the_same_lakes(varied_table):
    table = vorande.screen(varied_table, decimal=".")
    lakes = vorande.read_lakes(varied_table, decimal=".")
    again = vorande.screen(lakes)
    assert list(again.columns) == list(table.columns)
    # Where the rows stand, to the record and the line.
    assert again["source"].tolist() == table["source"].tolist()
    assert (again["line"] == table["line"]).all()
    unread = lakes["message"] != ""
    for name in table.columns:
        if name == "warnings":
            continue
        a, b = table[name], again[name]
        if name in ("message", "field"):
            # A row that could not be read fails again at its field (its
            # number's, for a unit), its message naming the frame's header.
            a, b = a[~unread], b[~unread]
        if a.dtype.kind == "f":
            assert np.array_equal(a.to_numpy().view(np.int64), b.to_numpy().view(np.int64)) or \
                all(same_bits(x, y) or (math.isnan(x) and math.isnan(y)) for x, y in zip(a, b)), name
        else:
            assert a.fillna("<null>").tolist() == b.fillna("<null>").tolist(), name
    # Every row that could not be read still fails.
    assert not again["Calculated"][unread].any()


def test_dtypes_and_nulls():
    frame = vorande.screen(os.path.join(EXAMPLES, "unsampled_lakes.csv"), target="tp=20", calibrate=True)
    assert frame["Calculated"].dtype == bool
    assert frame["line"].dtype == np.int64
    assert frame["pred_tp_ug_l"].dtype == np.float64
    assert frame["calibration_significant"].dtype == "boolean"
    assert frame["LakeName"].dtype == object
    # The float columns are one array, a row each, which the frame holds
    # as it is: no column of it was copied.
    floats = [name for name in frame.columns if frame[name].dtype == np.float64]
    assert len(floats) > 60
    assert len({id(frame[name].to_numpy().base) for name in floats}) == 1
    otter = frame[frame["LakeName"] == "Otter Slough"].iloc[0]
    assert math.isnan(otter["obs_tp_ug_l"])
    assert otter["calibration_significant"] is pd.NA
    assert otter["not_sampled"] == "ObsTPText; ObsChlrAText; ObsSecchiText"
    assert otter["message"] == ""  # an empty text is "", never None
    lakes = vorande.read_lakes(os.path.join(EXAMPLES, "unsampled_lakes.csv"))
    assert lakes["wat_area_km2"].dtype == np.float64
    assert lakes["line"].dtype == np.int64
    assert math.isnan(lakes.loc[lakes["LakeName"] == "Otter Slough", "obs_secchi_m"].iloc[0])


def test_a_bad_row_gives_its_message():
    lakes = [
        {"LakeName": "Birch Lake", "WatAreaText": 12.5, "SurfAreaText": 1.8, "MeanDepthText": 6.5},
        {"LakeName": "Bad Lake", "WatAreaText": "3.9 km", "SurfAreaText": 1.8, "MeanDepthText": 6.5},
    ]
    frame = vorande.screen(lakes)
    assert frame["Calculated"].tolist() == [True, False]
    assert frame["field"].tolist() == ["", "WatAreaText"]
    assert "'3.9 km'" in frame["message"][1]
    assert frame["source"].tolist() == ["<DataFrame>:1", "<DataFrame>:2"]


@pytest.mark.parametrize("sources,name", [
    (["inventory:1", "inventory:3"], "inventory"),
    (["C:\\lakes\\a.csv:1", "C:\\lakes\\a.csv:2"], "C:\\lakes\\a.csv"),
    (["a.csv:1", "b.csv:2"], "<DataFrame>"),
    (["a.csv:1", "a.csv"], "<DataFrame>"),
    (["a.csv:1", None], "<DataFrame>"),
    ([":1", ":2"], "<DataFrame>"),
])
def test_a_frame_is_screened_under_the_table_its_source_names(sources, name):
    lakes = pd.DataFrame({"LakeName": ["Birch Lake", "Fox Lake"], "WatAreaText": [12.5, 30.0],
                          "SurfAreaText": [1.8, 2.2], "MeanDepthText": [6.5, 4.0], "source": sources,
                          "line": [2, 4]})
    frame = vorande.screen(lakes)
    assert frame["source"].str.rsplit(":", n=1).str[0].tolist() == [name, name]


@pytest.mark.parametrize("options,arguments", [
    ({"target": "xx=1"}, ["--target", "xx=1"]),
    ({"target": "tp=20", "confidence": 20}, ["--target", "tp=20", "--confidence", "20"]),
    ({"confidence": 90}, ["--confidence", "90"]),
    ({"response": 0}, ["--response", "0"]),
])
def test_a_bad_argument_raises_in_the_commands_words(options, arguments):
    path = os.path.join(EXAMPLES, "lakes.csv")
    status, out, err = run_command("--values", *arguments, "--lakes", path)
    assert status == 2
    with pytest.raises(ValueError) as raised:
        vorande.screen(path, **options)
    assert str(raised.value) in err


def test_a_refused_table_raises_with_the_commands_message(tmp_path):
    path = tmp_path / "no_depth.csv"
    path.write_text("LakeName,WatAreaText,SurfAreaText\nA,1,2\n")
    status, out, err = run_command("--values", "--lakes", str(path))
    assert status == 1 and out == b""
    for call in (vorande.screen, vorande.read_lakes):
        with pytest.raises(ValueError) as raised:
            call(str(path))
        assert str(raised.value) == err.rstrip("\n")
    with pytest.raises(ValueError):
        vorande.screen(str(path), coefficients=str(tmp_path / "missing.csv"))


def test_two_threads_screen_at_once(varied_table):
    alone = vorande.screen(varied_table, decimal=".", threads=1)
    results = [None, None]

    def screen(k):
        results[k] = vorande.screen(varied_table, decimal=".", threads=1)

    threads = [threading.Thread(target=screen, args=(k,)) for k in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for result in results:
        pd.testing.assert_frame_equal(result, alone)


def test_read_lakes_of_the_exports_is_the_sheet():
    expected = vorande.read_lakes(os.path.join(TABLES, "calc_shown_en.csv"))
    inputs = ["LakeName", "eco_region", "wat_area_km2", "surf_area_km2", "mean_depth_m", "obs_tp_ug_l",
              "obs_chla_ug_l", "obs_secchi_m", "alkalinity_meq_l", "stream_p_ug_l", "precip_m_yr", "v1", "s2",
              "not_sampled", "message"]
    for name in ("calc_workbook.xlsx", "calc_unicode_text.txt", "r_write_csv2.csv", "pandas_index.csv",
                 "r_latin1.csv"):
        frame = vorande.read_lakes(os.path.join(TABLES, name))
        pd.testing.assert_frame_equal(frame[inputs], expected[inputs])
    with open(os.path.join(TABLES, "calc_shown_de.csv"), "rb") as file:
        buffered = vorande.read_lakes(file)
    pd.testing.assert_frame_equal(buffered[inputs], expected[inputs])
    assert buffered["source"][0] == "<buffer>:1"


def test_run_file_is_the_commands_line():
    path = os.path.join(EXAMPLES, "birch_lake_nlf.vrd")
    status, out, err = run_command("--values", path)
    assert vorande.run_file(path, values=True) == json.loads(out)
    assert vorande.run_file(path)["PhosRetEditBox"] == "0.68"


def test_response_is_the_commands_response_csv(tmp_path):
    path = os.path.join(EXAMPLES, "lakes.csv")
    curves = tmp_path / "curves.csv"
    run_command("--target", "tp=20", "--confidence", "90", "--response", "31", "--response-csv", str(curves),
                "--lakes", path)
    expected = pd.read_csv(curves, float_precision="round_trip", keep_default_na=False, na_values=[""])
    lakes = vorande.read_lakes(path)
    for k in range(len(lakes)):
        points = vorande.response(lakes.iloc[[k]], n=31, target="tp=20", confidence=90)
        mine = expected[expected["line"] == lakes["line"][k]].reset_index(drop=True)
        assert len(points) == len(mine) > 31
        for name in expected.columns:
            if name == "source":
                continue
            if mine[name].dtype.kind == "f":
                assert all(same_bits(a, b) for a, b in zip(points[name], mine[name])), name
            else:
                assert points[name].tolist() == mine[name].tolist(), name


def test_other_threads_run_while_the_lakes_are_screened():
    # 3,000 lakes with the chance of meeting the goal keep one processor busy
    # for a second or two; a thread that counts to five million in Python
    # needs the GIL for a few tenths of a second. Were the GIL held while the
    # lakes are screened, the count could only end after the screening.
    import random

    import make_lake_table

    table = io.StringIO()
    make_lake_table.plausible_table(3000, random.Random(5), table)
    data = table.getvalue().encode("utf-8")
    screening = threading.Event()
    started = threading.Event()
    seen = {}

    def count():
        started.wait()
        n = 0
        while n < 5_000_000:
            n += 1
        seen["screening"] = screening.is_set()

    counter = threading.Thread(target=count)
    counter.start()
    screening.set()
    started.set()
    frame = vorande.screen(data, target="tp=20", chance=True, threads=1)
    screening.clear()
    counter.join()
    assert len(frame) == 3000 and frame["Calculated"].all()
    assert seen["screening"], "the count ended only after the screening: the GIL was held"
