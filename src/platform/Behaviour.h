#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace crostic {

// A controller attached to a screen object. The runtime calls Awake when the object is first
// active (after its whole scene was built), OnEnable/OnDisable as it shows and hides, Start once
// before its first Update, Update and LateUpdate every frame while active and enabled, and
// OnDestroy when it is destroyed (scene change or explicit destroy). App callbacks reach every
// live behaviour.
// A frame whose Update or LateUpdate ran counts as one that may have changed the screen, unless
// the behaviour promises (ReportsItsWrites) that every write it makes there is counted in
// SceneChanges: through transforms, activity, SetText, the tree, or SceneChanges::Mark beside a
// plain field of a look. A behaviour that does not override them costs nothing.
class Behaviour : public Component {
  public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);
    ~Behaviour() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Overrides never call these: they tell the runtime that the behaviour has none.
    virtual void Update() { updates_ = false; }
    virtual void LateUpdate() { lateUpdates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnChildrenChanged() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Runs the routine now up to its first wait; it then resumes on the main loop until it ends,
    // is stopped, or this behaviour's object is hidden or destroyed. An inactive object starts
    // nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // A promise that Update and LateUpdate count every write they make in SceneChanges, or
    // make writes only in frames that something else counted already (input, a turned canvas),
    // so that an idle frame can skip laying out and drawing.
    virtual bool ReportsItsWrites() const { return false; }

  private:
    friend class Runtime;
    bool updates_ = true;
    bool lateUpdates_ = true;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    std::uint64_t order_ = 0;  // when it woke: the order the frame updates behaviours in
    bool enabledCalled_ = false;
    bool destroyed_ = false;
};

}  // namespace crostic
