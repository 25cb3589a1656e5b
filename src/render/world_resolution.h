// The quality of the world pass: on a slow device the 3D world is drawn into a smaller target
// and stretched onto the screen, while the UI stays at the screen's own resolution; on the
// slowest it is drawn without multisampling too, which costs a software rasteriser more than
// a fifth of the pixels does. The quality follows the frame rate. When the frames of the last
// half second came slower than the goal it drops to the largest step whose pixels would fit it
// (drawing time goes with the pixels). When they left room to spare it tries the step above;
// a try that turns out too slow goes back to the step it was made from and is not made again
// for a while (2 s, then twice as long each time it fails, at most a minute), since how much of a
// frame grows with the pixels differs from device to device and from scene to scene. Frames far
// longer than the rest (a level loading, the window moving) say nothing about drawing: they are
// left out, and the scene they bring may be lighter, so every step may be tried again after one.
// Frames paced by the display (vsync, a frame-rate cap) last the display's period while the goal
// holds, so a window may run 4 % over the goal before the quality drops, and timer noise never
// drops it; frames that run free (a script's) are judged against the goal itself. A developer's
// measure may hold it at one step, so that the step itself is measured. Plain arithmetic, so it
// is tested without a GL context.
#pragma once

namespace render {

struct WorldQuality {
    float scale = 1.0f;  // a fraction of the screen's width and height
    bool multisample = true;
};

class WorldResolution {
  public:
    // The steps it moves through, best first.
    static constexpr WorldQuality kSteps[] = {{1.0f, true},  {0.9f, true},  {0.8f, true},
                                              {0.7f, true},  {0.6f, true},  {0.5f, true},
                                              {0.7f, false}, {0.6f, false}, {0.5f, false}};
    static constexpr int kStepCount = sizeof kSteps / sizeof kSteps[0];

    explicit WorldResolution(double goalFramesPerSecond = 60.0, bool paced = true)
        : goal_(1.0 / goalFramesPerSecond), slower_(paced ? 1.04 : 1.0) {}

    float scale() const { return kSteps[step_].scale; }
    bool multisample() const { return kSteps[step_].multisample; }
    // Feeds the time since the previous frame; true when the quality changed.
    bool frame(double seconds);
    // Holds the quality at `step` (clamped to the steps) until it is let go with -1, from where
    // the frame rate picks it again, the time it has seen so far forgotten.
    void hold(int step);
    bool held() const { return held_; }

  private:
    double goal_;
    double slower_;  // the share of the goal a window may take before the quality drops
    int step_ = 0;
    bool held_ = false;
    int frames_ = 0;
    double time_ = 0.0;
    double clock_ = 0.0;  // seconds of frames fed
    // The step just tried from below, until its first window is judged; -1 when none.
    int trying_ = -1;
    // When each step may be tried again, and how long its last failed try made it wait.
    double retryAt_[kStepCount] = {};
    double wait_[kStepCount] = {};
};

}  // namespace render
