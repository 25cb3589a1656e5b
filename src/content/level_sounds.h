// The level's sounds beyond the HUD's own (voice-over, coins, win): the TrainSounds component
// with its clips, the engine's voice chosen by the train shown (electric for Express, Commuter
// and Bullet, diesel for Freight and Mountain, steam beats for Steam), and the horn's clip. The
// clips are synthesised once per run of the program and shared by every level.
#pragma once

#include <memory>

#include "content/level_scene.h"
#include "engine/audio.h"

namespace content {

// Adds the "TrainSounds" object to the level being built (after its track-side content).
void buildLevelSounds(LevelBuild& build);
// The horn, in stereo.
std::shared_ptr<const engine::AudioClip> hornClip();
// A clip of synthesised samples at the synthesiser's rate (interleaved when stereo).
std::shared_ptr<const engine::AudioClip> synthClip(std::string name, std::vector<float> samples,
                                                   int channels = 1);

}  // namespace content
