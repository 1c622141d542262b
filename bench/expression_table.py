#!/usr/bin/env python3
"""Times the expression evaluator beside muparser and compiled C++ and prints
one row per expression: nanoseconds per evaluation (median CPU time of the
repetitions) and the ratios ours / muparser and ours / compiled C++.

Called by compare.sh with the path of expression_parse_bench.
"""

import json
import statistics
import subprocess
import sys

ROWS = [
    ("mixed_functions", "3*exp(x)*tan(x)/(8+log(x))"),
    ("quadratic", "x*x+2*x+1"),
    ("sine_sum", "sin(x)+sin(2*x)+…+sin(10*x)"),
    ("exponential_series", "1+x+x*x/2+…+x*x*x*x*x/120"),
]
PEERS = ["ours", "muparser", "compiled"]


def main():
    binary = sys.argv[1]
    output = subprocess.run(
        [binary, "--benchmark_filter=Evaluate/", "--benchmark_format=json",
         "--benchmark_repetitions=5", "--benchmark_min_time=0.2s"],
        check=True, capture_output=True, text=True).stdout
    samples, errors = {}, {}
    for entry in json.loads(output)["benchmarks"]:
        if entry.get("error_occurred"):
            errors[entry["run_name"]] = entry.get("error_message", "error")
            continue
        if entry.get("run_type") != "iteration":
            continue
        scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[entry["time_unit"]]
        samples.setdefault(entry["run_name"], []).append(entry["cpu_time"] * scale)

    def median(name, peer):
        values = samples.get(f"Evaluate/{name}/{peer}")
        return statistics.median(values) if values else None

    print("ns per evaluation (median CPU time); ratio below 1: ours is faster.")
    header = (f"{'expression':<30}{'ours':>9}{'muparser':>10}{'compiled':>10}"
              f"{'ours/muparser':>15}{'ours/compiled':>15}")
    print(header)
    print("-" * len(header))
    slower = []
    for name, text in ROWS:
        ours, peer, compiled = (median(name, p) for p in PEERS)

        def cell(value, width):
            return f"{value:>{width}.1f}" if value is not None else f"{'-':>{width}}"

        def ratio(a, b):
            return f"{a / b:>15.2f}" if a is not None and b is not None else f"{'-':>15}"

        print(f"{text:<30}{cell(ours, 9)}{cell(peer, 10)}{cell(compiled, 10)}"
              f"{ratio(ours, peer)}{ratio(ours, compiled)}")
        if ours is not None and peer is not None and ours >= peer:
            slower.append(name)
    for name, message in sorted(errors.items()):
        print(f"{name}: {message}")
    if not any(median(name, "muparser") for name, _ in ROWS):
        print("muparser is not installed: its column is empty.")
    if slower:
        print("slower than muparser: " + ", ".join(slower))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
