#pragma once

#include <functional>
#include <memory>

#include "platform/Ease.h"
#include "platform/Routine.h"
#include "platform/Trackable.h"

namespace crostic {

enum class LoopType { Restart, Yoyo };

// One running animation. It waits its delay, captures its start values (Begin), then drives
// Apply with eased progress each frame until its duration has passed, for each loop; then it
// raises its completion callback. A tween whose target is gone stops silently.
struct Tween {
    std::shared_ptr<Trackable*> target;
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = DEFAULT_EASE;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    std::function<void()> begin;
    std::function<void(float eased, float linear)> apply;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    // Steps a second at which an endless decoration moves (0: every frame). Between its steps
    // the tween leaves its target alone, so a frame where nothing else moves redraws nothing.
    float stepRate = 0.0f;

    float elapsed = 0.0f;
    int completedLoops = 0;
    bool started = false;
    bool killed = false;
    bool finished = false;
    float appliedLinear = -1.0f;  // the last progress handed to Apply, for stepped tweens

    bool TargetGone() const { return target && *target == nullptr; }
};

// A handle to a tween for setting it up and stopping it; all setters are no-ops once it is gone.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);
    // Moves the target only stepsPerSecond times a second (its last frame still lands exactly).
    TweenHandle& SetStepRate(float stepsPerSecond);
    // Stops the tween; with complete, it jumps to its end values and raises its completion.
    void Kill(bool complete = false);
    bool IsActive() const;

  private:
    std::weak_ptr<Tween> tween_;
};

// Waits inside a routine until the tween has ended or was killed.
struct WaitTween : WaitUntil {
    explicit WaitTween(TweenHandle tween) : WaitUntil([tween] { return !tween.IsActive(); }) {}
};

}  // namespace crostic
