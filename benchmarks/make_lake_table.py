#!/usr/bin/env python3
"""Writes a reproducible lakes table for vorande-run, the one generator of the
benchmarks.

Varied lakes (the default), for comparing the output of two builds: every
ecoregion and unit (and texts that are none of them), typical and extreme
magnitudes, zeros, negatives, blanks and texts that are not numbers, so that
runs end at every step; names with commas, quotes and line ends, rows cut
short and blank lines between rows.

Plausible lakes (--plausible), for timing: all four ecoregions, watersheds 3
to 33 times the surface area, plausible observations and alkalinities, so
that every run completes.

Usage: make_lake_table.py ROWS SEED [--plausible] > TABLE.csv
"""
import random
import sys

COLUMNS = [
    "LakeName", "EcoRegion", "WatAreaText", "WatAreaUnit", "SurfAreaText", "SurfAreaUnit",
    "MeanDepthText", "MeanDepthUnit", "ObsTPText", "ObsTPUnit", "ObsChlrAText", "ObsChlrAUnit",
    "ObsSecchiText", "ObsSecchiUnit", "AlkalinityText", "AlkalinityUnit", "StreamPText", "PrecipText",
    "EvapText", "RunoffText", "AtmosLoadText", "V1Text", "V2Text", "V3Text", "V4Text", "V5Text",
    "V6Text", "V7Text", "V8Text", "S1Text", "S2Text",
]
ECOREGIONS = ["NLF", "CHF", "WCP", "NGP", "nlf", "XYZ", ""]
AREA_UNITS = ["HA", "Acres", "km2", "mi2", "ha", ""]
DEPTH_UNITS = ["m", "ft", "FT", ""]
CONCENTRATION_UNITS = ["mg/L", "ug/L", "mg/l", ""]
ALKALINITY_UNITS = ["mg/L", "meq/L", "x"]


def number_text(rng, value):
    """A number written as a user might type it."""
    form = rng.random()
    if form < 0.45:
        return "%.*f" % (rng.randint(0, 4), value)
    if form < 0.75:
        return "%.*g" % (rng.randint(1, 17), value)
    if form < 0.9:
        return "%.*e" % (rng.randint(0, 6), value)
    return repr(value)


def magnitude_text(rng, low, high):
    """A number between 10^low and 10^high."""
    return number_text(rng, 10 ** rng.uniform(low, high))


def odd_text(rng):
    return rng.choice(["0", "-1", "-0.5", "", " ", "abc", "1e", "5.", ".5", "1e4000", "1e-4000", "  7",
                       "0.0", "-0", "+3", "1,5", "2.5.1", "1e38", "3e-39", "1E+2"])


def value_text(rng, low, high, odd=0.03):
    """Mostly typical magnitudes, sometimes extreme ones, sometimes odd texts."""
    roll = rng.random()
    if roll < odd:
        return odd_text(rng)
    if roll < odd + 0.04:
        return magnitude_text(rng, low - 25, high + 25)
    if roll < odd + 0.05:
        return magnitude_text(rng, low - 90, high + 90)
    return magnitude_text(rng, low, high)


def calibration(rng, low, high):
    """Most lakes keep the ecoregion's texts; some have their own."""
    return value_text(rng, low, high, odd=0.02) if rng.random() < 0.3 else None


def lake(rng, index):
    # Mostly a lake smaller than its watershed, in the same unit.
    areaUnit = rng.choice(AREA_UNITS)
    watershed = 10 ** rng.uniform(0, 5)
    surface = watershed * 10 ** rng.uniform(-3, -0.3)
    cells = {
        "LakeName": "Lake %d" % index if rng.random() < 0.9 else '"Pond, %d ""east"""' % index,
        "EcoRegion": rng.choice(ECOREGIONS),
        "WatAreaText": number_text(rng, watershed),
        "WatAreaUnit": areaUnit,
        "SurfAreaText": number_text(rng, surface),
        "SurfAreaUnit": areaUnit,
        "MeanDepthText": value_text(rng, -0.5, 2),
        "MeanDepthUnit": rng.choice(DEPTH_UNITS),
        "ObsTPText": value_text(rng, 0, 2.7) if rng.random() < 0.98 else "0",
        "ObsTPUnit": rng.choice(CONCENTRATION_UNITS),
        "ObsChlrAText": value_text(rng, -0.5, 2.3) if rng.random() < 0.98 else "0",
        "ObsChlrAUnit": rng.choice(CONCENTRATION_UNITS),
        "ObsSecchiText": value_text(rng, -1, 1.2) if rng.random() < 0.98 else "0",
        "ObsSecchiUnit": rng.choice(DEPTH_UNITS),
        "AlkalinityText": value_text(rng, -1, 2.5, odd=0.1) if rng.random() < 0.8 else "",
        "AlkalinityUnit": rng.choice(ALKALINITY_UNITS),
        "StreamPText": calibration(rng, 1, 3.3),
        "PrecipText": calibration(rng, -0.5, 0.2),
        "EvapText": calibration(rng, -0.5, 0.2),
        "RunoffText": calibration(rng, -1.5, 0),
        "AtmosLoadText": calibration(rng, 0.5, 1.7),
    }
    if rng.random() < 0.25:
        cells.update(WatAreaText=value_text(rng, 0, 5), WatAreaUnit=rng.choice(AREA_UNITS),
                     SurfAreaText=value_text(rng, -1, 4), SurfAreaUnit=rng.choice(AREA_UNITS))
    for name in ["V1Text", "V2Text", "V3Text", "V4Text", "V5Text", "V6Text", "V7Text", "V8Text"]:
        cells[name] = calibration(rng, -2.5, -0.3)
    cells["S1Text"] = calibration(rng, -1, 0)
    cells["S2Text"] = calibration(rng, -1.5, -0.2)
    return cells


def quoted(text):
    if any(c in text for c in ',"\r\n'):
        return '"' + text.replace('"', '""') + '"'
    return text


def varied_table(rows, rng, out):
    out.write(",".join(COLUMNS) + "\n")
    for index in range(rows):
        cells = lake(rng, index)
        # A missing calibration cell keeps the ecoregion's text; in a table
        # every row has every column, so it is written as that text.
        defaults = DEFAULTS.get(cells["EcoRegion"], DEFAULTS["NGP"])
        row = []
        for name in COLUMNS:
            text = cells.get(name)
            if text is None:
                text = defaults[name]
            row.append(text if name == "LakeName" else quoted(text))
        roll = rng.random()
        if roll < 0.01:
            row[0] = '"Lake %d\r\nbay"' % index
        elif roll < 0.011:
            row = row[:4]
        out.write(",".join(row) + "\n")
        if rng.random() < 0.002:
            out.write("\r\n")


PLAUSIBLE_COLUMNS = [
    "LakeName", "EcoRegion", "WatAreaText", "WatAreaUnit", "SurfAreaText", "SurfAreaUnit", "MeanDepthText",
    "ObsTPText", "ObsChlrAText", "ObsSecchiText", "AlkalinityText",
]


def plausible_table(rows, rng, out):
    out.write(",".join(PLAUSIBLE_COLUMNS) + "\n")
    for index in range(1, rows + 1):
        surface = 50 + rng.random() * 2000
        out.write("Lake %d,%s,%.1f,HA,%.1f,HA,%.2f,%.1f,%.1f,%.2f,%.0f\n" % (
            index, rng.choice(["NLF", "CHF", "WCP", "NGP"]), surface * (3 + rng.random() * 30), surface,
            1 + rng.random() * 15, 10 + rng.random() * 150, 2 + rng.random() * 60, 0.3 + rng.random() * 6,
            5 + rng.random() * 200))


def main():
    arguments = [a for a in sys.argv[1:] if a != "--plausible"]
    if len(arguments) != 2:
        sys.exit(__doc__)
    rows, seed = int(arguments[0]), int(arguments[1])
    table = plausible_table if "--plausible" in sys.argv[1:] else varied_table
    table(rows, random.Random(seed), sys.stdout)


ERRORS = {"V1Text": "0.01", "V2Text": "0.202", "V3Text": "0.04", "V4Text": "0.126", "V5Text": "0.038",
          "V6Text": "0.027", "V7Text": "0.071", "V8Text": "0.019", "S1Text": "0.48", "S2Text": "0.20"}
DEFAULTS = {
    region: dict(ERRORS, StreamPText=p, PrecipText=pr, EvapText=ev, RunoffText=ro, AtmosLoadText=at)
    for region, (p, pr, ev, ro, at) in {
        "NLF": ("52", "0.74", "0.61", "0.23", "15"),
        "CHF": ("148", "0.75", "0.71", "0.13", "30"),
        "WCP": ("570", "0.80", "0.74", "0.13", "30"),
        "NGP": ("1500", "0.64", "0.76", "0.05", "30"),
    }.items()
}

if __name__ == "__main__":
    main()
