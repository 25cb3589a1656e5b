#!/bin/sh
# Writes the game's mix of a level start, a run at speed, a braking stop, a win, a crash, the
# menu and the boarding scene as WAV files under build/sound/, with a spectrogram (sox) and the
# loudness of each: the sound capture test plays them through OpenAL's loopback device and
# judges them too.
# Usage: tools/sound-check.sh [build folder]
set -eu
build=${1:-build}
out="$build/sound"
mkdir -p "$out"
cmake --build "$build" --target app_tests
SOUND_WAV_DIR="$out" "$build/app_tests" --gtest_filter='SoundCapture.*'
command -v sox >/dev/null || { echo "sox is not installed: no spectrograms"; exit 0; }
for wav in "$out"/*.wav; do
    name=$(basename "$wav" .wav)
    sox "$wav" -n remix - spectrogram -x 1200 -y 513 -z 90 -t "$name" -o "$out/$name.png"
    rms=$(sox "$wav" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
    pk=$(sox "$wav" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
    echo "$name: RMS $rms dBFS, peak $pk dBFS, spectrogram $out/$name.png"
done
