#!/usr/bin/env bash
# Times the expression evaluator beside muparser and compiled C++, then runs
# the benchmark workloads in our number type and in its peers (raw GMP
# calls, Python 3's decimal and int, GNU bc), checks that all result texts
# agree and prints one table of medians and ratios; then prints the accuracy
# report of the statistics and the least-squares fit, and times the main
# window's display on long numbers (display_bench) and the tool windows'
# array panels on a million elements (entry_lists_bench). `make bench` runs it.
# Expect a few minutes: bc alone needs about half a minute for the radix
# conversions.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v bc >/dev/null; then scripts/install-deps.sh bc; fi
if ! command -v python3 >/dev/null; then scripts/install-deps.sh python3; fi

cmake --preset default >/dev/null
cmake --build --preset default -j2 --target unl_num_bench gmp_peer_bench expression_parse_bench \
  statistics_accuracy_bench display_bench entry_lists_bench

# The expression evaluator beside muparser and compiled C++.
python3 bench/expression_table.py build/default/bench/expression_parse_bench
echo

python3 bench/compare.py build/default/bench/unl_num_bench \
  build/default/bench/gmp_peer_bench build/default/bench/compare

# Its own table: the digits the statistics and the least-squares fit reach
# against exact references, and their timings.
build/default/bench/statistics_accuracy_bench

# The main window's display on the same long numbers, in its own table.
QT_QPA_PLATFORM=offscreen build/default/bench/display_bench

# The array panels of the tool windows on a million elements, in their own table.
QT_QPA_PLATFORM=offscreen build/default/bench/entry_lists_bench
