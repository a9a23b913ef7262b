#include "platform/Tween.h"

#include "platform/SceneChanges.h"

namespace crostic {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = tween_.lock()) {
        t->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto t = tween_.lock()) {
        t->delay = seconds;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto t = tween_.lock()) {
        t->loops = loops == 0 ? 1 : loops;
        t->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetStepRate(float stepsPerSecond) {
    if (auto t = tween_.lock()) {
        t->stepRate = stepsPerSecond > 0.0f ? stepsPerSecond : 0.0f;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto t = tween_.lock()) {
        t->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (auto t = tween_.lock()) {
        t->onUpdate = std::move(callback);
    }
    return *this;
}

void TweenHandle::Kill(bool complete) {
    auto t = tween_.lock();
    if (!t || t->killed || t->finished) {
        return;
    }
    if (complete && !t->TargetGone()) {
        SceneChanges::Mark();
        if (!t->started && t->begin) {
            t->begin();
        }
        t->started = true;
        const bool backwards = t->loopType == LoopType::Yoyo && t->loops > 0 && t->loops % 2 == 0;
        if (t->apply) {
            t->apply(backwards ? 0.0f : 1.0f, backwards ? 0.0f : 1.0f);
        }
        t->finished = true;
        if (t->onComplete) {
            auto callback = t->onComplete;
            callback();
        }
    }
    t->killed = true;
}

bool TweenHandle::IsActive() const {
    auto t = tween_.lock();
    return t && !t->killed && !t->finished && !t->TargetGone();
}

}  // namespace crostic
