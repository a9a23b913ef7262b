#include "platform/Behaviour.h"

#include "platform/CallbackGuard.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ScreenObject.h"

namespace crostic {

Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

Behaviour::~Behaviour() {
    if (Runtime* runtime = Runtime::Current()) {
        runtime->Routines().StopAll(this);
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (!awoken_ || !IsAttached() || !Object().ActiveInHierarchy() || destroyed_) {
        return;
    }
    if (enabled && !enabledCalled_) {
        enabledCalled_ = true;
        RunGuarded("OnEnable", this, [this] { OnEnable(); });
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        RunGuarded("OnDisable", this, [this] { OnDisable(); });
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && IsAttached() && Object().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr || destroyed_) {
        return {};
    }
    if (!IsAttached() || !Object().ActiveInHierarchy()) {
        Log::Warning("StartRoutine: the object {0} is inactive", IsAttached() ? Object().Path() : "?");
        return {};
    }
    return runtime->Routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    if (Runtime* runtime = Runtime::Current()) {
        runtime->Routines().Stop(handle);
    }
    handle.Clear();
}

void Behaviour::StopAllRoutines() {
    if (Runtime* runtime = Runtime::Current()) {
        runtime->Routines().StopAll(this);
    }
}

}  // namespace crostic
