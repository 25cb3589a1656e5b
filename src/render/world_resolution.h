// The scale of the world pass: on a slow device the 3D world is drawn into a smaller target
// and stretched onto the screen, while the UI stays at the screen's own resolution. The
// scale follows the frame rate: when the frames of the last half second came slower than the
// goal it drops to the largest step whose pixels would fit it (drawing time goes with the
// pixels), and it steps back up one step at a time when the time they took leaves room for
// the larger picture's extra pixels. Frames far longer than the rest (a level loading, the window
// moving) say nothing about drawing and are left out. Plain arithmetic, so it is tested
// without a GL context.
#pragma once

namespace render {

class WorldResolution {
public:
    // The scales it steps through, largest first; a fraction of the screen's width and height.
    static constexpr float kSteps[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f};
    static constexpr int kStepCount = sizeof kSteps / sizeof kSteps[0];

    explicit WorldResolution(double goalFramesPerSecond = 60.0) : goal_(1.0 / goalFramesPerSecond) {}

    float scale() const { return kSteps[step_]; }
    // Feeds the time since the previous frame; true when the scale changed.
    bool frame(double seconds);

private:
    double goal_;
    int step_ = 0;
    int frames_ = 0;
    double time_ = 0.0;
};

}  // namespace render
