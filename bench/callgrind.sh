#!/usr/bin/env bash
# Instructions per measured step of one benchmark, under callgrind:
#   bench/callgrind.sh game HeaviestLevelFrame
# runs build/bench_game with that filter, counts only inside bench::measured (see
# bench/measured.h) and prints the instructions per call. Needs valgrind and an optimised build.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v valgrind >/dev/null; then
    echo "bench/callgrind.sh needs valgrind (Debian: apt-get install valgrind)" >&2
    exit 1
fi
bench="$1"
filter="${2:-.}"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" --collect-atstart=no \
    --toggle-collect='*bench::measured<*' \
    "build/bench_$bench" --benchmark_filter="$filter" --benchmark_min_time=0.05 >/dev/null 2>&1
# The file's totals are the collected instructions; each call into bench::measured is a
# "calls=N" line right under the "cfn=" line naming it. Names are compressed: "(id) name" the
# first time, "(id)" after that, one table for fn= and cfn=.
awk '
    /^(totals|summary):/ { if (!total) total = $2 }
    /^c?fn=/ {
        line = $0; sub(/^c?fn=/, "", line)
        id = line; sub(/ .*/, "", id)
        if (line ~ / /) { name = line; sub(/^[^ ]* /, "", name); names[id] = name }
        into = ($0 ~ /^cfn=/) && (names[id] ~ /bench::measured</)
        next
    }
    /^calls=/ { if (into) { split($0, c, "[= ]"); calls += c[2] } into = 0; next }
    END {
        if (!calls) { print "no calls of bench::measured were counted" > "/dev/stderr"; exit 1 }
        printf "%s %s: %.0f instructions per step (%d steps)\n", bench, filter, total / calls, calls
    }' bench="$bench" filter="$filter" "$out"
