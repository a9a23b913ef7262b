#include "RuntimeFixture.h"
#include "platform/Behaviour.h"
#include "platform/Ease.h"
#include "platform/Image.h"

namespace crostic {
namespace {

TEST(EaseTest, CurvesAtKnownPoints) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::InBack, Ease::OutBack, Ease::InOutBack}) {
        EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-5f);
    }
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.7f), 1.0802f, 1e-3f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f);
    EXPECT_NEAR(EaseValue(Ease::InBack, 0.3f), -0.0802f, 1e-3f);
    EXPECT_NEAR(EaseValue(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::OutCubic, 0.5f), 0.875f, 1e-6f);
    EXPECT_LT(EaseValue(Ease::InOutBack, 0.1f), 0.0f);
    EXPECT_GT(EaseValue(Ease::InOutBack, 0.9f), 1.0f);
    EXPECT_EQ(DEFAULT_EASE, Ease::OutQuad);
}

class TweenTest : public RuntimeFixture {
  protected:
    void SetUp() override {
        Build([this](ScreenObject& root) { target = &root.CreateChild("Target"); });
    }
    ScreenObject* target = nullptr;
};

TEST_F(TweenTest, DelayThenEaseThenCompletion) {
    int completions = 0;
    runtime.Tweens().Scale(*target, 2.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    Frames(30);
    EXPECT_FLOAT_EQ(target->Transform().localScale.x, 1.0f);
    Frames(15);
    EXPECT_NEAR(target->Transform().localScale.x, 1.5f, 0.02f);
    Frames(15);
    EXPECT_FLOAT_EQ(target->Transform().localScale.x, 2.0f);
    EXPECT_EQ(completions, 1);
    Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, YoyoLoopsEndWhereTheyStartedAndInfiniteLoopsRunUntilKilled) {
    const float start = target->LocalPosition().y;
    runtime.Tweens()
        .MoveLocalY(*target, start + 100.0f, 0.25f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
    Frames(15);
    EXPECT_NEAR(target->LocalPosition().y, start + 100.0f, 0.5f);
    Frames(15);
    EXPECT_NEAR(target->LocalPosition().y, start, 0.5f);

    TweenHandle forever = runtime.Tweens()
                              .Float(
                                  0.0f, 1.0f, 0.1f, [](float) {}, target)
                              .SetLoops(-1);
    Frames(100);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_EQ(runtime.Tweens().Kill(target), 1);
    EXPECT_FALSE(forever.IsActive());
}

TEST_F(TweenTest, ASteppedTweenMovesItsTargetOnlyAtItsStepsAndStillEndsExactly) {
    ScreenObject& smooth = target->CreateChild("Smooth");
    runtime.Tweens()
        .Scale(*target, 1.2f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .SetStepRate(30.0f);
    runtime.Tweens().Scale(smooth, 1.2f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    int steppedMoves = 0, smoothMoves = 0;
    float lastStepped = 1.0f, lastSmooth = 1.0f;
    float lo = 1.0f, hi = 1.0f;
    for (int i = 0; i < 58; ++i) {
        Frames(1);
        const float stepped = target->Transform().localScale.x;
        const float free = smooth.Transform().localScale.x;
        steppedMoves += stepped != lastStepped ? 1 : 0;
        smoothMoves += free != lastSmooth ? 1 : 0;
        lastStepped = stepped;
        lastSmooth = free;
        lo = std::min(lo, stepped);
        hi = std::max(hi, stepped);
    }
    // 60 frames a second against 30 steps: every other frame leaves the target alone.
    EXPECT_GE(smoothMoves, 56);
    EXPECT_GE(steppedMoves, 27);
    EXPECT_LE(steppedMoves, 30);
    EXPECT_GE(lo, 1.0f);
    EXPECT_NEAR(hi, 1.2f, 0.01f);
    Frames(5);
    EXPECT_FLOAT_EQ(target->Transform().localScale.x, 1.0f);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRaisesCompletion) {
    bool done = false;
    TweenHandle h = runtime.Tweens().Scale(*target, 3.0f, 1.0f).OnComplete([&] { done = true; });
    Frames(2);
    h.Kill(true);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(target->Transform().localScale.x, 3.0f);
    bool other = false;
    runtime.Tweens().DelayedCall(0.2f, [&] { other = true; });
    runtime.Tweens().KillAll();
    Frames(30);
    EXPECT_FALSE(other);
}

TEST_F(TweenTest, RotationShakeSwingsBothWaysAndReturnsToRest) {
    target->Transform().rotation = 10.0f;
    runtime.Tweens().ShakeRotation(*target, 0.5f, 20.0f, 10, 0.0f, true);
    float lo = 10.0f, hi = 10.0f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        lo = std::min(lo, target->Transform().rotation);
        hi = std::max(hi, target->Transform().rotation);
    }
    EXPECT_LT(lo, 0.0f);
    EXPECT_GT(hi, 20.0f);
    EXPECT_NEAR(target->Transform().rotation, 10.0f, 1e-4f);
}

TEST_F(TweenTest, WaitTweenResumesARoutineWhenTheTweenEnds) {
    struct Host : ComponentOf<Host, Behaviour> {};
    Host& host = target->AddComponent<Host>();
    bool resumed = false;
    TweenHandle fade = runtime.Tweens().Fade(target->AddComponent<Image>(), 0.0f, 0.2f);
    auto waiter = [](TweenHandle t, bool& flag) -> Routine {
        co_await WaitTween(t);
        flag = true;
    };
    host.StartRoutine(waiter(fade, resumed));
    Frames(11);
    EXPECT_FALSE(resumed);
    Frames(2);
    EXPECT_TRUE(resumed);
}

}  // namespace
}  // namespace crostic
