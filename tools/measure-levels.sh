#!/usr/bin/env bash
# Measures the frame rate and draw calls of every level: starts train-game under a virtual X
# display with software OpenGL (Mesa llvmpipe) at the given window size, loads each City and
# Hill level in turn, drives off the start and measures a few seconds of play with the
# screenshot script's measure command, taking a picture of each level as it goes. Right before
# each level it measures a bare clear-and-swap of the same window (measure-bare), so that each
# level's frame is judged against the floor of the same size under the same load. Prints the
# "Measure" lines, then a table: each level's frame time, the floor's, their ratio and the world
# quality the frame settled at. With PASSES=1 in the environment each level's measure also times
# its passes (the GL finished between passes, so those frames run slower than in play). With
# QUALITY=N the world's quality is held at step N of its ladder (0 the best; 2 is 80 % with
# multisampling) instead of following the frame rate, so that one step is measured on every
# level. Software GL draws on every core, so its frame times follow the host's load; the
# processor time a frame takes (every thread of the game's, the driver's too) moves far less,
# and the table gives its ratio to the bare frame's as well.
#
# Usage: tools/measure-levels.sh [path/to/train-game] [WxH] [output folder]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$here/build/train-game}"
size="${2:-1920x1080}"
out="${3:-$here/build/screenshots/levels}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
command -v xvfb-run >/dev/null || { echo "measure-levels: xvfb-run is not installed (package xvfb)" >&2; exit 77; }
[ -x "$game" ] || { echo "measure-levels: $game is not built" >&2; exit 1; }

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
script="$data/levels.script"
{
  [ -n "${QUALITY:-}" ] && echo "quality $QUALITY"
  echo "closead 6"
  echo "press AcceptButton"
  echo "closead 2"
  # The first level built is slow to settle (shaders, caches); let one settle before measuring.
  # It is not the first one measured: a load of the scene already shown would find its HUD
  # before the new one is built.
  echo "load HillLevel10"
  echo "waitfor HUD 30"
  echo "wait 3"
  for mode in City Hill; do
    for i in $(seq 1 10); do
      echo "load ${mode}Level$i"
      echo "waitfor HUD 30"
      echo "wait 2"
      echo "press ObjectivePanel/ObjectiveOkButton"
      echo "key W 3"
      echo "shot $out/${mode}Level$i-$size.png"
      echo "measure-bare 1.5"
      echo "measure 3 ${mode}Level$i${PASSES:+ passes}"
    done
  done
  echo "quit"
} >"$script"
XDG_DATA_HOME="$data" LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_LOGLEVEL=0 \
  xvfb-run -a -s "-screen 0 ${size}x24" "$game" --size "$size" --script "$script" 2>"$data/log.txt" || {
  cat "$data/log.txt" >&2
  echo "measure-levels: the game failed" >&2
  exit 1
}
grep -E "^(Measure|Script|Renderer: the world is drawn|Scene .* is not in the build list)" "$data/log.txt" || true
# The table: a level's frame over the bare frame measured just before it, in time and in
# processor time.
awk -v size="$size" '
  /^Renderer: the world is drawn at/ {
    quality = $7 " %"; if ($0 ~ /without multisampling/) quality = quality ", no multisampling"
  }
  /^Measure bare:/ { bare = 1000 / $3; bareCpu = $(NF - 4); next }
  /^Measure [A-Za-z0-9]+: / {
    level = $2; sub(/:$/, "", level); ms = 1000 / $3; cpu = $(NF - 4)
    if (!header++)
      printf "%-13s %9s %9s %7s %9s  %s (%s)\n", "level", "frame ms", "bare ms", "ratio",
        "processor", "world", size
    printf "%-13s %9.2f %9.2f %6.2fx %8.1fx  %s\n", level, ms, bare, ms / bare, cpu / bareCpu,
      quality ? quality : "100 %"
  }' "$data/log.txt"
