"""VORANDE's screening of lake eutrophication for pandas.

The same phosphorus-loading model, chlorophyll a and Secchi depth
predictions, Carlson's trophic state indices, load targets, load sources and
chance of meeting the goal as the VORANDE window and the ``vorande-run``
command, called on a data frame:

``read_lakes(path)``
    a programme's lakes table as VORANDE reads it, its inputs in the model's
    units (km2, m, ug/L, meq/L, m/yr, kg/km2/yr);
``screen(lakes, target="tp=20")``
    one row per lake with exactly the columns of ``vorande-run --csv
    --values`` (and of its ``--target``, ``--response`` and ``--chance``
    options), the numbers bit for bit those of the command;
``run_file(path)``
    a model-run file (``*.vrd``) run as the window runs it, its result texts
    as a dict;
``response(lake, n=201)``
    a lake's load-response points (the whole phosphorus load against the
    goal's quantity, with its bound at the confidence).

``vorande.dask`` maps ``screen`` over the partitions of a Dask data frame,
for inventories that outgrow one machine.
"""

from __future__ import annotations

import csv
import io
import json
import os
import re
from typing import Any, Iterable, Mapping, Optional, Sequence, Union

import numpy as np
import pandas as pd
from pandas.core.internals import BlockManager
from pandas.core.internals.api import make_block

from . import _vorande

__all__ = ["read_lakes", "screen", "run_file", "response", "DATAFRAME_NAME", "BUFFER_NAME"]

#: The table name under which a DataFrame (or a list of dicts) is screened
#: unless its ``source`` names one table: its rows' ``source`` reads
#: ``"<DataFrame>:N"``.
DATAFRAME_NAME = "<DataFrame>"
#: The table name of a table given as bytes or a file object.
BUFFER_NAME = "<buffer>"

# The frame's account of its rows, which read_lakes gives and screen uses to
# number the rows as the table did: never cells of a table.
_ACCOUNT = ("source", "line", "field", "message", "warnings", "not_sampled")
_SOURCE_NUMBER = re.compile(r":([0-9]+)$")


def _reading_arguments(sheet, decimal, columns, coefficients) -> list:
    arguments = []
    if sheet is not None:
        arguments += ["--sheet", str(sheet)]
    if decimal is not None:
        if decimal == ".":
            arguments.append("--decimal-point")
        elif decimal == ",":
            arguments.append("--decimal-comma")
        else:
            raise ValueError(f"decimal is '.' or ',' (or None: the table's own cells decide), not {decimal!r}")
    if columns:
        for field, header in dict(columns).items():
            arguments += ["--column", f"{field}={header}"]
    if coefficients is not None:
        arguments += ["--coefficients", os.fspath(coefficients)]
    return arguments


def _number_text(value) -> str:
    return repr(float(value)) if isinstance(value, float) else str(value)


def _screening_arguments(target, confidence, response, chance, calibrate, margin_pct) -> list:
    arguments = []
    if target is not None:
        arguments += ["--target", str(target)]
    # 50 % is the command's own confidence.
    if confidence is not None and not (isinstance(confidence, (int, float)) and confidence == 50):
        arguments += ["--confidence", _number_text(confidence)]
    if calibrate:
        arguments.append("--calibrate")
    if margin_pct is not None:
        arguments += ["--margin-pct", _number_text(margin_pct)]
    if response is not None:
        arguments += ["--response", str(response)]
    if chance is not None and chance is not False:
        arguments.append("--chance")
        if isinstance(chance, Mapping):
            known = {"level": "--chance-level", "draws": "--draws", "seed": "--seed"}
            for key, value in chance.items():
                if key in known:
                    arguments += [known[key], _number_text(value)]
                elif key == "first_order":
                    if value:
                        arguments.append("--first-order")
                else:
                    raise ValueError(f"chance takes level, draws, seed and first_order, not {key!r}")
        elif chance is not True:
            raise ValueError(f"chance is True or a dict of level, draws, seed and first_order, not {chance!r}")
    return arguments


def _cells(series: pd.Series) -> np.ndarray:
    """A column's cells as table texts: numbers as the shortest decimal that
    reads back to the same double, nulls as empty cells."""
    missing = series.isna().to_numpy()
    values = series.to_numpy()
    if series.dtype.kind == "f":
        texts = values.astype(np.float64).astype(str)
    elif series.dtype.kind in "iu":
        texts = values.astype(str)
    elif series.dtype.kind == "b":
        texts = np.where(values.astype(bool), "TRUE", "FALSE")
    else:
        texts = np.array([_number_text(v) if isinstance(v, float) else str(v) for v in values], dtype=object)
    texts = texts.astype(object)
    texts[missing] = ""
    return texts


def _numbering(frame: pd.DataFrame):
    """The record numbers and lines of a frame's rows where it says them
    (read_lakes' source and line), else None."""
    if list(frame.columns).count("source") != 1 or list(frame.columns).count("line") != 1:
        return None
    numbers = []
    for source in frame["source"]:
        found = _SOURCE_NUMBER.search(source) if isinstance(source, str) else None
        if found is None:
            return None
        numbers.append(int(found.group(1)))
    try:
        lines = [int(line) for line in frame["line"]]
    except (TypeError, ValueError):
        return None
    return numbers, lines


def _table_name(frame: pd.DataFrame) -> str:
    """The table a frame's rows come from where its ``source`` names one
    (``"NAME:N"`` in every row, as read_lakes gives), else DATAFRAME_NAME."""
    if list(frame.columns).count("source") != 1 or len(frame) == 0:
        return DATAFRAME_NAME
    names = set()
    for source in frame["source"]:
        found = _SOURCE_NUMBER.search(source) if isinstance(source, str) else None
        if found is None or found.start() == 0:
            return DATAFRAME_NAME
        names.add(source[:found.start()])
        if len(names) > 1:
            return DATAFRAME_NAME
    return names.pop()


_UNREAD = "unread"
_BEYOND_RANGE = "1e99999"
_INVALID_INPUT = "Invalid Input Parameter!"


def _mark_unread_rows(frame: pd.DataFrame, headers: list, columns: list) -> None:
    """A row that read_lakes could not read fails again: its failed field's
    cell (its number's, for a unit) holds a text that is no number, and a
    row that is no lake for another reason (its cell count, its load
    sources) gets a cell more than the header names."""
    names = list(frame.columns)
    if names.count("field") != 1 or names.count("message") != 1 or not columns:
        return
    column_of = {header.split(" (")[0]: k for k, header in enumerate(headers)}
    fields = frame["field"].to_numpy()
    messages = frame["message"].to_numpy()
    for row, (field, message) in enumerate(zip(fields, messages)):
        if not isinstance(message, str) or not message:
            continue
        if isinstance(field, str) and field:
            if field.endswith("Unit"):
                field = field[:-len("Unit")] + "Text"
            if field in column_of:
                # A number past the model's range stops the conversion as
                # the table's cell did.
                columns[column_of[field]][row] = _BEYOND_RANGE if message == _INVALID_INPUT else _UNREAD
        elif not message.startswith("The row gives both load sources"):
            # (A row giving both load sources and a Stream P reads back as
            # such by itself.)
            last = columns[-1]
            last[row] = (last[row], "")


def _line_ends(cell: str) -> int:
    """The line ends inside a cell, as the table's lines count them."""
    if "\n" not in cell and "\r" not in cell:
        return 0
    return cell.count("\n") + cell.count("\r") - cell.count("\r\n")


def _row_cells(row):
    for cell in row:
        if isinstance(cell, tuple):
            yield from cell
        else:
            yield cell


def frame_table(frame: pd.DataFrame) -> str:
    """The CSV text under which a lakes frame is screened.

    Each column goes under the header ``LakesFrameHeader`` gives it: a
    column of ``read_lakes``' inputs under its sheet field with its model
    unit (``wat_area_km2`` as ``WatAreaText (km2)``, ``eco_region`` as
    ``EcoRegion``), any other column under its own name, so that a frame of
    people's headers or of the sheet's field names reads as such a table
    does. ``source``, ``line``, ``field``, ``message``, ``warnings`` and
    ``not_sampled`` are the frame's account of its rows and no cells; where
    ``source`` and ``line`` number the rows as a table did, blank records
    and empty lines keep that numbering, so the rows screen to the same
    ``source`` numbers and ``line`` as the table's own.
    """
    names = [str(name) for name in frame.columns]
    headers = [_vorande.frame_header(name) for name in names]
    kept = [k for k, header in enumerate(headers) if header]
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow([headers[k] for k in kept])
    columns = [_cells(frame.iloc[:, k]) for k in kept]
    _mark_unread_rows(frame, [headers[k] for k in kept], columns)
    numbering = _numbering(frame)
    if numbering is None:
        for row in zip(*columns):
            writer.writerow(_row_cells(row))
        return out.getvalue()
    numbers, lines = numbering
    record, line = 1, 2  # the next record's number and line; the header is record 0, line 1
    blank = "," * max(1, len(kept) - 1) + "\n"
    for k, row in enumerate(zip(*columns)):
        blanks = numbers[k] - record
        empty = lines[k] - line - blanks
        if blanks >= 0 and empty >= 0:
            out.write(blank * blanks + "\n" * empty)
            record, line = numbers[k], lines[k]
        cells = list(_row_cells(row))
        writer.writerow(cells)
        record += 1
        line += 1 + sum(_line_ends(cell) for cell in cells)
    return out.getvalue()


def _table_input(lakes, decimal):
    """What screen and read_lakes read: (kind, data, name, decimal)."""
    if isinstance(lakes, (str, os.PathLike)):
        path = os.fspath(lakes)
        return "path", path, path, decimal
    if isinstance(lakes, (bytes, bytearray)):
        return "text", bytes(lakes), BUFFER_NAME, decimal
    if hasattr(lakes, "read"):
        data = lakes.read()
        return "text", data.encode("utf-8") if isinstance(data, str) else bytes(data), BUFFER_NAME, decimal
    if isinstance(lakes, pd.Series):
        lakes = lakes.to_frame().T
    if not isinstance(lakes, pd.DataFrame):
        lakes = pd.DataFrame(list(lakes))
    # The frame's numbers are written with a decimal point.
    return "text", frame_table(lakes).encode("utf-8"), _table_name(lakes), "." if decimal is None else decimal


# The float columns the module hands over as arrays of their own, not as
# rows of its block of numbers: line becomes int64.
_APART = frozenset({"line"})


def _frame(result: dict) -> pd.DataFrame:
    """The module's columns as a frame that holds none of them twice: the
    float columns are the module's block of numbers itself (a row per
    column, C order, as pandas keeps a block of floats), every other column
    a block of its own over the module's array. The blocks are put together
    with pandas' pseudo-public make_block, as other libraries hand pandas
    their own arrays; a DataFrame built from arrays would copy each."""
    names, kinds, columns = list(result["names"]), result["kinds"], result["columns"]
    numbers = result["numbers"]
    places = [k for k, column in enumerate(columns) if isinstance(column, int)]
    blocks = [make_block(numbers, placement=places, ndim=2)] if places else []
    for k, (name, kind, column) in enumerate(zip(names, kinds, columns)):
        if isinstance(column, int):
            continue
        if kind == "logical":
            values, nulls = column
            column = values if name == "Calculated" else pd.arrays.BooleanArray(values, nulls)
        elif kind == "number" and name == "line" and not np.isnan(column).any():
            column = column.astype(np.int64)
        if isinstance(column, np.ndarray):
            column = column.reshape(1, -1)
        blocks.append(make_block(column, placement=[k], ndim=2))
    axes = [pd.Index(names, dtype=object), pd.RangeIndex(numbers.shape[1])]
    frame = pd.DataFrame(BlockManager(blocks, axes))
    frame.attrs["messages"] = result["messages"]
    frame.attrs["status"] = result["status"]
    return frame


def _checked(result: dict) -> dict:
    # A table refused whole, or one whose content contradicts an option.
    if not result["read"] or result["status"] == 2:
        raise ValueError(result["messages"].rstrip("\n"))
    return result


def read_lakes(
    path_or_buffer,
    *,
    sheet: Union[str, int, None] = None,
    decimal: Optional[str] = None,
    columns: Optional[Mapping[str, str]] = None,
    coefficients: Union[str, os.PathLike, None] = None,
) -> pd.DataFrame:
    """A lakes table as VORANDE reads it, one row per record.

    The table is read by ``vorande-run --lakes``' own reader: CSV with a
    comma, semicolon or tab, UTF-8, Windows-1252 or UTF-16, an ``.xlsx`` or
    ``.ods`` workbook (``sheet`` by name or number from 1), people's headers
    in English, French, German or Spanish, units in headers, in a unit row
    under the header or in unit columns, the decimal mark and thousands
    grouping decided from the table's own number cells (``decimal="."`` or
    ``","`` decides instead), ``columns={"WatAreaText": "Bassin"}`` naming a
    column by hand, load-source columns priced by ``coefficients`` (a path)
    over the default export coefficients. ``path_or_buffer`` is a path, bytes
    or a file object (named ``"<buffer>"``).

    Columns:

    - ``source`` (``"TABLE:N"``, N the record's number) and ``line`` (the
      table's line, the header being 1), as ``vorande-run`` names the row;
    - ``LakeName``;
    - ``field`` and ``message``: the first field whose cell cannot be read
      and the command's sentence why (``""`` for a row that reads whole), or
      why the row is no lake (its cell count, an unclosed quote, its load
      sources);
    - ``warnings``, joined by ``"; "`` (units the table left unsaid, an
      unlisted ecoregion, a Stream P that looks like mg/L);
    - ``eco_region``: the ecoregion whose defaults the row takes (NLF, CHF,
      WCP, or NGP for any other text);
    - float64 inputs in the model's units, NaN where the cell is empty or
      cannot be read: ``wat_area_km2``, ``surf_area_km2``, ``mean_depth_m``,
      ``obs_tp_ug_l``, ``obs_chla_ug_l``, ``obs_secchi_m`` (NaN: not
      sampled), ``alkalinity_meq_l``, ``stream_p_ug_l`` (NaN where the row's
      load sources form it), ``precip_m_yr``, ``evap_m_yr``, ``runoff_m_yr``,
      ``atmos_load_kg_km2_yr``, the error terms ``v1`` to ``v8``, ``s1``,
      ``s2``; an empty calibration cell holds its ecoregion's default;
    - ``Target`` and ``Confidence`` as texts where the table has a Target
      column;
    - the load-source columns under their headers, float64 in the units the
      headers name;
    - the table's own columns, passed through as texts;
    - ``not_sampled``: the observations the row lacks, joined by ``"; "``.

    ``screen(read_lakes(p))`` equals ``screen(p)`` in every column but
    ``warnings`` (a unit the table left unsaid is said in the frame), its
    ``source`` naming the table as the path's does: the frame's inputs are held at
    the model's 48-bit precision and read back to the same bits. A row that
    could not be read fails again at the same field, its message naming the
    frame's header for it; a load-source cell of more than 15 significant
    digits may differ in its last bit.

    A table refused whole raises ``ValueError`` with the command's message;
    ``frame.attrs["messages"]`` holds its notices.
    """
    kind, data, name, decimal = _table_input(path_or_buffer, decimal)
    arguments = ["--lakes", name, "--csv"] + _reading_arguments(sheet, decimal, columns, coefficients)
    return _frame(_checked(_vorande.read_lakes(kind, data, name, arguments, _APART)))


def screen(
    lakes,
    *,
    target: Optional[str] = None,
    confidence: Union[int, float, str, None] = 50,
    allow_unsampled: bool = True,
    response: Optional[int] = None,
    chance: Union[bool, Mapping[str, Any], None] = None,
    coefficients: Union[str, os.PathLike, None] = None,
    threads: Optional[int] = None,
    calibrate: bool = False,
    margin_pct: Union[int, float, None] = None,
    sheet: Union[str, int, None] = None,
    decimal: Optional[str] = None,
    columns: Optional[Mapping[str, str]] = None,
) -> pd.DataFrame:
    """Screens every lake of a table: ``vorande-run --csv --values`` as a frame.

    ``lakes`` is a path (a CSV table or a workbook, screened as the file),
    bytes or a file object (``"<buffer>"``), a DataFrame (as ``read_lakes``
    gives it, or with people's headers or the sheet's field names) or a list
    of dicts: these are written as a CSV table in memory, numbers as the
    shortest decimal that reads back to the same double (see
    ``frame_table``), and screened with a decimal point under the table
    name that its ``source`` gives where every row's reads ``"NAME:N"`` with
    one NAME (as ``read_lakes`` gives it), else under ``"<DataFrame>"``.

    One row per lake, with exactly the columns of ``vorande-run --csv
    --values`` with the same options, named as the command names them:
    ``source``, ``message``, ``Calculated``, the result texts, ``line``,
    ``LakeName``, ``field``, ``warnings``, the table's own columns, the
    model's numbers in their units, the inputs the run used, then the load
    target's (``target="tp=20"``, ``"chla=10"``, ``"secchi=2"``,
    ``"tsi=50"``, ``"bloom20=10"``; ``confidence`` in per cent, 50 to 99),
    ``calibrate``'s, ``margin_pct``'s, the load sources', the response's
    scenarios (``response=N`` loads), the chance of meeting the goal's
    (``chance=True``, or ``{"level": 90, "draws": 10000, "seed": 1,
    "first_order": False}``), ``avg_tsi_count`` and ``not_sampled``.
    ``coefficients`` is the path of an export-coefficient table.

    Numbers are float64, bit for bit those of the command, NaN where it
    writes null; texts are Python strings as the command writes them (no
    formula apostrophe; an empty text is ``""``, a null ``None``);
    ``Calculated`` is bool; the other truth values (``calibration_significant``)
    are pandas' nullable ``boolean``; ``line`` is int64. A lake that cannot be
    screened has its ``message`` and ``field``: it never raises. A bad
    argument raises ``ValueError`` in the words of the command's usage
    error; a table or a coefficient file refused whole raises ``ValueError``
    with the command's message. ``frame.attrs["messages"]`` holds what the
    command writes on standard error, ``frame.attrs["status"]`` its exit
    status.

    The GIL is released while the lakes are screened, on ``threads``
    processors (all that the process may use by default). A table always
    reads an empty observation as a lake not sampled for it:
    ``allow_unsampled=False`` is for model-run files (``run_file``).
    """
    if not allow_unsampled:
        raise ValueError(
            "allow_unsampled=False: in a lakes table an empty observation always means the lake was not sampled "
            "for it; the option is for model-run files (run_file)")
    kind, data, name, decimal = _table_input(lakes, decimal)
    arguments = ["--lakes", name, "--csv", "--values"]
    arguments += _reading_arguments(sheet, decimal, columns, coefficients)
    arguments += _screening_arguments(target, confidence, response, chance, calibrate, margin_pct)
    if threads is not None and (not isinstance(threads, int) or threads < 1):
        raise ValueError(f"threads is a number of processors, 1 or more, not {threads!r}")
    result = _vorande.screen_table(kind, data, name, arguments, threads or 0, False, _APART)
    return _frame(_checked(result))


def run_file(
    path: Union[str, os.PathLike],
    *,
    values: bool = False,
    target: Optional[str] = None,
    confidence: Union[int, float, str, None] = 50,
    allow_unsampled: bool = False,
) -> dict:
    """A model-run file (``*.vrd``) opened and calculated as the window's Open
    does, from a fresh state: its result texts as a dict, exactly the JSON
    object ``vorande-run FILE`` prints (``source``, ``message``,
    ``Calculated``, each result box by its control's name, the grids' cells
    ``CompStringGrid.R.C`` and ``ChlrStringGrid.R.C``, the four indices),
    with the model's numbers after them when ``values`` is true, and the
    load target's with ``target``. A file that cannot be read or calculated
    gives its message in ``message``. With ``allow_unsampled`` an empty
    observation means the lake was not sampled for it (Tools, Allow
    Unsampled Lakes).
    """
    arguments = []
    if values:
        arguments.append("--values")
    if allow_unsampled:
        arguments.append("--allow-unsampled")
    arguments += _screening_arguments(target, confidence, None, None, False, None)
    arguments += ["--", os.fspath(path)]
    status, out, err = _vorande.run_file(arguments)
    lake = json.loads(out.decode("utf-8"))
    return lake


def response(lake, n: int = 201, **options) -> pd.DataFrame:
    """The load-response points of one lake, as the Load Target dialog draws
    them and ``vorande-run --response-csv`` writes them: the whole
    phosphorus load (kg/yr) on ``n`` loads of an even grid plus today's and
    the allowable load, each with the predicted TP, chlorophyll a and
    Secchi depth, their bounds at the confidence and the Case C share of
    the summer above 20 ug/L (columns ``source``, ``line``, ``LakeName``,
    ``phos_load_kg_yr``, ``pred_tp_ug_l``, ``pred_tp_bound_ug_l``, ...).
    ``lake`` is one row: a dict, a Series or a one-row DataFrame (as
    ``read_lakes`` gives it); ``options`` are ``screen``'s (``target``,
    ``confidence``, ...). A lake that cannot be screened has no points.
    """
    if isinstance(lake, Mapping):
        lake = pd.DataFrame([dict(lake)])
    elif isinstance(lake, pd.Series):
        lake = lake.to_frame().T
    if not isinstance(lake, pd.DataFrame) or len(lake) != 1:
        raise ValueError("response takes one lake: a dict, a Series or a one-row DataFrame")
    if not isinstance(n, int) or isinstance(n, bool):
        raise ValueError(f"n is a number of loads, not {n!r}")
    kind, data, name, decimal = _table_input(lake, options.pop("decimal", None))
    arguments = ["--lakes", name, "--csv"]
    arguments += _reading_arguments(options.pop("sheet", None), decimal, options.pop("columns", None),
                                    options.pop("coefficients", None))
    arguments += _screening_arguments(options.pop("target", None), options.pop("confidence", 50), n, None,
                                      options.pop("calibrate", False), options.pop("margin_pct", None))
    if options:
        raise ValueError(f"response does not take {', '.join(sorted(options))}")
    result = _checked(_vorande.screen_table(kind, data, name, arguments, 1, True))
    return pd.read_csv(io.BytesIO(result["response"]), float_precision="round_trip", keep_default_na=False,
                       na_values=[""], dtype={"source": object, "LakeName": object})
