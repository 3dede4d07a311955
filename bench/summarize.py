#!/usr/bin/env python3
"""Turns the two benchmarks' JSON outputs into the tables of bench/README.md.

usage: summarize.py IN_PROCESS.json BLACK_BOX.json
"""
import json
import statistics
import sys
from collections import defaultdict

KEYSTROKES = ["du", "dup", "dupo", "dupon", "backspace", "jean", "e"]


def quartiles(values):
    values = sorted(v for v in values if v >= 0)
    if not values:
        return None
    if len(values) == 1:
        return values[0], values[0], values[0]
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], q[1], q[2]


def cell(q):
    return "-" if q is None else f"{q[1]:.1f} [{q[0]:.1f}–{q[2]:.1f}]"


def ratio(a, b):
    return "-" if a is None or b is None or b[1] == 0 else f"{a[1] / b[1]:.2f}"


# In-process: google-benchmark aggregates (p25, p50, p75 over the repetitions).
inproc = defaultdict(dict)
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "aggregate":
        inproc[b["run_name"]][b["aggregate_name"]] = b


def inproc_q(name):
    s = inproc.get(name)
    if not s:
        return None
    return s["p25"]["real_time"], s["p50"]["real_time"], s["p75"]["real_time"]


# Black box: one record per run.
records = json.load(open(sys.argv[2]))["records"]
box = defaultdict(list)
for r in records:
    box[(r["kind"], r["label"], r["entries"])].append(r["value"])

sizes = sorted({r["entries"] for r in records if r["entries"]})
print("| entries | keystroke | rows | F0 | F1 lean | A | A/F0 | A/F1 | box F0 | box key | box key/F0 |")
print("|---|---|---|---|---|---|---|---|---|---|---|")
for size in sizes:
    for k in KEYSTROKES:
        suffix = f"/{size}/{k}/iterations:1/manual_time"
        f0, f1, a = (inproc_q(p + suffix) for p in ("F0", "F1", "A"))
        rows = inproc.get("A" + suffix, {}).get("p50", {}).get("rows", 0)
        bf0, bkey = quartiles(box[("F0", "", size)]), quartiles(box[("key", k, size)])
        print(f"| {size:,} | {k} | {int(rows):,} | {cell(f0)} | {cell(f1)} | {cell(a)} | "
              f"{ratio(a, f0)} | {ratio(a, f1)} | {cell(bf0)} | {cell(bkey)} | {ratio(bkey, bf0)} |")

print()
print("| entries | window peak MiB, begins-with keys | window peak MiB, contains keys |")
print("|---|---|---|")
for size in sizes:
    begins, contains = box[("peak_begins", "", size)], box[("peak_contains", "", size)]
    print(f"| {size:,} | {max(begins, default=0):.0f} | {max(contains, default=0):.0f} |")

ours, trivial = quartiles(box[("startup", "Brisolt", 0)]), quartiles(box[("startup", "trivial", 0)])
if ours and trivial:
    print()
    print("| start-up to first paint, ms | Brisolt | trivial Qt Widgets program | ratio |")
    print("|---|---|---|---|")
    print(f"| median [quartiles] | {cell(ours)} | {cell(trivial)} | {ratio(ours, trivial)} |")

idle = [(size, k, inproc_q(f"I/{size}/{k}/iterations:1/manual_time")) for size in sizes
        for k in ("du", "e")]
if any(q for _, _, q in idle):
    print()
    print("| entries | keystroke | longest step of the idle order, ms |")
    print("|---|---|---|")
    for size, k, q in idle:
        if q:
            print(f"| {size:,} | {k} | {cell(q)} |")

views = [(int(n.split("/")[1]), inproc_q(n)) for n in inproc if n.startswith("V/")]
if views:
    print()
    print("| rows | V ms |")
    print("|---|---|")
    for rows, q in sorted(views):
        print(f"| {rows:,} | {cell(q)} |")
