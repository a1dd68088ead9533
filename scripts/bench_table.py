"""Prints the results of the benchmark programs (Google Benchmark JSON files) as one table.

A row is what one benchmark measures. Benchmarks that measure the same thing in different
ways, ours and a library's or a floor to compare with, carry the same label
(state.SetLabel); they share a row, the first figure first and each peer beside it with the
ratio to it. A benchmark's figures are its counters when it has any, else its time per
iteration; a repeated benchmark gives its median.
"""
import json
import re
import sys

STANDARD = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "aggregate_name",
    "aggregate_unit", "label", "error_occurred", "error_message", "skipped", "skip_message",
    "bytes_per_second", "items_per_second",
}


UNITS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}


def number(value):
    return f"{value:.3g}" if abs(value) < 1000 else f"{value:,.0f}".replace(",", " ")


def shown(name):
    """A benchmark's name without the run options Google Benchmark appends."""
    return re.sub(r"/(repeats|iterations|min_time|manual_time|real_time|threads)[^/]*", "", name)


def time(run):
    value = run["real_time"] * UNITS[run["time_unit"]]
    for unit, scale in reversed(UNITS.items()):
        if value >= scale or unit == "ns":
            return value, f"{number(value / scale)} {unit}", "time"


def figures(run):
    """The figures to show, each as (value, text, what it counts); peers are compared by the first."""
    counters = [(v, f"{number(v)} {k}", k) for k, v in run.items() if k not in STANDARD and isinstance(v, (int, float))]
    return counters or [time(run)]


def text(run):
    return ", ".join(t for _, t, _ in figures(run))


def runs(path):
    try:
        with open(path) as file:
            results = json.load(file)["benchmarks"]
    except (OSError, ValueError, KeyError):
        return
    medians = {r["run_name"] for r in results if r.get("aggregate_name") == "median"}
    for run in results:
        if run["run_name"] in medians and run.get("aggregate_name") != "median":
            continue
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        yield run


def main(paths):
    rows = {}  # what is measured -> [(program, benchmark, run)]
    for path in paths:
        program = path.rsplit("/", 1)[-1].removesuffix(".json")
        for run in runs(path):
            what = run.get("label") or shown(run["run_name"])
            rows.setdefault(what, []).append((program, run))
    print("| what | figure | peers in the same run | program |")
    print("|---|---|---|---|")
    for what, entries in rows.items():
        program, first = entries[0]
        if first.get("error_occurred") or first.get("skipped"):
            print(f"| {what} | not measured: {first.get('error_message') or first.get('skip_message', '')} | | {program} |")
            continue
        base = figures(first)
        peers = []
        for _, peer in entries[1:]:
            if peer.get("error_occurred") or peer.get("skipped"):
                peers.append(f"{shown(peer['run_name'])}: not measured")
                continue
            own = figures(peer)
            ratio = ""
            if base and own and base[0][0] and base[0][2] == own[0][2]:
                ratio = f" ({own[0][0] / base[0][0]:.2g} ×)"
            peers.append(f"{shown(peer['run_name'])}: {text(peer)}{ratio}")
        mine = text(first)
        if len(entries) > 1:
            mine = f"{shown(first['run_name'])}: {mine}"
        print(f"| {what} | {mine} | {'; '.join(peers)} | {program} |")


if __name__ == "__main__":
    main(sys.argv[1:])
