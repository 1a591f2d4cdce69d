#pragma once
// Engine modules (physics, input, drawing, audio) plug into the world's frame
// at the points named in world.h.

namespace platform {

class World;

class Module {
  public:
    virtual ~Module() = default;
    // Start of a frame, before anything else (input is read here).
    virtual void beginFrame(World&) {}
    // One fixed step of simulation of `step` seconds of game time.
    virtual void fixedStep(World&, float /*step*/) {}
    // After the fixed steps of a frame (interpolation of drawn positions).
    virtual void afterFixedSteps(World&) {}
    // Drawing, after late updates.
    virtual void draw(World&) {}
    // A scene load is about to take effect: the old scene's objects go and
    // the next scene is built, the longest wait there is between two frames.
    virtual void beforeSceneLoad(World&) {}
    // After end-of-frame waits and removals, before the next frame.
    virtual void endFrame(World&) {}
    // Whether this module reads the window system's events (Input does); a
    // window with no such module reads them itself, or it would stop answering.
    [[nodiscard]] virtual bool readsWindowEvents() const { return false; }
};

}  // namespace platform
