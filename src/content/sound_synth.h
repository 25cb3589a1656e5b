// The game's sounds, synthesised in code (there are no sound files): short effects and two
// loops, as mono floating-point samples in [-1, 1] at kSampleRate. Content turns them into the
// engine's audio clips. Each call makes the same samples every time; the loops (engine hum,
// menu music) end where they begin, so they repeat without a click.
#pragma once

#include <vector>

namespace content::synth {

inline constexpr int kSampleRate = 44100;

std::vector<float> click();      // a UI button: a short soft tick
std::vector<float> coin();       // coins paid: two bright rising notes
std::vector<float> win();        // a level won: a rising major arpeggio
std::vector<float> horn();       // the train's horn: a two-tone chord
std::vector<float> crash();      // a crash: a noise burst with a low thump
std::vector<float> engineHum();  // loop: the engine's low rumble
std::vector<float> menuMusic();  // loop: a light four-chord tune

}  // namespace content::synth
