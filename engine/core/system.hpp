#pragma once

namespace engine {

class Scene;

/// An engine subsystem that works on the loaded scene at fixed points of the frame (physics,
/// animation, audio, rendering). Each hook does nothing unless overridden.
class System {
  public:
    virtual ~System() = default;
    /// After the scene has been built, before its first frame.
    virtual void scene_loaded(Scene&) {}
    /// Before the scene's objects are destroyed.
    virtual void scene_unloading(Scene&) {}
    /// After input, before the starts.
    virtual void early(Scene&) {}
    /// After the routines: the physics step.
    virtual void physics(Scene&) {}
    /// After physics, before the end-of-frame destroys (animators, particles, sound).
    virtual void late(Scene&) {}
    /// At the very end of the frame, after a pending scene load.
    virtual void render(Scene&) {}
};

}  // namespace engine
