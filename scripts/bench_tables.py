#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Writes the benchmarks' tables into a document, between its bench markers.

scripts/bench.sh runs each benchmark with Google Benchmark's JSON output
(NAME.json) and keeps what it printed (NAME.txt) in one folder. Each
section of the document between "<!-- bench:SECTION -->" and
"<!-- /bench -->" is replaced by a line saying when, where and at which
commit the figures were made, and the section's table:

  query      the speed table that query_bench prints from its own runs
  load-sort  load_sort_bench's times, and the growth of its per-field
             benchmarks from the smallest size to the largest
  cli        cli_bench's times and ratios, from its counters
  window     the ratio tables that window_bench prints

The text around the markers is left as it is.

  scripts/bench_tables.py RESULTS DOCUMENT COMMIT [NOTE]
"""

import json
import os
import re
import sys
from pathlib import Path

MARKED = re.compile(r"(<!-- bench:(?P<name>[a-z-]+) -->\n).*?(<!-- /bench -->)", re.S)

UNIT_SCALE = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
UNIT_TEXT = {"ns": "ns", "us": "µs", "ms": "ms", "s": "s"}


def load(results, bench):
    with open(results / f"{bench}.json", encoding="utf-8") as f:
        return json.load(f)


def printed_tables(results, bench):
    """The Markdown tables that a benchmark printed after its runs."""
    lines = (results / f"{bench}.txt").read_text(encoding="utf-8").splitlines()
    blocks, block = [], []
    for line in lines:
        if line.startswith("|"):
            block.append(line)
        elif block:
            blocks.append("\n".join(block))
            block = []
    if block:
        blocks.append("\n".join(block))
    if not blocks:
        sys.exit(f"bench_tables: {bench} printed no table")
    return "\n\n".join(blocks)


def runs(data):
    """The benchmark's runs (no aggregates or complexity fits), by name."""
    return [r for r in data["benchmarks"] if r.get("run_type", "iteration") == "iteration"]


def failed(run):
    return run.get("error_occurred", False)


def number(value):
    """value with three significant digits, or as a whole number from 100 up."""
    return f"{value:,.0f}" if value >= 100 else f"{value:.3g}"


def time_text(run):
    unit = run.get("time_unit", "ns")
    return f"{number(run['cpu_time'])} {UNIT_TEXT[unit]}"


def micros(run):
    return run["cpu_time"] * UNIT_SCALE[run.get("time_unit", "ns")]


def load_sort_table(data):
    rows = ["| Benchmark | CPU time | Ratio |", "|---|---|---|"]
    sized = {}
    for run in runs(data):
        name = run["name"]
        if failed(run):
            rows.append(f"| {name} | failed: {run.get('error_message', '')} | |")
            continue
        rows.append(f"| {name} | {time_text(run)} | |")
        family, _, size = name.rpartition("/")
        if size.isdigit():
            sized.setdefault(family, []).append((int(size), run))
    for family, sizes in sized.items():
        sizes.sort(key=lambda pair: pair[0])
        (small, first), (large, last) = sizes[0], sizes[-1]
        growth = micros(last) / micros(first)
        rows.append(f"| {family}: {large:,} fields against {small:,} | {time_text(last)} against "
                    f"{time_text(first)} | {growth:.1f}× the time for {large // small}× the fields (linear) |")
    return "\n".join(rows)


def cli_table(data):
    rows = ["| Benchmark | Measured | Against | Ratio |", "|---|---|---|---|"]
    for run in runs(data):
        name = run["name"].split("/")[0]
        if failed(run):
            rows.append(f"| {name} | failed: {run.get('error_message', '')} | | |")
            continue
        times = [(key[:-3], run[key]) for key in run if key.endswith("_ms")]
        if len(times) != 2 or "ratio" not in run:
            sys.exit(f"bench_tables: cli_bench's {name} has no pair of times and a ratio")
        # The ratio is one time over the other: the measured one is its numerator.
        (first, a), (second, b) = times
        measured, against = ((first, a), (second, b)) if abs(a / b - run["ratio"]) <= abs(b / a - run["ratio"]) \
            else ((second, b), (first, a))
        rows.append(f"| {name} | {measured[0]} {measured[1]:.1f} ms | {against[0]} {against[1]:.1f} ms | "
                    f"{run['ratio']:.2f} |")
    return "\n".join(rows)


def cpu_model():
    try:
        for line in Path("/proc/cpuinfo").read_text().splitlines():
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown processor"


def processors():
    """The logical processors this process may run on, as nproc counts them."""
    return len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count()


def stamp(data, commit, note):
    date = data["context"]["date"][:10]
    load_average = Path("/proc/loadavg").read_text().split()[0] if Path("/proc/loadavg").exists() else "?"
    text = (f"Made by `scripts/bench.sh` on {date} at commit `{commit}`: {cpu_model()}, "
            f"{processors()} logical processors, load average {load_average} when the tables were written")
    return text + (f"; {note}." if note else ".")


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    results, document, commit = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
    note = sys.argv[4] if len(sys.argv) == 5 else ""
    for needed in [document] + [results / f"{b}.{e}" for b in ("query_bench", "window_bench") for e in ("json", "txt")] \
            + [results / f"{b}.json" for b in ("load_sort_bench", "cli_bench")]:
        if not needed.is_file():
            sys.exit(f"bench_tables: no {needed}")
    datasets = {bench: load(results, bench) for bench in ("query_bench", "load_sort_bench", "cli_bench", "window_bench")}
    tables = {
        "query": ("query_bench", printed_tables(results, "query_bench")),
        "load-sort": ("load_sort_bench", load_sort_table(datasets["load_sort_bench"])),
        "cli": ("cli_bench", cli_table(datasets["cli_bench"])),
        "window": ("window_bench", printed_tables(results, "window_bench")),
    }
    text = document.read_text(encoding="utf-8")
    seen = set()

    def replace(match):
        name = match.group("name")
        if name not in tables:
            sys.exit(f"bench_tables: {document} has a section {name!r} that no benchmark fills")
        seen.add(name)
        bench, table = tables[name]
        return f"{match.group(1)}{stamp(datasets[bench], commit, note)}\n\n{table}\n{match.group(3)}"

    text = MARKED.sub(replace, text)
    missing = set(tables) - seen
    if missing:
        sys.exit(f"bench_tables: {document} lacks the sections {', '.join(sorted(missing))}")
    document.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
