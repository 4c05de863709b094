#!/bin/bash
# Frame rate of the game's window under a virtual X server with software OpenGL (Mesa's
# llvmpipe), portrait 720x1280 and landscape 1280x720:
#   lobby  - the lobby scene, seconds 2 to 10 of a run;
#   crowd  - "Level 10" with the waves sent one after the other (content root
#            bench/window/crowd), seconds 28 to 46, while 27 to 43 enemies walk the road
#            among the level's traps.
# A span is measured as the difference of two runs that end at its two ends (loading and the
# first frames cancel out). Printed per span: frames per second, draw calls of the last frame,
# CPU time per drawn frame of the game and the X server together (all rasteriser threads:
# steadier than the frame rate on a shared machine), and the load average before the runs.
#
# usage: bench/window_fps.sh [build dir (build/release)] [cpu list for taskset (all)]
# e.g.   bench/window_fps.sh build/release 0-7
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
cpus=${2:-}
runner="$build/harvest-keep"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
pin=()
if [ -n "$cpus" ]; then pin=(taskset -c "$cpus"); fi

# run SIZE SECONDS ARGS... -> "frames wall_seconds cpu_seconds calls"
run() {
  local size=$1 seconds=$2
  shift 2
  local out t
  TIMEFORMAT='%U %S'
  { t=$( { time "${pin[@]}" xvfb-run -a -s "-screen 0 ${size}x24" "$runner" --data-dir "$data/d" --window "$size" \
      --fps-report --seconds "$seconds" "$@" >"$data/out" 2>&1; } 2>&1 ); } || { cat "$data/out" >&2; exit 1; }
  out=$(grep "harvest-keep: drew" "$data/out")
  echo "$out" | sed -E 's/.*drew ([0-9]+) frames in ([0-9.]+) s.*\(([0-9]+) calls.*/\1 \2/' | tr -d '\n'
  echo " $t" | awk '{printf " %.3f", $1 + $2}'
  echo "$out" | sed -E 's/.*\(([0-9]+) calls in the last frame, ([0-9]+) of them meshes\).*/ \1 \2/'
}

span() {
  local name=$1 size=$2 from=$3 to=$4
  shift 4
  local load a b
  load=$(cut -d' ' -f1-3 /proc/loadavg)
  a=$(run "$size" "$from" "$@")
  b=$(run "$size" "$to" "$@")
  echo "$a $b" | awk -v name="$name" -v size="$size" -v load="$load" '{
    frames = $6 - $1; wall = $7 - $2; cpu = $8 - $3;
    printf "%-6s %-9s %6.1f fps  %3d draw calls (%d meshes)  %6.2f ms CPU per frame  load %s\n",
           name, size, frames / wall, $9, $10, cpu * 1000 / frames, load }'
}

crowd=(--content content --content "$build/generated" --content bench/window/crowd --scene "Level 10")
for size in 720x1280 1280x720; do
  span lobby "$size" 2 10 --scene Lobby
  span crowd "$size" 28 46 "${crowd[@]}"
done
