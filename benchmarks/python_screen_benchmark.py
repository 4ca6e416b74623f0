#!/usr/bin/env python3
"""What the Python package costs beside vorande-run.

1. A table of plausible lakes (make_lake_table.py --plausible) screened with
   --values on one processor (taskset -c 0): vorande-run --csv into
   /dev/null, and vorande.screen(path, threads=1) counting the frame's
   making; CPU seconds per lake of each (the least of RUNS), their ratio,
   and the peak memory of the Python process against the frame's own size.
2. vorande.dask.screen of a frame of plausible lakes with the chance of
   meeting the goal (tp=20, 10,000 draws) on a LocalCluster of 1 and of 4
   worker processes (one thread each): wall seconds and their ratio.

Usage: python_screen_benchmark.py BUILD [ROWS [CHANCE_ROWS [RUNS]]]
       (BUILD holds vorande-run and python/vorande; defaults 1000000 100000 3;
       ROWS 0 measures the Dask run alone)
"""
import os
import random
import resource
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_lake_table  # noqa: E402

SCREEN = """
import resource, sys, time
import vorande
start = time.process_time()
frame = vorande.screen(sys.argv[1], threads=1)
cpu = time.process_time() - start
peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024
# The frame's arrays (a text cell is a pointer) and its string objects, each
# counted once (the texts that repeat are one string object each).
size = frame.memory_usage(deep=False, index=True).sum()
strings = {}
for name in frame.columns[frame.dtypes == object]:
    for text in frame[name].to_numpy():
        strings.setdefault(id(text), sys.getsizeof(text))
print(cpu, len(frame), size, sum(strings.values()), peak)
"""

BARE = """
import resource
import vorande, pandas
print(resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024)
"""


def command_cpu(vorande_run, table):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    with open(os.devnull, "wb") as sink:
        subprocess.run(["taskset", "-c", "0", vorande_run, "--csv", "--values", "--lakes", table], stdout=sink,
                       stderr=subprocess.DEVNULL, check=False)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def python_run(environment, script, *arguments):
    done = subprocess.run(["taskset", "-c", "0", "/usr/bin/python3", "-c", script, *arguments], env=environment,
                          capture_output=True, text=True, check=True)
    return [float(x) for x in done.stdout.split()]


def dask_seconds(lakes, workers):
    import dask.dataframe as dd
    from distributed import Client, LocalCluster

    import vorande.dask

    cluster = LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, dashboard_address=None)
    with Client(cluster):
        ddf = dd.from_pandas(lakes, npartitions=4 * workers).persist()
        start = time.perf_counter()
        # What a programme keeps of it comes back to the client; the rest
        # stays on the workers.
        screened = vorande.dask.screen(ddf, target="tp=20", chance=True)
        screened[["source", "chance_meets_goal", "allowable_phos_load_at_chance_kg_yr"]].compute()
        seconds = time.perf_counter() - start
    cluster.close()
    return seconds


def main():
    build = os.path.abspath(sys.argv[1])
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    chance_rows = int(sys.argv[3]) if len(sys.argv) > 3 else 100_000
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    vorande_run = os.path.join(build, "vorande-run")
    environment = dict(os.environ, PYTHONPATH=os.path.join(build, "python"))
    sys.path.insert(0, os.path.join(build, "python"))
    with tempfile.TemporaryDirectory() as folder:
        if rows > 0:
            screen_on_one_processor(folder, rows, runs, vorande_run, environment)
        import vorande
        chance_table = os.path.join(folder, "chance.csv")
        with open(chance_table, "w", newline="") as out:
            make_lake_table.plausible_table(chance_rows, random.Random(2), out)
        lakes = vorande.read_lakes(chance_table)
        one = dask_seconds(lakes, 1)
        four = dask_seconds(lakes, 4)
        print(f"{chance_rows} lakes with the chance (tp=20, 10,000 draws) on a LocalCluster:")
        print(f"  1 worker {one:.1f} s, 4 workers {four:.1f} s: {one / four:.2f} times")


def screen_on_one_processor(folder, rows, runs, vorande_run, environment):
    """The first measurement: screen against vorande-run on one processor."""
    table = os.path.join(folder, "plausible.csv")
    with open(table, "w", newline="") as out:
        make_lake_table.plausible_table(rows, random.Random(1), out)
    command, package = [], []
    for _ in range(runs):
        command.append(command_cpu(vorande_run, table))
        package.append(python_run(environment, SCREEN, table))
    bare = python_run(environment, BARE)[0]
    cpu, count, size, strings, peak = min(package)
    print(f"{rows} lakes, one processor, least of {runs}:")
    print(f"  vorande-run --csv --values: {1e6 * min(command) / rows:.2f} us of CPU per lake")
    print(f"  vorande.screen:             {1e6 * cpu / count:.2f} us of CPU per lake "
          f"({cpu / min(command):.2f} times)")
    print(f"  peak memory {peak / 2**20:.0f} MB: the frame's arrays {size / 2**20:.0f} MB and its strings "
          f"{strings / 2**20:.0f} MB, the interpreter with pandas {bare / 2**20:.0f} MB, the rest "
          f"{(peak - size - strings - bare) / 2**20:.0f} MB")


if __name__ == "__main__":
    main()
