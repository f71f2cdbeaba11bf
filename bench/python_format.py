#!/usr/bin/env python3
"""Speed of the Python package against CPython's own formatting, in one run
on the same values: numlet.format_many over 10^6 doubles at two decimals
against [f"{v:.2f}" for v in values], and numlet.format per value against
the f-string per value. Prints both ratios (numlet time / f-string time;
targets: at most 0.5 and at most 2.5).

    NUMLET_LIBRARY=build/libnumlet.so.0 PYTHONPATH=python python3 bench/python_format.py
    (or, after pip install ., the venv's python3 bench/python_format.py)
"""

import argparse
import random
import time

import numlet


def best(functions, repeat):
    """The fastest of `repeat` runs of each function, in seconds of this
    thread's processor time (which other processes on a shared machine
    disturb less than the wall clock). The functions take turns, so that
    each sees the machine as the others do."""
    times = [float("inf")] * len(functions)
    for _ in range(repeat):
        for i, function in enumerate(functions):
            start = time.thread_time()
            function()
            times[i] = min(times[i], time.thread_time() - start)
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--count", type=int, default=10 ** 6)
    parser.add_argument("--repeat", type=int, default=9)
    parser.add_argument("--seed", type=int, default=20261225)
    args = parser.parse_args()

    rng = random.Random(args.seed)
    values = [rng.uniform(-1e6, 1e6) for _ in range(args.count)]
    fmt = numlet.format
    assert numlet.format_many(values[:1000]) == [fmt(v) for v in values[:1000]]

    fstring, many, single = best([lambda: [f"{v:.2f}" for v in values],
                                  lambda: numlet.format_many(values, precision=2),
                                  lambda: [fmt(v, precision=2) for v in values]], args.repeat)

    per = 1e9 / args.count
    print(f"{args.count} values at two decimals, best of {args.repeat}, seed {args.seed}")
    print(f"  f-string list          {fstring * per:7.1f} ns per value")
    print(f"  numlet.format_many     {many * per:7.1f} ns per value")
    print(f"  numlet.format          {single * per:7.1f} ns per value")
    print(f"format_many / f-string: {many / fstring:.2f} (target <= 0.5)")
    print(f"format / f-string:      {single / fstring:.2f} (target <= 2.5)")


if __name__ == "__main__":
    main()
