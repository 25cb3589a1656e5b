// The game's sounds, synthesised in code at start (there are no sound files to ship): short
// effects and loops, as mono floating-point samples in [-1, 1] at kSampleRate (the horn is
// interleaved stereo). Content turns them into the engine's audio clips. Each call makes the
// same samples every time; the loops end where they begin, so they repeat without a click, and
// the one-shot sounds begin and end on silence. The train's own sounds keep their energy
// between about 150 Hz and 1 kHz, where a phone's speaker plays.
#pragma once

#include <span>
#include <vector>

namespace content::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr int kMusicRate = 22050;  // menuMusic()'s rate

std::vector<float> click();      // a UI button: a short soft tick
std::vector<float> coin();       // coins paid: two bright rising notes
std::vector<float> win();        // a level won: a rising major arpeggio
std::vector<float> horn();       // the horn in stereo: a two-tone chord, low tone left, high right
std::vector<float> crash();      // a crash: an impact with a low thump and ringing metal
std::vector<float> lose();       // a level lost: a falling minor line
std::vector<float> doorChime();  // the boarding doors: a two-note ding-dong
std::vector<float> menuMusic();  // loop: a light four-chord tune

// The train.
std::vector<float> electricMotor();  // loop: traction motors' whine (Express, Commuter, Bullet)
std::vector<float> dieselEngine();   // loop: a diesel's twenty firing knocks a second
// Loop: one turn of a steam engine's driving wheels, `seconds` long, with its four exhaust
// beats; played at a pitch that follows the wheels, the beat keeps step with them.
std::vector<float> chuffs(float seconds);
// Loop: the wheels' clicks as they pass one rail joint, `seconds` long, a click at each of the
// times `at` (seconds into the loop); played at a pitch that follows the speed.
std::vector<float> railJoints(float seconds, std::span<const float> at);
std::vector<float> brakeSqueal();  // loop: brake shoes squealing on the treads

// The line.
std::vector<float> crossingBell();  // loop: two strokes a second of the crossing's bell
std::vector<float> passingTrain();  // loop: another train's rumble, for its passing

}  // namespace content::synth
