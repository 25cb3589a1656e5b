#!/usr/bin/env bash
# Takes screenshots of the game: starts train-game under a virtual X display (Xvfb) with
# software OpenGL (Mesa llvmpipe), plays it through a screenshot script (consent, menu, garage,
# a level list, boarding, driving, the win panel, the pause panel) and writes one PNG per step
# into the output folder. The game starts from fresh prefs in a temporary data folder each run,
# so the first-launch screens appear. It also logs the frame rate and draw calls of the menu
# and of a level. Exits non-zero when the game fails or a picture is missing.
#
# With --levels it instead drives every level with the autopilot (or only the scenes named in
# LEVELS, such as LEVELS="CityLevel1 HillLevel4") and takes three pictures of each: at its
# start, mid-run (MID seconds after the train sets off, 40 by default) and at the platform once
# the win panel shows, named like CityLevel1-start.png, into the output folder's levels/.
#
# Usage: tools/screenshots.sh [--levels] [path/to/train-game] [output folder] [window WxH, 1280x720]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
levels=0
if [ "${1:-}" = "--levels" ]; then levels=1; shift; fi
game="${1:-$here/build/train-game}"
out="${2:-$here/build/screenshots}"
size="${3:-1280x720}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

if ! command -v xvfb-run >/dev/null; then
  echo "screenshots: xvfb-run is not installed (package xvfb)" >&2
  exit 77
fi
[ -x "$game" ] || { echo "screenshots: $game is not built" >&2; exit 1; }

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
script="$data/screenshots.script"
if [ "$levels" = 1 ]; then
  out="$out/levels"
  mkdir -p "$out"
  scenes="${LEVELS:-$(for mode in City Hill; do for i in $(seq 1 10); do echo "$mode""Level$i"; done; done)}"
  first="$(set -- $scenes; echo "$1")"
  shots=()
  {
    echo "closead 6"
    echo "press AcceptButton"
    echo "closead 2"
    echo "autopilot"
    for scene in $scenes; do
      echo "load $scene"
      echo "waitfor HUD 30"
      echo "wait 2"
      echo "shot $out/$scene-start.png"
      # The objective and, on the first level driven, the tutorial's three cards are read away.
      echo "press ObjectivePanel/ObjectiveOkButton"
      [ "$scene" = "$first" ] && for _ in 1 2 3; do echo "press TutorialPanel/TutorialNextButton"; done
      echo "wait ${MID:-40}"
      echo "shot $out/$scene-mid.png"
      echo "waitfor WinPanel 600"
      echo "wait 1.5"
      echo "shot $out/$scene-platform.png"
      shots+=("$scene-start" "$scene-mid" "$scene-platform")
    done
    echo "quit"
  } >"$script"
else
cat >"$script" <<SCRIPT
# The app-open ad comes up over the consent question; a player closes it first.
closead 6
shot $out/01-consent.png
press AcceptButton
closead 2
waitfor DailyCalendar 6
wait 1
shot $out/02-rewards.png
press DailyCalendar/CloseButton
wait 0.5
shot $out/03-tutorial.png
press Tutorial/SkipButton
wait 1
shot $out/04-menu.png
measure 3 menu
press StartPanel/PlayButton
wait 1
shot $out/05-garage.png
press GaragePanel/NextButton
wait 1
shot $out/06-modes.png
press ModePanel/CityButton
wait 1
shot $out/07-levels.png
press CityLevelsPanel/Level0
waitfor BoardingCanvas 8
wait 3
shot $out/08-boarding.png
# Boarding ends in an interstitial before the level starts.
closead 30
waitfor HUD 30
wait 2
shot $out/09-level-start.png
press ObjectivePanel/ObjectiveOkButton
key W 4
shot $out/10-driving.png
measure 3 level
# Pausing shows an interstitial over the pause panel.
press PauseButton
closead 8
wait 0.5
shot $out/11-pause.png
press ResumeButton
autopilot
waitfor WinPanel 180
wait 1.5
shot $out/12-win.png
quit
SCRIPT
shots=(01-consent 02-rewards 03-tutorial 04-menu 05-garage 06-modes 07-levels 08-boarding 09-level-start 10-driving
       11-pause 12-win)
fi
for shot in "${shots[@]}"; do rm -f "$out/$shot.png"; done
# GAME_PRELOAD: libraries to preload into the game alone (the sanitizer build sets it).
XDG_DATA_HOME="$data" LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_LOGLEVEL=0 \
  xvfb-run -a -s "-screen 0 ${size}x24" env ${GAME_PRELOAD:+"LD_PRELOAD=$GAME_PRELOAD"} "$game" \
  --size "$size" --script "$script" 2>"$data/log.txt" || {
  cat "$data/log.txt" >&2
  echo "screenshots: the game failed" >&2
  exit 1
}
grep -E '^(Screenshot|Measure|Script)' "$data/log.txt" || true
missing=0
for shot in "${shots[@]}"; do
  [ -s "$out/$shot.png" ] || { echo "screenshots: $shot.png was not written" >&2; missing=1; }
done
exit $missing
