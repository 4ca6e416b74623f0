"""VORANDE's screening over a Dask data frame, on whatever scheduler the
user's ``dask.distributed.Client`` points at: a ``LocalCluster`` on one
machine, or a cluster's scheduler (``Client("tcp://scheduler:8786")``).

Each partition is screened by ``vorande.screen`` on the worker that holds it,
with the GIL released, so a worker's threads screen side by side. Rows keep
the numbering ``read_lakes`` gave them (``source`` and ``line``): the same
lakes screen to the same numbers on any number of workers, the chance of
meeting the goal included (each lake's draws follow the seed and its record
number alone).
"""

from __future__ import annotations

import glob as _glob
import os
from typing import List, Union

import dask
import dask.dataframe as dd
import pandas as pd

import vorande

__all__ = ["screen", "read_lakes"]

# The tables a folder is read for.
_TABLE_SUFFIXES = (".csv", ".tsv", ".txt", ".xlsx", ".ods")


def screen(ddf: dd.DataFrame, **options) -> dd.DataFrame:
    """``vorande.screen`` mapped over the partitions of ``ddf`` (a
    ``dask.dataframe.DataFrame`` of lakes, as ``read_lakes`` gives it or
    with a table's own headers), with the same options. The result's
    ``meta`` is the screening of an empty frame of ``ddf``'s columns, so its
    columns and dtypes are known before any partition is screened; a bad
    option raises ``ValueError`` at once, here, not on a worker.
    """
    # Each of a worker's threads screens its partition on one processor: the
    # cluster's workers and threads are the parallelism (threads= overrides).
    options.setdefault("threads", 1)
    meta = vorande.screen(ddf._meta, **options)
    return ddf.map_partitions(vorande.screen, meta=meta, **options)


def _tables(glob_or_folder: Union[str, os.PathLike]) -> List[str]:
    where = os.fspath(glob_or_folder)
    if os.path.isdir(where):
        paths = [os.path.join(where, name) for name in sorted(os.listdir(where))
                 if name.lower().endswith(_TABLE_SUFFIXES) and not name.startswith(".")]
    else:
        paths = sorted(_glob.glob(where))
    if not paths:
        raise ValueError(f"no lakes table at {where!r}")
    return paths


def read_lakes(glob_or_folder: Union[str, os.PathLike], **options) -> dd.DataFrame:
    """The lakes tables of a folder (its ``.csv``, ``.tsv``, ``.txt``,
    ``.xlsx`` and ``.ods`` files) or of a glob pattern, each read by
    ``vorande.read_lakes`` with ``options`` as one partition, in the order
    of their names. The tables must have the same columns (the first one
    gives the frame's ``meta``); a table refused whole raises ``ValueError``
    when its partition is computed.
    """
    paths = _tables(glob_or_folder)
    meta = vorande.read_lakes(paths[0], **options).iloc[:0]
    parts = [dask.delayed(vorande.read_lakes)(path, **options) for path in paths]
    return dd.from_delayed(parts, meta=meta, verify_meta=False)
