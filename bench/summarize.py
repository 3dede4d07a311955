#!/usr/bin/env python3
"""Turns the benchmark's JSON output into the tables of bench/README.md."""
import json
import sys
from collections import defaultdict

data = json.load(open(sys.argv[1]))
stats = defaultdict(dict)  # (path, size, keystroke) -> {aggregate: benchmark}
for b in data["benchmarks"]:
    if b.get("run_type") != "aggregate":
        continue
    parts = b["run_name"].split("/")
    key = tuple(parts[:3]) if parts[0] != "V" else ("V", parts[1], "")
    stats[key][b["aggregate_name"]] = b

def cell(path, size, keystroke):
    s = stats.get((path, size, keystroke))
    if not s:
        return "-", None
    p50, p95 = s["p50"]["real_time"], s["p95"]["real_time"]
    return f"{p50:.1f} / {p95:.1f} ({s['p50']['ns_per_entry']:.0f} ns)", p50

sizes = sorted({k[1] for k in stats if k[0] != "V"}, key=int)
keystrokes = ["du", "dup", "dupo", "dupon", "backspace", "jean", "e"]
print("| entries | keystroke | rows | F0 | F1 | A | find | A/F0 | A/F1 | peak / growth MiB (A) |")
print("|---|---|---|---|---|---|---|---|---|---|")
for size in sizes:
    for k in keystrokes:
        cells = {p: cell(p, size, k) for p in ("F0", "F1", "A", "find")}
        a = stats[("A", size, k)]["max"]
        ratio = lambda base: f"{cells['A'][1] / cells[base][1]:.2f}" if cells[base][1] else "-"
        print(f"| {int(size):,} | {k} | {int(a['rows'])} | {cells['F0'][0]} | {cells['F1'][0]} | "
              f"{cells['A'][0]} | {cells['find'][0]} | {ratio('F0')} | {ratio('F1')} | "
              f"{a['peak_MiB']:.0f} / {a['growth_MiB']:.1f} |")
print()
print("| rows | V p50 / p95 ms | ns per row (p50) |")
print("|---|---|---|")
for rows in ("1000", "10000", "200000"):
    s = stats.get(("V", rows, ""))
    if s:
        print(f"| {int(rows):,} | {s['p50']['real_time']:.2f} / {s['p95']['real_time']:.2f} | "
              f"{s['p50']['ns_per_entry']:.0f} |")
