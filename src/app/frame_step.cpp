// The shared frame step; see frame_step.h.
#include "app/frame_step.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>

#include "engine/runtime.h"
#include "services/ads_sdk/ads_sdk.h"

namespace app {

FrameStep::FrameStep(engine::Runtime& rt, FrameStepDef def)
    : rt_(rt),
      def_(std::move(def)),
      renderer_(rt.log(), def_.fontDirectory),
      sound_(rt.log(), def_.capture),
      loadsSeen_(rt.scenes().loadCount()) {}

void FrameStep::setFocused(bool focused) {
    if (focused == rt_.focused()) return;
    rt_.setFocused(focused);
    sound_.setMuted(!focused);
    if (focused) returning_ = true;
    rt_.log().write(focused ? "App: back in view" : "App: out of view; a running level pauses");
}

bool FrameStep::offerToAds(float x, float y) {
    auto* ads = rt_.findService<ads_sdk::AdsSdk>();
    return ads && ads->click(x, y);
}

void FrameStep::step(double seconds, int width, int height, bool draw) {
    if (returning_) {
        seconds = std::min(seconds, 1.0 / 60.0);
        returning_ = false;
    }
    rt_.screen() = {width, height};
    const auto started = std::chrono::steady_clock::now();
    rt_.frame(static_cast<float>(seconds));
    gameSeconds_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    auto& addresses = rt_.app().openedAddresses;
    for (; addressesOpened_ < addresses.size(); ++addressesOpened_)
        if (def_.open) def_.open(addresses[addressesOpened_]);
    sound_.update(rt_);

    if (rt_.scenes().loadCount() != loadsSeen_) {
        loadsSeen_ = rt_.scenes().loadCount();
        // The last frame's scene still holds the old meshes; let go of it first, or their GPU
        // copies would outlive the scene they belong to.
        world_.clear();
        renderer_.releaseUnusedMeshes();
#if defined(__GLIBC__)
        // A scene's meshes are many small blocks; hand the freed pages back so that the
        // footprint follows the scene on screen rather than the largest one seen.
        malloc_trim(0);
#endif
    }
    if (!draw) return;
    builder_.build(rt_, renderer_.fonts(), world_, ui_);
    renderer_.draw(world_, ui_, width, height);
    if (rt_.scenes().loadCount() != loadsDrawn_) {
        loadsDrawn_ = rt_.scenes().loadCount();
        rt_.log().writef(
            "Window: first frame of {} drawn {:.3f} s after launch", rt_.scenes().currentName(),
            std::chrono::duration<double>(std::chrono::steady_clock::now() - def_.launched)
                .count());
    }
}

}  // namespace app
