#include "platform/Runtime.h"

#include <unordered_map>

#include "platform/Behaviour.h"
#include "platform/CallbackGuard.h"
#include "platform/Canvas.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/SceneChanges.h"
#include "platform/ScrollView.h"

namespace crostic {

namespace {

std::unique_ptr<ScreenObject> MakeRoot(const std::string& name) {
    auto root = std::make_unique<ScreenObject>(name);
    RectTransform& t = root->Transform();
    t.anchorMin = {0, 0};
    t.anchorMax = {0, 0};
    t.pivot = {0, 0};
    t.sizeDelta = {CANVAS_WIDTH, CANVAS_HEIGHT};
    return root;
}

}  // namespace

Runtime::Runtime(PlatformServices& services)
    : services_(services),
      sceneRoot_(MakeRoot("Scene")),
      persistentRoot_(MakeRoot("Persistent")),
      canvasSize_(PORTRAIT_CANVAS) {
    previous_ = current_;
    current_ = this;
}

Runtime::~Runtime() {
    routines_.StopEverything();
    tweens_.KillAll();
    sceneRoot_.reset();
    persistentRoot_.reset();
    current_ = previous_;
}

void Runtime::SetCanvasSize(Vec2 size) {
    canvasSize_ = size;
    sceneRoot_->Transform().sizeDelta = size;
    persistentRoot_->Transform().sizeDelta = size;
}

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
    for (SceneEntry& entry : scenes_) {
        if (entry.name == name) {
            entry.builder = std::move(builder);
            return;
        }
    }
    scenes_.push_back({name, std::move(builder)});
}

bool Runtime::HasScene(const std::string& name) const {
    for (const SceneEntry& entry : scenes_) {
        if (entry.name == name) {
            return true;
        }
    }
    return false;
}

void Runtime::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '{0}' couldn't be loaded: it is not registered", name);
        return;
    }
    pendingScene_ = name;
}

void Runtime::LoadScene(int index) {
    if (index < 0 || index >= static_cast<int>(scenes_.size())) {
        Log::Error("Scene {0} couldn't be loaded: no scene has that index", index);
        return;
    }
    pendingScene_ = scenes_[static_cast<size_t>(index)].name;
}

int Runtime::ActiveSceneIndex() const {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == activeScene_) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Runtime::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '{0}' couldn't be loaded: it is not registered", name);
        return;
    }
    BuildScene(name);
}

void Runtime::BuildScene(const std::string& name) {
    // Tear down the old scene as a destroy of its root's children would.
    for (int i = sceneRoot_->ChildCount() - 1; i >= 0; --i) {
        DestroyNow(*sceneRoot_->Child(i));
    }
    events_.SetSelected(nullptr);
    std::erase_if(parkedGroups_, [](const Ref<LayoutGroup>& r) { return r.Get() == nullptr; });
    activeScene_ = name;
    ++sceneLoads_;
    building_ = true;
    for (SceneEntry& entry : scenes_) {
        if (entry.name == name) {
            entry.builder(*sceneRoot_);
            break;
        }
    }
    building_ = false;
    std::vector<Behaviour*> created;
    CollectBehaviours(*sceneRoot_, created, true);
    for (Behaviour* b : created) {
        if (!b->awoken_ && !b->destroyed_) {
            b->awoken_ = true;
            Register(*b);
            RunGuarded("Awake", b, [b] { b->Awake(); });
        }
    }
    for (Behaviour* b : created) {
        if (b->awoken_ && !b->destroyed_ && b->enabled_ && !b->enabledCalled_ &&
            b->Object().ActiveInHierarchy()) {
            b->enabledCalled_ = true;
            RunGuarded("OnEnable", b, [b] { b->OnEnable(); });
        }
    }
}

void Runtime::Register(Behaviour& behaviour) {
    behaviour.order_ = nextOrder_++;
    behaviours_.push_back(Ref<Behaviour>(&behaviour));
    startQueue_.push_back(Ref<Behaviour>(&behaviour));
}

void Runtime::CollectBehaviours(ScreenObject& object, std::vector<Behaviour*>& out, bool activeOnly) {
    if (activeOnly && !object.ActiveInHierarchy()) {
        return;
    }
    if (object.HasKind(ComponentKind::BEHAVIOUR)) {
        for (const auto& c : object.Components()) {
            if ((c->Kinds() & ComponentKind::BEHAVIOUR) != 0) {
                out.push_back(static_cast<Behaviour*>(c.get()));
            }
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectBehaviours(*object.Child(i), out, activeOnly);
    }
}

void Runtime::AwakeAndEnable(Behaviour& b) {
    if (b.destroyed_) {
        return;
    }
    if (!b.awoken_) {
        b.awoken_ = true;
        Register(b);
        RunGuarded("Awake", &b, [&b] { b.Awake(); });
    }
    if (b.enabled_ && !b.enabledCalled_ && b.IsAttached() && b.Object().ActiveInHierarchy() &&
        !b.destroyed_) {
        b.enabledCalled_ = true;
        RunGuarded("OnEnable", &b, [&b] { b.OnEnable(); });
    }
}

void Runtime::CallDisable(Behaviour& b) {
    if (b.enabledCalled_) {
        b.enabledCalled_ = false;
        RunGuarded("OnDisable", &b, [&b] { b.OnDisable(); });
    }
}

void Runtime::NotifyComponentAdded(Component& component) {
    Track(component);
    if ((component.Kinds() & ComponentKind::BEHAVIOUR) == 0 || building_ ||
        !component.Object().ActiveInHierarchy()) {
        return;
    }
    AwakeAndEnable(static_cast<Behaviour&>(component));
}

void Runtime::Track(Component& component) {
    if ((component.Kinds() & ComponentKind::LAYOUT_GROUP) != 0) {
        layoutGroups_.push_back(Ref<LayoutGroup>(static_cast<LayoutGroup*>(&component)));
    }
    if ((component.Kinds() & ComponentKind::SCROLL_VIEW) != 0) {
        scrollViews_.push_back(Ref<ScrollView>(static_cast<ScrollView*>(&component)));
    }
}

void Runtime::NotifyActivation(const std::vector<ScreenObject*>& changed) {
    if (building_) {
        return;
    }
    std::vector<Ref<Behaviour>> affected;
    for (ScreenObject* object : changed) {
        if (!object->HasKind(ComponentKind::BEHAVIOUR)) {
            continue;
        }
        for (const auto& c : object->Components()) {
            if ((c->Kinds() & ComponentKind::BEHAVIOUR) != 0) {
                affected.push_back(Ref<Behaviour>(static_cast<Behaviour*>(c.get())));
            }
        }
    }
    for (Ref<Behaviour>& ref : affected) {
        Behaviour* b = ref.Get();
        if (b == nullptr) {
            continue;
        }
        if (b->Object().ActiveInHierarchy()) {
            AwakeAndEnable(*b);
        } else {
            routines_.StopAll(b);
            CallDisable(*b);
        }
    }
}

void Runtime::NotifyChildrenChanged(ScreenObject& parent) {
    if (building_) {
        return;
    }
    if (!parent.HasKind(ComponentKind::BEHAVIOUR)) {
        return;
    }
    for (const auto& c : parent.Components()) {
        if ((c->Kinds() & ComponentKind::BEHAVIOUR) == 0) {
            continue;
        }
        if (auto* b = static_cast<Behaviour*>(c.get()); b->awoken_ && !b->destroyed_) {
            RunGuarded("OnChildrenChanged", b, [b] { b->OnChildrenChanged(); });
        }
    }
}

ScreenObject& Runtime::Instantiate(const ScreenObject& original, ScreenObject& parent) {
    std::unordered_map<const Trackable*, Trackable*> map;
    // Copies the subtree without raising anything, then remaps references, then wakes it up.
    std::function<std::unique_ptr<ScreenObject>(const ScreenObject&)> copyTree =
        [&](const ScreenObject& from) -> std::unique_ptr<ScreenObject> {
        auto to = std::make_unique<ScreenObject>(from.Name());
        map[&from] = to.get();
        to->transform_ = from.transform_;
        to->activeSelf_ = from.activeSelf_;
        for (const auto& c : from.components_) {
            std::unique_ptr<Component> copy = c->Clone();
            copy->owner_ = to.get();
            copy->kinds_ = c->kinds_;
            to->kinds_ |= c->kinds_;
            map[c.get()] = copy.get();
            to->components_.push_back(std::move(copy));
        }
        for (const auto& child : from.children_) {
            std::unique_ptr<ScreenObject> childCopy = copyTree(*child);
            childCopy->parent_ = to.get();
            to->children_.push_back(std::move(childCopy));
        }
        return to;
    };
    std::unique_ptr<ScreenObject> root = copyTree(original);
    root->SetName(original.Name() + "(Clone)");
    const RefRemap remap = [&map](const Trackable* t) -> Trackable* {
        auto it = map.find(t);
        return it == map.end() ? nullptr : it->second;
    };
    std::function<void(ScreenObject&)> remapTree = [&](ScreenObject& o) {
        for (auto& c : o.components_) {
            c->RemapReferences(remap);
        }
        for (auto& child : o.children_) {
            remapTree(*child);
        }
    };
    remapTree(*root);
    ScreenObject& ref = *root;
    parent.Adopt(std::move(root), parent.ChildCount());
    std::function<void(ScreenObject&, bool, bool)> setFlags = [&](ScreenObject& o, bool parentActive,
                                                                  bool parentCulled) {
        o.activeInHierarchy_ = parentActive && o.activeSelf_;
        o.culledInHierarchy_ = parentCulled;
        for (auto& c : o.components_) {
            Track(*c);
        }
        for (auto& child : o.children_) {
            setFlags(*child, o.activeInHierarchy_, parentCulled);
        }
    };
    setFlags(ref, parent.ActiveInHierarchy(), parent.CulledInHierarchy());
    if (!building_) {
        std::vector<Behaviour*> created;
        CollectBehaviours(ref, created, true);
        for (Behaviour* b : created) {
            AwakeAndEnable(*b);
        }
    }
    NotifyChildrenChanged(parent);
    return ref;
}

void Runtime::Destroy(ScreenObject* object) {
    if (object == nullptr || object->destroyPending_) {
        return;
    }
    if (object == sceneRoot_.get() || object == persistentRoot_.get()) {
        return;
    }
    object->destroyPending_ = true;
    destroyQueue_.push_back(Ref<ScreenObject>(object));
}

void Runtime::DestroyNow(ScreenObject& object) {
    std::vector<Behaviour*> behaviours;
    CollectBehaviours(object, behaviours, false);
    for (Behaviour* b : behaviours) {
        routines_.StopAll(b);
        if (b->awoken_ && !b->destroyed_) {
            CallDisable(*b);
        }
    }
    for (Behaviour* b : behaviours) {
        if (b->awoken_ && !b->destroyed_) {
            b->destroyed_ = true;
            RunGuarded("OnDestroy", b, [b] { b->OnDestroy(); });
        }
        b->destroyed_ = true;
    }
    if (events_.Selected() != nullptr &&
        (events_.Selected() == &object || events_.Selected()->IsDescendantOf(&object))) {
        events_.SetSelected(nullptr);
    }
    ScreenObject* parent = object.Parent();
    std::unique_ptr<ScreenObject> owned = object.Detach();
    owned.reset();
    if (parent != nullptr) {
        NotifyChildrenChanged(*parent);
    }
}

void Runtime::ProcessDestroys() {
    while (!destroyQueue_.empty()) {
        std::vector<Ref<ScreenObject>> queue;
        queue.swap(destroyQueue_);
        for (Ref<ScreenObject>& ref : queue) {
            if (ScreenObject* object = ref.Get()) {
                DestroyNow(*object);
            }
        }
    }
}

void Runtime::DontDestroyOnLoad(ScreenObject& object) {
    if (object.IsDescendantOf(persistentRoot_.get())) {
        return;
    }
    object.SetParent(persistentRoot_.get(), true);
}

ScreenObject* Runtime::FindObject(std::string_view path) const {
    if (ScreenObject* found = sceneRoot_->Find(path); found != nullptr && found != sceneRoot_.get()) {
        return found;
    }
    if (ScreenObject* found = persistentRoot_->Find(path);
        found != nullptr && found != persistentRoot_.get()) {
        return found;
    }
    return nullptr;
}

template <typename Action>
void Runtime::ForEachBehaviour(bool skipCulled, const Action& action) {
    auto eligible = [](Behaviour* b) { return b != nullptr && !b->destroyed_ && b->started_ && b->enabled_; };
    if (!skipCulled && !parked_.empty()) {
        // Everything, in the order it woke.
        std::vector<Ref<Behaviour>> all(behaviours_);
        all.insert(all.end(), parked_.begin(), parked_.end());
        std::stable_sort(all.begin(), all.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
            return (a.Get() != nullptr ? a->order_ : 0) < (b.Get() != nullptr ? b->order_ : 0);
        });
        for (const Ref<Behaviour>& ref : all) {
            Behaviour* b = ref.Get();
            if (eligible(b) && b->Object().ActiveInHierarchy()) {
                action(*b);
            }
        }
        return;
    }
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i].Get();
        if (!eligible(b)) {
            continue;
        }
        const ScreenObject& object = b->Object();
        if (skipCulled && object.CulledInHierarchy()) {
            // Set aside until its object comes near the view again.
            parked_.push_back(std::move(behaviours_[i]));
            behaviours_[i] = Ref<Behaviour>();
            continue;
        }
        if (object.ActiveInHierarchy()) {
            action(*b);
        }
    }
}

void Runtime::NotifyUnculled() {
    unparkPending_ = !parked_.empty();
    unparkGroupsPending_ = !parkedGroups_.empty();
}

void Runtime::Unpark() {
    if (!unparkPending_) {
        return;
    }
    unparkPending_ = false;
    bool moved = false;
    std::vector<Ref<Behaviour>> still;
    for (Ref<Behaviour>& ref : parked_) {
        Behaviour* b = ref.Get();
        if (b == nullptr || b->destroyed_) {
            continue;
        }
        if (b->Object().CulledInHierarchy()) {
            still.push_back(std::move(ref));
        } else {
            behaviours_.push_back(std::move(ref));
            moved = true;
        }
    }
    parked_.swap(still);
    if (moved) {
        std::erase_if(behaviours_, [](const Ref<Behaviour>& r) { return r.Get() == nullptr; });
        std::stable_sort(
            behaviours_.begin(), behaviours_.end(),
            [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) { return a->order_ < b->order_; });
    }
}

void Runtime::Frame(double realDelta) {
    FrameUpdate(realDelta);
    FrameLayout();
}

void Runtime::FrameUpdate(double realDelta) {
    clock_.Advance(realDelta);
    Unpark();
    input_.BeginFrame();
    events_.Dispatch(input_.PointerEvents(), {sceneRoot_.get(), persistentRoot_.get()});

    // Start runs once, before a behaviour's first Update, for every behaviour awake by now.
    std::vector<Ref<Behaviour>> starting;
    starting.swap(startQueue_);
    for (Ref<Behaviour>& ref : starting) {
        Behaviour* b = ref.Get();
        if (b == nullptr || b->destroyed_ || b->started_) {
            continue;
        }
        if (!b->enabled_ || !b->Object().ActiveInHierarchy()) {
            startQueue_.push_back(ref);
            continue;
        }
        b->started_ = true;
        SceneChanges::Mark();
        RunGuarded("Start", b, [b] { b->Start(); });
    }

    ForEachBehaviour(true, [](Behaviour& b) {
        if (b.updates_) {
            RunGuarded("Update", &b, [&b] { b.Update(); });
            if (b.updates_ && !b.ReportsItsWrites()) {
                SceneChanges::Mark();
            }
        }
    });
    routines_.Tick();
    tweens_.Tick(static_cast<float>(clock_.deltaTime));
    ForEachBehaviour(true, [](Behaviour& b) {
        if (b.lateUpdates_) {
            RunGuarded("LateUpdate", &b, [&b] { b.LateUpdate(); });
            if (b.lateUpdates_ && !b.ReportsItsWrites()) {
                SceneChanges::Mark();
            }
        }
    });
}

void Runtime::FrameLayout() {
    StepScrollViews();
    // Nothing written since a layout pass that moved nothing: this one would move nothing either.
    const std::uint64_t before = SceneChanges::Count();
    const bool settled = before == settledAt_ && !unparkGroupsPending_;
    if (!settled || checkSkippedLayouts_) {
        LayoutNow();
        ++layoutPasses_;
        const bool moved = SceneChanges::Count() != before;
        if (moved && settled) {
            ++skippedLayoutMisses_;
            Log::Error("A layout pass skipped as settled would have moved something");
        }
        settledAt_ = moved ? 0 : before;
    }
    ProcessDestroys();
    if (!pendingScene_.empty()) {
        const std::string next = std::exchange(pendingScene_, {});
        BuildScene(next);
    }
    std::erase_if(behaviours_, [](const Ref<Behaviour>& r) { return r.Get() == nullptr || r->destroyed_; });
    std::erase_if(parked_, [](const Ref<Behaviour>& r) { return r.Get() == nullptr || r->destroyed_; });
}

void Runtime::StepScrollViews() {
    std::erase_if(scrollViews_, [](const Ref<ScrollView>& r) { return r.Get() == nullptr; });
    const auto dt = static_cast<float>(clock_.unscaledDeltaTime);
    for (size_t i = 0; i < scrollViews_.size(); ++i) {
        ScrollView* scroll = scrollViews_[i].Get();
        if (scroll != nullptr && scroll->Object().ActiveInHierarchy() && InScene(scroll->Object())) {
            scroll->Step(dt);
        }
    }
}

bool Runtime::InScene(const ScreenObject& object) const {
    return object.IsDescendantOf(sceneRoot_.get());
}

void Runtime::LayoutNow() {
    if (std::exchange(unparkGroupsPending_, false)) {
        std::vector<Ref<LayoutGroup>> still;
        for (Ref<LayoutGroup>& ref : parkedGroups_) {
            if (LayoutGroup* group = ref.Get()) {
                (group->Object().CulledInHierarchy() ? still : layoutGroups_).push_back(std::move(ref));
            }
        }
        parkedGroups_.swap(still);
    }
    std::erase_if(layoutGroups_, [](const Ref<LayoutGroup>& r) { return r.Get() == nullptr; });
    // Children before parents, as a walk of the tree that arranges on the way back up would:
    // deeper groups first (groups at the same depth never hold one another).
    std::vector<std::pair<int, LayoutGroup*>> groups;
    groups.reserve(layoutGroups_.size());
    for (Ref<LayoutGroup>& ref : layoutGroups_) {
        LayoutGroup* group = ref.Get();
        if (group == nullptr || !group->enabled || !group->Object().ActiveInHierarchy()) {
            continue;
        }
        // What a scroll view culls is not drawn: it is set aside, and arranged once it comes near
        // the view again (culling is decided before layout).
        if (group->Object().CulledInHierarchy()) {
            parkedGroups_.push_back(std::move(ref));
            continue;
        }
        int depth = 0;
        const ScreenObject* top = &group->Object();
        for (; top->Parent() != nullptr; top = top->Parent()) {
            ++depth;
        }
        if (top == sceneRoot_.get() || top == persistentRoot_.get()) {
            groups.emplace_back(depth, group);
        }
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Twice: a group that resizes its children has them arranged again inside their new size
    // (when the first pass arranged nothing, the second would find nothing changed either).
    bool arranged = true;
    for (int pass = 0; pass < 2 && arranged; ++pass) {
        arranged = false;
        for (const auto& [depth, group] : groups) {
            arranged = group->ArrangeIfChanged() || arranged;
        }
    }
}

void Runtime::RaiseFocus(bool hasFocus) {
    ForEachBehaviour(false, [hasFocus](Behaviour& b) {
        RunGuarded("OnApplicationFocus", &b, [&b, hasFocus] { b.OnApplicationFocus(hasFocus); });
    });
}

void Runtime::RaisePause(bool paused) {
    ForEachBehaviour(false, [paused](Behaviour& b) {
        RunGuarded("OnApplicationPause", &b, [&b, paused] { b.OnApplicationPause(paused); });
    });
}

void Runtime::RaiseQuit() {
    ForEachBehaviour(
        false, [](Behaviour& b) { RunGuarded("OnApplicationQuit", &b, [&b] { b.OnApplicationQuit(); }); });
}

}  // namespace crostic
