#!/usr/bin/env bash
# Measures the frame rate and draw calls of every level: starts train-game under a virtual X
# display with software OpenGL (Mesa llvmpipe) at the given window size, loads each City and
# Hill level in turn, drives off the start and measures a few seconds of play with the
# screenshot script's measure command, taking a picture of each level as it goes. Prints one
# "Measure" line per level. Software GL draws on every core, so run it on a quiet machine.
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
      echo "measure 3 ${mode}Level$i"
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
