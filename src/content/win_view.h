// The win shown: at the win step a camera of its own cuts in on the whole train standing at the
// platform, seen from ahead and above on the stop board's side, so that the board, the
// platform's far end and the station beyond it are in the picture too, in the part of the screen
// the driving HUD leaves free. When the win panel opens 2.5 s later with its medium rectangle,
// the camera glides until the train's place at the platform lies in the part of the screen
// that the panel, the medium rectangle, the banner and the coin counter leave free, and holds
// there while the panel is up. The camera outranks the level's own cameras by depth and yields
// to the impact camera, should the train crash after its win.
//
// At the same moment, as the win step credits its coins, a handful of coins fly from the train
// to the coin counter over about a second, one after another, each giving the counter a small
// pulse as it lands. They are pictures only: the counter shows the stored balance throughout,
// exactly as it does without them.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "content/outcome_framing.h"
#include "engine/runtime.h"
#include "level/CollisionDetection.h"

namespace content {

class WinView : public engine::Behaviour {
  public:
    // The trains' handlers; the one whose engine is shown and has won is framed.
    std::vector<engine::Ref<game::CollisionDetection>> handlers;
    engine::Ref<engine::SceneObject> view;                // the camera object, inactive until a win
    engine::Ref<engine::SceneObject> counter;             // the HUD's coin counter
    engine::Ref<engine::SceneObject> icon;                // its coin, where the coins land
    std::vector<engine::Ref<engine::SceneObject>> coins;  // the flying coins, hidden until then

    // How long a coin flies, and how far apart they leave, in seconds.
    static constexpr float kFlight = 0.6f;
    static constexpr float kStagger = 0.06f;

    // Seconds the camera takes to its place beside the panel once the panel shows.
    static constexpr float kGlide = 0.7f;

    void onFrame() override;
    void onAfterFrame() override;

  private:
    Shot shotFor(const std::vector<engine::Rect>& taken) const;
    void launchCoins(const game::CollisionDetection& handler);
    void place(std::size_t coin, float t);

    engine::Ref<game::CollisionDetection> won_;
    bool besidePanel_ = false;
    ShotGlide glide_;
    float flown_ = -1.0f;  // seconds since the coins left; negative before
    std::vector<glm::vec2> from_;
    glm::vec2 bend_{0.0f}, to_{0.0f};
};

// Adds the win camera under `root` watching `handlers`, and the flying coins over the HUD
// canvas that holds `counter`.
WinView& addWinView(engine::SceneObject& root,
                    std::vector<engine::Ref<game::CollisionDetection>> handlers,
                    engine::SceneObject& counter);

}  // namespace content
