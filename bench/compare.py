#!/usr/bin/env python3
"""Two builds' benchmarks side by side: each program run in turns, before and after, each round
in the other order (a load that comes and goes falls on both), each benchmark's median real time
per build.

  bench/compare.py BEFORE_BUILD AFTER_BUILD [--rounds N] [--repetitions N] [PROGRAM ...]

BEFORE_BUILD and AFTER_BUILD are optimised build folders (scripts/build's build/, e.g. of a
worktree at an older commit) holding bench/tavrik_bench_<name>. Without PROGRAMs, every program
both builds hold. Prints a Markdown table: benchmark, before, after, after/before; a program only
one build holds is named below it.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
from pathlib import Path

PREFIX = "tavrik_bench_"


def programs(build: Path) -> set[str]:
    folder = build / "bench"
    if not folder.is_dir():
        return set()
    return {p.name[len(PREFIX):] for p in folder.iterdir()
            if p.name.startswith(PREFIX) and os.access(p, os.X_OK) and p.is_file()}


def run(build: Path, name: str, repetitions: int) -> dict[str, list[float]]:
    """Each benchmark's real times (in milliseconds) of one run of the program."""
    env = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
    out = subprocess.run(
        [str(build / "bench" / (PREFIX + name)), "--benchmark_format=json",
         f"--benchmark_repetitions={repetitions}"],
        env=env, capture_output=True, text=True, check=True).stdout
    # A program may print lines of its own before the report.
    report = json.loads(out[out.index("{"):])
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    times: dict[str, list[float]] = {}
    medians: dict[str, list[float]] = {}
    for bench in report["benchmarks"]:
        ms = bench["real_time"] * scale[bench.get("time_unit", "ns")]
        if bench.get("run_type") != "aggregate":
            times.setdefault(bench["run_name"], []).append(ms)
        elif bench.get("aggregate_name") == "median":
            medians.setdefault(bench["run_name"], []).append(ms)
    # A benchmark that reports only its aggregates (its own repetitions) gives its median.
    for name, values in medians.items():
        times.setdefault(name, values)
    return times


def shown(ms: float) -> str:
    return f"{ms:.3g} ms" if ms >= 0.1 else f"{ms * 1000:.3g} µs"


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("before", type=Path)
    parser.add_argument("after", type=Path)
    parser.add_argument("names", nargs="*")
    parser.add_argument("--rounds", type=int, default=2)
    parser.add_argument("--repetitions", type=int, default=3)
    args = parser.parse_args()

    both = programs(args.before) & programs(args.after)
    names = args.names or sorted(both)
    missing = [n for n in names if n not in both]
    if args.names and missing:
        print("not in both builds: " + ", ".join(missing), file=sys.stderr)
        return 2
    print("| benchmark | before | after | after/before |\n|---|---|---|---|")
    for name in names:
        samples: dict[str, tuple[list[float], list[float]]] = {}
        for round_ in range(args.rounds):
            # Before first on even rounds, after first on odd ones.
            order = (0, 1) if round_ % 2 == 0 else (1, 0)
            for side in order:
                build = (args.before, args.after)[side]
                for bench, times in run(build, name, args.repetitions).items():
                    samples.setdefault(bench, ([], []))[side].extend(times)
        for bench, (before, after) in samples.items():
            if not before or not after:
                print(f"| {bench} | {'—' if not before else shown(statistics.median(before))} | "
                      f"{'—' if not after else shown(statistics.median(after))} | |")
                continue
            b, a = statistics.median(before), statistics.median(after)
            print(f"| {bench} | {shown(b)} | {shown(a)} | {a / b:.2f} |", flush=True)
    only = sorted((programs(args.before) ^ programs(args.after)) - set(names))
    if not args.names and only:
        print("\nIn one build only: " + ", ".join(only))
    return 0


if __name__ == "__main__":
    sys.exit(main())
