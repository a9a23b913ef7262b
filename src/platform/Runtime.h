#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/DebugCheck.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Ref.h"
#include "platform/RoutineScheduler.h"
#include "platform/ScreenObject.h"
#include "platform/TweenManager.h"

namespace crostic {

class Behaviour;
class LayoutGroup;
class ScrollView;
class PreferenceStore;
class TextResources;
class PlatformServices;

// Builds a scene's objects under its root.
using SceneBuilder = std::function<void(ScreenObject& root)>;

// The game runtime: the active scene's screen tree and the persistent objects, scenes by name and
// index, behaviours and their lifecycle, routines, tweens, the clock, input and selection, and
// the services of the platform. One runtime is current at a time (Current()); the platform calls
// Frame once per frame:
//   input events -> Start of new behaviours -> Update -> routines -> tweens -> LateUpdate ->
//   layout -> deferred destroys and scene load.
class Runtime {
  public:
    explicit Runtime(PlatformServices& services);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current() { return current_; }
    // The running runtime; a debug build stops with a message when there is none.
    static Runtime& Instance() {
        CROSTIC_DEBUG_CHECK(current_ != nullptr, "Runtime::Instance() with no runtime running");
        return *current_;
    }

    // --- scenes ---
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Deferred to the end of the frame; an unknown scene is logged and nothing happens.
    void LoadScene(const std::string& name);
    void LoadScene(int index);
    // Loads at once; for start-up and tests, never from inside a frame.
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_; }
    // Counts the scenes built so far: a layer over the scenes sees a change, even to the same scene.
    int SceneLoads() const { return sceneLoads_; }
    int ActiveSceneIndex() const;
    ScreenObject& SceneRoot() { return *sceneRoot_; }
    ScreenObject& PersistentRoot() { return *persistentRoot_; }
    // The logical canvas the roots span (portrait unless the platform says the output is wide).
    Vec2 CanvasSize() const { return canvasSize_; }
    bool WideCanvas() const { return canvasSize_.x > canvasSize_.y; }
    // The platform turns the canvas when the output turns; the objects that care follow it at
    // their next frame (WidePlacement), so nothing of the scene is rebuilt or lost.
    void SetCanvasSize(Vec2 size);

    // --- objects ---
    // Copies a template subtree under parent (active as the template is); references between
    // objects of the copied subtree are pointed at their copies.
    ScreenObject& Instantiate(const ScreenObject& original, ScreenObject& parent);
    // Destroyed at the end of the frame (OnDisable, OnDestroy, routines stopped).
    void Destroy(ScreenObject* object);
    void DontDestroyOnLoad(ScreenObject& object);
    // Looks a path up from the scene root, then from the persistent root.
    ScreenObject* FindObject(std::string_view path) const;

    // --- the frame ---
    void Frame(double realDelta);
    // The two halves of Frame, for a platform that measures them: input events to LateUpdate,
    // then scroll views, layout, deferred destroys and the scene load.
    void FrameUpdate(double realDelta);
    void FrameLayout();
    void LayoutNow();
    // Layout passes the frames ran: a frame after one that moved nothing, with nothing written
    // since (SceneChanges), runs none.
    std::uint64_t LayoutPasses() const { return layoutPasses_; }
    // Runs the passes that frames would skip anyway and counts (and logs) those that moved
    // something: what a skip would have missed.
    void CheckSkippedLayouts(bool check) { checkSkippedLayouts_ = check; }
    int SkippedLayoutMisses() const { return skippedLayoutMisses_; }
    Clock& GetClock() { return clock_; }
    RoutineScheduler& Routines() { return routines_; }
    TweenManager& Tweens() { return tweens_; }
    EventSystem& Events() { return events_; }
    Input& GetInput() { return input_; }
    PlatformServices& Services() { return services_; }

    // --- app callbacks from the platform ---
    void RaiseFocus(bool hasFocus);
    void RaisePause(bool paused);
    void RaiseQuit();
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // --- hooks for screen objects ---
    void NotifyActivation(const std::vector<ScreenObject*>& changed);
    void NotifyComponentAdded(Component& component);
    void NotifyChildrenChanged(ScreenObject& parent);
    // Something culled is in sight again: its behaviours rejoin the next frame's updates, its
    // layout groups the next layout pass.
    void NotifyUnculled();

  private:
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    void BuildScene(const std::string& name);
    void DestroyNow(ScreenObject& object);
    void CollectBehaviours(ScreenObject& object, std::vector<Behaviour*>& out, bool activeOnly);
    void AwakeAndEnable(Behaviour& behaviour);
    void CallDisable(Behaviour& behaviour);
    void ProcessDestroys();
    // Every started, enabled behaviour of an active object, in the order they woke; what is
    // culled out of a scroll view's sight is left out of the frame's updates when skipCulled.
    template <typename Action>
    void ForEachBehaviour(bool skipCulled, const Action& action);
    void StepScrollViews();
    bool InScene(const ScreenObject& object) const;
    // Keeps the components the frame's passes visit by kind (layout groups, scroll views).
    void Track(Component& component);
    void Register(Behaviour& behaviour);
    void Unpark();

    PlatformServices& services_;
    Clock clock_;
    RoutineScheduler routines_{clock_};
    TweenManager tweens_;
    Input input_;
    EventSystem events_;
    std::vector<SceneEntry> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::unique_ptr<ScreenObject> sceneRoot_;
    std::unique_ptr<ScreenObject> persistentRoot_;
    Vec2 canvasSize_;
    std::vector<Ref<ScreenObject>> destroyQueue_;
    std::vector<Ref<Behaviour>> behaviours_;
    // Behaviours of culled objects, out of the frame's updates until their object is unculled.
    std::vector<Ref<Behaviour>> parked_;
    bool unparkPending_ = false;
    std::uint64_t nextOrder_ = 1;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<LayoutGroup>> layoutGroups_;
    // Layout groups of culled objects, out of the layout passes until their object is unculled.
    std::vector<Ref<LayoutGroup>> parkedGroups_;
    bool unparkGroupsPending_ = false;
    std::vector<Ref<ScrollView>> scrollViews_;
    std::uint64_t settledAt_ = 0;  // SceneChanges after the last layout pass that moved nothing
    std::uint64_t layoutPasses_ = 0;
    bool checkSkippedLayouts_ = false;
    int skippedLayoutMisses_ = 0;
    bool building_ = false;
    int sceneLoads_ = 0;
    bool quitRequested_ = false;
    Runtime* previous_ = nullptr;
    static inline Runtime* current_ = nullptr;
    friend class Behaviour;
};

}  // namespace crostic
