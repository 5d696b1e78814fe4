#!/usr/bin/env python3
"""Times commands in interleaved rounds: in every round each command runs once, in turn,
so that a change of the machine's load falls on all of them alike.

  interleave.py --runs N [--warmup W] [--json OUT] NAME=COMMAND [NAME=COMMAND ...]

A COMMAND may start with "PREPARE ;; " : the part before ";;" runs (untimed) before every
timing of that command. Each command runs through bash. Reported per command: the median
wall time, the median CPU time (user + system of the command and all its children, which a
loaded machine distorts far less than wall time) and the median bytes the command dirtied
in the page cache (what it wrote, from the kernel's write accounting), with the load
average before and after the rounds.
"""
import argparse
import json
import os
import resource
import statistics
import subprocess
import sys
import time


def run_once(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    rc = subprocess.run(["bash", "-c", command]).returncode
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if rc != 0:
        sys.exit(f"interleave: command failed ({rc}): {command}")
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    written = (after.ru_oublock - before.ru_oublock) * 512
    return wall, cpu, written


def load():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--warmup", type=int, default=1)
    ap.add_argument("--json")
    ap.add_argument("commands", nargs="+")
    a = ap.parse_args()
    tools = []
    for c in a.commands:
        name, _, command = c.partition("=")
        prepare, sep, timed = command.partition(";;")
        if not sep:
            prepare, timed = "", command
        tools.append((name, prepare.strip(), timed.strip()))
    samples = {name: [] for name, _, _ in tools}
    load_before = load()
    for r in range(a.warmup + a.runs):
        for name, prepare, timed in tools:
            if prepare:
                subprocess.run(["bash", "-c", prepare], check=True)
            result = run_once(timed)
            if r >= a.warmup:
                samples[name].append(result)
    load_after = load()
    out = {"load_before": load_before, "load_after": load_after, "runs": a.runs, "results": {}}
    for name, _, _ in tools:
        s = samples[name]
        out["results"][name] = {
            "wall": statistics.median(x[0] for x in s),
            "cpu": statistics.median(x[1] for x in s),
            "written": statistics.median(x[2] for x in s),
            "walls": [x[0] for x in s],
        }
    if a.json:
        with open(a.json, "w") as f:
            json.dump(out, f, indent=1)
    print(f"medians of {a.runs} interleaved rounds; load average before {load_before}, after {load_after}")
    print(f"{'':14s} {'wall s':>8s} {'cpu s':>8s} {'written MB':>11s}")
    for name, _, _ in tools:
        r = out["results"][name]
        print(f"{name:14s} {r['wall']:8.3f} {r['cpu']:8.3f} {r['written'] / 1e6:11.1f}")


if __name__ == "__main__":
    main()
