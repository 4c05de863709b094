#!/bin/bash
# The cost of a simulated frame under node (the web build) against the native build: the wall
# time of a 120 s autoplayed raid less that of a 0.1 s run of the same command (start-up and
# content loading), over 7200 frames; the median of several runs each.
#
#   bench/web_frame_cost.sh [NATIVE_BUILD [WEB_BUILD [RUNS]]]
#   (defaults build/release build/web 5; run from the repository root after building both)
set -euo pipefail
native=${1:-build/release}/harvest-keep
web=${2:-build/web}/harvest-keep-node.js
runs=${3:-5}
[ -x "$native" ] || { echo "no $native: cmake --preset release && cmake --build --preset release" >&2; exit 2; }
[ -f "$web" ] || { echo "no $web: cmake --preset web && cmake --build --preset web" >&2; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Seconds of wall time of one run, from a fresh data folder.
wall() {
  local seconds=$1
  shift
  rm -rf "$scratch/data"
  mkdir "$scratch/data"
  local start end
  start=$(date +%s.%N)
  "$@" --headless --scene "Level 5" --autoplay --seed 5 --seconds "$seconds" --data-dir "$scratch/data" >/dev/null 2>&1
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }' 
}

# Median microseconds per frame of one build.
per_frame() {
  local samples=()
  for ((i = 0; i < runs; i++)); do
    local long short
    long=$(wall 120 "$@")
    short=$(wall 0.1 "$@")
    samples+=("$(awk -v l="$long" -v s="$short" 'BEGIN { printf "%.3f", (l - s) * 1000000 / 7200 }')")
  done
  printf '%s\n' "${samples[@]}" | sort -g | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] }'
}

n=$(per_frame "$native")
w=$(per_frame node "$web")
echo "native: $n us per frame; node: $w us per frame; ratio $(awk -v w="$w" -v n="$n" 'BEGIN { printf "%.2f", w / n }') (median of $runs runs each)"
