import os
from typing import IO, Any, Iterable, Mapping, Optional, Union

import pandas as pd

# The table name of a frame screened whose source names no one table
# (a frame of read_lakes is screened under its table's name).
DATAFRAME_NAME: str
BUFFER_NAME: str

_Path = Union[str, os.PathLike[str]]
_Lakes = Union[_Path, bytes, IO[bytes], IO[str], pd.DataFrame, pd.Series, Iterable[Mapping[str, Any]]]

def frame_table(frame: pd.DataFrame) -> str: ...
def read_lakes(
    path_or_buffer: Union[_Path, bytes, IO[bytes], IO[str]],
    *,
    sheet: Union[str, int, None] = ...,
    decimal: Optional[str] = ...,
    columns: Optional[Mapping[str, str]] = ...,
    coefficients: Optional[_Path] = ...,
) -> pd.DataFrame: ...
def screen(
    lakes: _Lakes,
    *,
    target: Optional[str] = ...,
    confidence: Union[int, float, str, None] = ...,
    allow_unsampled: bool = ...,
    response: Optional[int] = ...,
    chance: Union[bool, Mapping[str, Any], None] = ...,
    coefficients: Optional[_Path] = ...,
    threads: Optional[int] = ...,
    calibrate: bool = ...,
    margin_pct: Union[int, float, None] = ...,
    sheet: Union[str, int, None] = ...,
    decimal: Optional[str] = ...,
    columns: Optional[Mapping[str, str]] = ...,
) -> pd.DataFrame: ...
def run_file(
    path: _Path,
    *,
    values: bool = ...,
    target: Optional[str] = ...,
    confidence: Union[int, float, str, None] = ...,
    allow_unsampled: bool = ...,
) -> dict[str, Any]: ...
def response(
    lake: Union[Mapping[str, Any], pd.Series, pd.DataFrame], n: int = ..., **options: Any
) -> pd.DataFrame: ...
