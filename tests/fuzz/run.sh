#!/usr/bin/env bash
# Runs one fuzz harness a fixed number of times from its seeds, as a test: a fresh working
# corpus each time, the seed files copied into it, a fixed random seed.
# Usage: run.sh HARNESS RUNS WORKDIR SEEDFILE...
set -euo pipefail
harness="$1"
runs="$2"
work="$3"
shift 3
rm -rf "$work"
mkdir -p "$work/corpus" "$work/crashes"
for seed in "$@"; do
    cp "$seed" "$work/corpus/$(basename "$(dirname "$seed")")-$(basename "$seed")"
done
exec "$harness" -runs="$runs" -seed=1 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$work/crashes/" "$work/corpus"
