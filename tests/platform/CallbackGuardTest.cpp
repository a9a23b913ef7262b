#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "RuntimeFixture.h"
#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Trackable.h"

namespace crostic {
namespace {

// Throws from the one callback it is told, and counts its updates.
class Faulty : public ComponentOf<Faulty, Behaviour> {
  public:
    explicit Faulty(std::string failing = "") : failing(std::move(failing)) {}
    std::string failing;
    int updates = 0;

    void Awake() override { Fail("Awake"); }
    void OnEnable() override { Fail("OnEnable"); }
    void Start() override { Fail("Start"); }
    void Update() override {
        ++updates;
        Fail("Update");
    }
    void LateUpdate() override { Fail("LateUpdate"); }
    void OnDisable() override { Fail("OnDisable"); }
    void OnDestroy() override { Fail("OnDestroy"); }
    void OnChildrenChanged() override { Fail("OnChildrenChanged"); }
    void OnApplicationFocus(bool) override { Fail("OnApplicationFocus"); }
    void OnApplicationPause(bool) override { Fail("OnApplicationPause"); }
    void OnApplicationQuit() override { Fail("OnApplicationQuit"); }

  private:
    void Fail(const std::string& callback) const {
        if (callback == failing) {
            throw std::runtime_error("broken " + callback);
        }
    }
};

class CallbackGuardTest : public RuntimeFixture {};

// Each callback that throws is logged once a call with the object's path, and the frame goes on:
// the other behaviour keeps updating, and so does the faulty one where its Update still runs.
TEST_F(CallbackGuardTest, AThrowingCallbackIsLoggedWithItsPathAndTheFramesGoOn) {
    struct Case {
        const char* callback;
        std::function<void(Runtime&, ScreenObject&)> trigger;  // after the build and a frame
    };
    const std::vector<Case> cases = {
        {"Awake", nullptr},
        {"OnEnable", nullptr},
        {"Start", nullptr},
        {"Update", nullptr},
        {"LateUpdate", nullptr},
        {"OnDisable", [](Runtime&, ScreenObject& object) { object.SetActive(false); }},
        {"OnDestroy", [](Runtime& runtime, ScreenObject& object) { runtime.Destroy(&object); }},
        {"OnChildrenChanged", [](Runtime&, ScreenObject& object) { object.CreateChild("Late"); }},
        {"OnApplicationFocus", [](Runtime& runtime, ScreenObject&) { runtime.RaiseFocus(false); }},
        {"OnApplicationPause", [](Runtime& runtime, ScreenObject&) { runtime.RaisePause(true); }},
        {"OnApplicationQuit", [](Runtime& runtime, ScreenObject&) { runtime.RaiseQuit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callback);
        LogCapture log;
        ScreenObject* object = nullptr;
        Faulty* bystander = nullptr;
        Build([&](ScreenObject& root) {
            object = &root.CreateChild("Panel").CreateChild("Faulty");
            object->AddComponent<Faulty>(c.callback);
            bystander = &root.CreateChild("Bystander").AddComponent<Faulty>();
        });
        Frames(1);
        const std::string path = object->Path();
        if (c.trigger) {
            c.trigger(runtime, *object);
        }
        Frames(2);
        const std::string line =
            std::string(c.callback) + " of " + path + " stopped on an error: broken " + c.callback;
        EXPECT_GE(log.Count(LogLevel::Error, line), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), log.Count(LogLevel::Error, line));
        EXPECT_EQ(bystander->updates, 3);
    }
}

// A listener that throws costs only itself: the listeners after it still run, on this click and
// the next; a throw of something that is no exception is logged too, and an event raised by no
// component logs no path.
TEST_F(CallbackGuardTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    Button* button = nullptr;
    Build([&](ScreenObject& root) {
        button = &root.CreateChild("Shop").CreateChild("Buy").AddComponent<Button>();
    });
    int clicks = 0;
    button->onClick.AddListener([] { throw std::runtime_error("no coins"); });
    button->onClick.AddListener([] { throw 7; });
    button->onClick.AddListener([&clicks] { ++clicks; });
    LogCapture log;
    button->Click();
    button->Click();
    EXPECT_EQ(clicks, 2);
    const std::string path = button->Object().Path();
    EXPECT_EQ(log.Count(LogLevel::Error, "A listener of " + path + " stopped on an error: no coins"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "A listener of " + path + " stopped on an error: an unknown error"),
              2);

    Event<int> plain;
    int seen = 0;
    plain.AddListener([](int value) { throw std::out_of_range("level " + std::to_string(value)); });
    plain.AddListener([&seen](int value) { seen = value; });
    plain.Invoke(12);
    EXPECT_EQ(seen, 12);
    EXPECT_EQ(log.Count(LogLevel::Error, "A listener stopped on an error: level 12"), 1);
}

// A debug build stops with a message where a release build would dereference null.
TEST(RuntimeDebugCheckDeathTest, NoRuntimeAndAGoneRefStopADebugBuildLoudly) {
#ifdef NDEBUG
    GTEST_SKIP() << "a release build checks nothing";
#else
    ASSERT_EQ(Runtime::Current(), nullptr);
    EXPECT_DEATH(Runtime::Instance(), "Runtime::Instance\\(\\) with no runtime running");
    auto target = std::make_unique<Trackable>();
    const Ref<Trackable> ref(target.get());
    EXPECT_EQ(&*ref, target.get());
    target.reset();
    EXPECT_DEATH((void)*ref, "a Ref to an object that is gone");
    EXPECT_DEATH((void)ref.operator->(), "a Ref to an object that is gone");
#endif
}

}  // namespace
}  // namespace crostic
