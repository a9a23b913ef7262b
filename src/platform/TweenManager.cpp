#include "platform/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/AlphaGroup.h"
#include "platform/Image.h"
#include "platform/SceneChanges.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"

namespace crostic {

namespace {

template <typename T>
Ref<T> RefTo(T& t) {
    return Ref<T>(&t);
}

}  // namespace

TweenHandle TweenManager::Add(const Trackable* target, float duration, std::function<void()> begin,
                              std::function<void(float, float)> apply) {
    auto tween = std::make_shared<Tween>();
    tween->target = target != nullptr ? target->Token() : nullptr;
    tween->duration = std::max(0.0f, duration);
    tween->begin = std::move(begin);
    tween->apply = std::move(apply);
    tweens_.push_back(tween);
    return TweenHandle(tween);
}

TweenHandle TweenManager::Scale(ScreenObject& object, Vec2 to, float duration) {
    auto ref = RefTo(object);
    auto from = std::make_shared<Vec2>();
    return Add(
        &object, duration, [ref, from] { *from = ref->Transform().localScale; },
        [ref, from, to](float e, float) { ref->Transform().localScale = Vec2::Lerp(*from, to, e); });
}

TweenHandle TweenManager::MoveLocal(ScreenObject& object, Vec2 to, float duration) {
    auto ref = RefTo(object);
    auto from = std::make_shared<Vec2>();
    return Add(
        &object, duration, [ref, from] { *from = ref->LocalPosition(); },
        [ref, from, to](float e, float) { ref->SetLocalPosition(Vec2::Lerp(*from, to, e)); });
}

TweenHandle TweenManager::MoveLocalY(ScreenObject& object, float to, float duration) {
    auto ref = RefTo(object);
    auto from = std::make_shared<float>();
    return Add(
        &object, duration, [ref, from] { *from = ref->LocalPosition().y; },
        [ref, from, to](float e, float) {
            const Vec2 p = ref->LocalPosition();
            ref->SetLocalPosition({p.x, *from + (to - *from) * e});
        });
}

TweenHandle TweenManager::MoveWorld(ScreenObject& object, Vec2 to, float duration) {
    auto ref = RefTo(object);
    auto from = std::make_shared<Vec2>();
    return Add(
        &object, duration, [ref, from] { *from = ref->WorldPosition(); },
        [ref, from, to](float e, float) { ref->SetWorldPosition(Vec2::Lerp(*from, to, e)); });
}

TweenHandle TweenManager::MoveWorldY(ScreenObject& object, float to, float duration) {
    auto ref = RefTo(object);
    auto from = std::make_shared<float>();
    return Add(
        &object, duration, [ref, from] { *from = ref->WorldPosition().y; },
        [ref, from, to](float e, float) {
            const Vec2 p = ref->WorldPosition();
            ref->SetWorldPosition({p.x, *from + (to - *from) * e});
        });
}

TweenHandle TweenManager::Fade(Image& image, float to, float duration) {
    auto ref = RefTo(image);
    auto from = std::make_shared<float>();
    return Add(
        &image, duration, [ref, from] { *from = ref->color.a; },
        [ref, from, to](float e, float) { ref->color.a = *from + (to - *from) * e; });
}

TweenHandle TweenManager::Fade(TextLabel& label, float to, float duration) {
    auto ref = RefTo(label);
    auto from = std::make_shared<float>();
    return Add(
        &label, duration, [ref, from] { *from = ref->color.a; },
        [ref, from, to](float e, float) { ref->color.a = *from + (to - *from) * e; });
}

TweenHandle TweenManager::Fade(AlphaGroup& group, float to, float duration) {
    auto ref = RefTo(group);
    auto from = std::make_shared<float>();
    return Add(
        &group, duration, [ref, from] { *from = ref->alpha; },
        [ref, from, to](float e, float) { ref->alpha = *from + (to - *from) * e; });
}

TweenHandle TweenManager::ColorTo(Image& image, Color to, float duration) {
    auto ref = RefTo(image);
    auto from = std::make_shared<Color>();
    return Add(
        &image, duration, [ref, from] { *from = ref->color; },
        [ref, from, to](float e, float) { ref->color = Color::Lerp(*from, to, e); });
}

TweenHandle TweenManager::ColorTo(TextLabel& label, Color to, float duration) {
    auto ref = RefTo(label);
    auto from = std::make_shared<Color>();
    return Add(
        &label, duration, [ref, from] { *from = ref->color; },
        [ref, from, to](float e, float) { ref->color = Color::Lerp(*from, to, e); });
}

TweenHandle TweenManager::ShakeRotation(ScreenObject& object, float duration, float strength, int vibrato,
                                        float randomness, bool fadeOut) {
    auto ref = RefTo(object);
    const int points = std::max(2, static_cast<int>(std::round(static_cast<float>(vibrato) * duration)));
    // Key angles relative to rest: rest, alternating swings, rest.
    auto keys = std::make_shared<std::vector<float>>();
    auto base = std::make_shared<float>();
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    std::uniform_real_distribution<float> spread(0.0f, randomness / 180.0f);
    keys->push_back(0.0f);
    for (int i = 0; i < points; ++i) {
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(points) : 1.0f;
        const float sign = i % 2 == 0 ? 1.0f : -1.0f;
        keys->push_back(sign * strength * fade * (1.0f - spread(shakeRandom_)));
    }
    keys->push_back(0.0f);
    TweenHandle handle = Add(
        &object, duration, [ref, base] { *base = ref->Transform().rotation; },
        [ref, base, keys](float, float linear) {
            const size_t segments = keys->size() - 1;
            const float scaled = linear * static_cast<float>(segments);
            const size_t i = std::min(static_cast<size_t>(scaled), segments - 1);
            const float f = scaled - static_cast<float>(i);
            ref->Transform().rotation = *base + (*keys)[i] + ((*keys)[i + 1] - (*keys)[i]) * f;
        });
    handle.SetEase(Ease::Linear);
    return handle;
}

TweenHandle TweenManager::Float(float from, float to, float duration, std::function<void(float)> setter,
                                const Trackable* target) {
    return Add(target, duration, nullptr,
               [from, to, setter = std::move(setter)](float e, float) { setter(from + (to - from) * e); });
}

TweenHandle TweenManager::DelayedCall(float delay, std::function<void()> callback, const Trackable* target) {
    TweenHandle handle = Add(target, 0.0f, nullptr, nullptr);
    handle.SetDelay(delay).OnComplete(std::move(callback));
    return handle;
}

void TweenManager::Finish(Tween& tween) {
    SceneChanges::Mark();
    tween.finished = true;
    if (tween.onComplete) {
        auto callback = tween.onComplete;
        callback();
    }
}

void TweenManager::Tick(float deltaTime) {
    ticking_ = true;
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
        std::shared_ptr<Tween> t = tweens_[i];
        if (t->killed || t->finished) {
            continue;
        }
        if (t->TargetGone()) {
            t->killed = true;
            continue;
        }
        float dt = deltaTime;
        if (!t->started) {
            if (t->delay > dt) {
                t->delay -= dt;
                continue;
            }
            dt -= t->delay;
            t->delay = 0.0f;
            t->started = true;
            SceneChanges::Mark();
            if (t->begin) {
                t->begin();
            }
        }
        t->elapsed += dt;
        bool done = false;
        // Whole loops passed this frame (possible for very short tweens) are skipped over.
        while (t->duration > 0.0f && t->elapsed >= t->duration) {
            t->completedLoops += 1;
            if (t->loops >= 0 && t->completedLoops >= t->loops) {
                done = true;
                break;
            }
            t->elapsed -= t->duration;
        }
        if (t->duration <= 0.0f) {
            done = true;
        }
        const bool backwards = t->loopType == LoopType::Yoyo && (t->completedLoops % 2 == 1);
        float progress = t->elapsed;
        if (t->stepRate > 0.0f && !done) {
            // The small bias keeps a step that falls on a frame's time from slipping a frame
            // through rounding of the summed frame times.
            progress = std::floor(progress * t->stepRate + 1e-3f) / t->stepRate;
        }
        float linear = done ? 1.0f : std::clamp(progress / t->duration, 0.0f, 1.0f);
        if (done && t->loopType == LoopType::Yoyo) {
            linear = (t->completedLoops % 2 == 0) ? 0.0f : 1.0f;
        } else if (backwards) {
            linear = 1.0f - linear;
        }
        if (t->stepRate > 0.0f && !done && linear == t->appliedLinear) {
            continue;
        }
        t->appliedLinear = linear;
        SceneChanges::Mark();
        if (t->apply) {
            t->apply(EaseValue(t->ease, linear), linear);
        }
        if (t->onUpdate) {
            auto callback = t->onUpdate;
            callback();
        }
        if (done && !t->killed) {
            Finish(*t);
        }
    }
    ticking_ = false;
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->killed || t->finished; });
}

void TweenManager::KillAll(bool complete) {
    std::vector<std::shared_ptr<Tween>> all = tweens_;
    for (auto& t : all) {
        TweenHandle(t).Kill(complete);
    }
    if (!ticking_) {
        std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->killed || t->finished; });
    }
}

int TweenManager::Kill(const Trackable* target, bool complete) {
    if (target == nullptr) {
        return 0;
    }
    int killed = 0;
    std::vector<std::shared_ptr<Tween>> all = tweens_;
    for (auto& t : all) {
        if (t->target && *t->target == target && !t->killed && !t->finished) {
            TweenHandle(t).Kill(complete);
            ++killed;
        }
    }
    return killed;
}

size_t TweenManager::Count() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](const auto& t) { return !t->killed && !t->finished; }));
}

}  // namespace crostic
