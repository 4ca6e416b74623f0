"""vorande.dask on a LocalCluster of two workers gives screen's frame."""

import os
import shutil

import dask.dataframe as dd
import pandas as pd
import pytest
from distributed import Client, LocalCluster

import vorande
import vorande.dask
from conftest import EXAMPLES


@pytest.fixture(scope="module")
def client():
    # Two worker processes, as a cluster's workers are: the frames and the
    # options travel to them pickled, and each imports the package itself.
    cluster = LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None)
    with Client(cluster) as client:
        yield client
    cluster.close()


def test_screen_over_partitions_is_screen(client, varied_table):
    lakes = vorande.read_lakes(varied_table, decimal=".")
    expected = vorande.screen(lakes, target="tp=20")
    ddf = dd.from_pandas(lakes, npartitions=4)
    screened = vorande.dask.screen(ddf, target="tp=20")
    assert list(screened.columns) == list(expected.columns)
    assert dict(screened.dtypes) == dict(expected.dtypes)
    got = screened.compute().reset_index(drop=True)
    pd.testing.assert_frame_equal(got, expected, check_like=False)


def test_chance_on_the_cluster(client):
    lakes = vorande.read_lakes(os.path.join(EXAMPLES, "watershed_sources.csv"))
    options = {"target": "tp=40", "chance": {"draws": 1000}}
    expected = vorande.screen(lakes, **options)
    got = vorande.dask.screen(dd.from_pandas(lakes, npartitions=2), **options).compute()
    pd.testing.assert_frame_equal(got.reset_index(drop=True), expected)


def test_read_lakes_of_a_folder(client, tmp_path):
    for name in ("lakes.csv", "unsampled_lakes.csv"):
        shutil.copy(os.path.join(EXAMPLES, name), tmp_path / name)
    frame = vorande.dask.read_lakes(tmp_path, ).compute()
    expected = pd.concat([vorande.read_lakes(tmp_path / name) for name in ("lakes.csv", "unsampled_lakes.csv")])
    pd.testing.assert_frame_equal(frame, expected)
    with pytest.raises(ValueError):
        vorande.dask.read_lakes(tmp_path / "*.none")
    with pytest.raises(ValueError):
        vorande.dask.screen(dd.from_pandas(expected, npartitions=1), target="xx=1")
