// InGameTutorialManager: the first-run tutorial pages of a level. The first page shows on the
// first frame; each Next shows the following page, and Next on the last page hides the panel.
// The first press already stores "Tutorial" = 1, so later level starts skip the tutorial.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/runtime.h"

namespace game {

class InGameTutorialManager : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::SceneObject>> Obj;  // the pages, in order
    engine::Ref<engine::SceneObject> TutorialPanel;

    void onCreate() override;
    void onFirstFrame() override;
    void NextButton();

    std::int32_t page() const { return No; }

  private:
    void show(std::int32_t page, bool shown);
    std::int32_t No = 0;  // the page shown
};

}  // namespace game
