#!/usr/bin/env python3
"""Writes the lakes sheet as pandas users export it."""
import sys

import pandas as pd

out = sys.argv[1]
lakes = pd.DataFrame({
    "Lake Name": ["Birch Lake", "Long Lake, north basin", "Clearwater Lake", "Mud Lake", "Horseshoe Lake"],
    "Ecoregion": ["NLF", "NLF", "CHF", "WCP", "NGP"],
    "Watershed Area (ha)": [1245, 2890, 2157, 3100, 9065],
    "Surface Area (ha)": [312, 505, 618, 260, 1650.5],
    "Mean Depth (m)": [8.2, 6.1, 4.9, 2.3, 2.1],
    "TP (ug/L)": [22, 31, 48, 120, 210],
    "Chl a": [6.5, 9.8, 18.2, 45, 70.5],
    "Secchi (m)": [3.2, 2.4, 1.6, 0.8, 0.5],
    "Alkalinity (mg/L)": [38, 45, 120, 190, 260],
    "Stream P (ug/L)": [None, 60, None, 148, None],
})
lakes.to_csv(out + "/pandas_index.csv")
lakes.to_csv(out + "/pandas_decimal_comma.csv", index=False, sep=";", decimal=",")
