#!/bin/bash
# Frame rate of the game's window under a virtual X server with software OpenGL (Mesa's
# llvmpipe), in each of the window sizes of SIZES (default: portrait 720x1280 and a phone's
# 1080x1920):
#   lobby  - the lobby scene, a run of 10 s;
#   level5 - "Level 5" as it starts, a run of 15 s;
#   crowd  - "Level 10" with the waves sent one after the other (content root
#            bench/window/crowd), a run of 46 s: the enemies on the road among the level's
#            traps grow from none to about 43 (20 at 20 s, 30 at 30 s, 40 at 40 s).
# Each figure is the average of a whole run. Printed: frames per second, draw calls of the last frame,
# the game's CPU time per drawn frame (all threads, the rasteriser's included: steadier than
# the frame rate on a shared machine) and its main thread's alone (what bounds the rate when
# enough cores are free), and the load average before the runs.
#
# usage: bench/window_fps.sh [build dir (build/release)] [cpu list for taskset (all)] [nice level]
# e.g.   bench/window_fps.sh build/release 0-14 -10   (on a machine busy with other work, a
#        raised priority stands in for a quiet machine; needs the right to raise it)
# Environment: SIZES="720x1280 1080x1920" (window sizes), RENDER_SCALE=75 (the world drawn at
# 75 % of the width and height, as the settings' render scale does; unset: the runner's default),
# SCENES="lobby level5 crowd" (which runs).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
cpus=${2:-}
runner="$build/harvest-keep"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
pin=()
if [ -n "$cpus" ]; then pin=(taskset -c "$cpus"); fi
if [ -n "${3:-}" ]; then pin=(nice -n "$3" "${pin[@]}"); fi

# run SIZE SECONDS ARGS... -> "frames wall_seconds cpu_seconds main_thread_cpu_seconds calls meshes"
# The game's CPU time (all threads, and its main thread alone, which feeds the rasteriser)
# is read from /proc while it runs; the last reading is at most 0.1 s before it ends.
run() {
  local size=$1 seconds=$2
  shift 2
  local dir pid="" all=0 main=0 v out
  dir=$(mktemp -d "$data/run.XXXX")
  "${pin[@]}" xvfb-run -a -s "-screen 0 ${size}x24" "$runner" --data-dir "$dir" --window "$size" \
    --fps-report --seconds "$seconds" "$@" >"$dir/out" 2>&1 &
  local job=$!
  for _ in $(seq 1 600); do
    pid=$(pgrep -n -f -- "--data-dir $dir" | head -1 || true)
    [ -n "$pid" ] && [ "$(cat /proc/"$pid"/comm 2>/dev/null)" = harvest-keep ] && break
    pid=""
    sleep 0.05
  done
  while [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; do
    v=$(awk '{print $14 + $15}' /proc/"$pid"/stat 2>/dev/null || true)
    [ -n "$v" ] && all=$v
    v=$(awk '{print $14 + $15}' /proc/"$pid"/task/"$pid"/stat 2>/dev/null || true)
    [ -n "$v" ] && main=$v
    sleep 0.1
  done
  wait "$job" || { cat "$dir/out" >&2; exit 1; }
  out=$(grep "harvest-keep: drew" "$dir/out") || { cat "$dir/out" >&2; exit 1; }
  echo "$out" | sed -E 's/.*drew ([0-9]+) frames in ([0-9.]+) s.*/\1 \2/' | tr -d '\n'
  echo " $all $main" | awk -v tick="$(getconf CLK_TCK)" '{printf " %.3f %.3f", $1 / tick, $2 / tick}'
  echo "$out" | sed -E 's/.*\(([0-9]+) calls in the last frame, ([0-9]+) of them meshes\).*/ \1 \2/'
}

measure() {
  local name=$1 size=$2 seconds=$3
  shift 3
  local load
  load=$(cut -d' ' -f1-3 /proc/loadavg)
  run "$size" "$seconds" "$@" | awk -v name="$name" -v size="$size" -v load="$load" '{
    printf "%-6s %-9s %6.1f fps  %3d draw calls (%d meshes)  CPU per frame %6.2f ms (main thread %5.2f)  load %s\n",
           name, size, $1 / $2, $5, $6, $3 * 1000 / $1, $4 * 1000 / $1, load }'
}

crowd=(--content content --content "$build/generated" --content bench/window/crowd --scene "Level 10")
scale=()
if [ -n "${RENDER_SCALE:-}" ]; then scale=(--render-scale "$RENDER_SCALE"); fi
scenes=" ${SCENES:-lobby level5 crowd} "
for size in ${SIZES:-720x1280 1080x1920}; do
  if [[ $scenes == *" lobby "* ]]; then measure lobby "$size" 10 --scene Lobby "${scale[@]}"; fi
  if [[ $scenes == *" level5 "* ]]; then measure level5 "$size" 15 --scene "Level 5" "${scale[@]}"; fi
  if [[ $scenes == *" crowd "* ]]; then measure crowd "$size" 46 "${crowd[@]}" "${scale[@]}"; fi
done
