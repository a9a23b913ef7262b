#include "platform/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include "platform/Log.h"
#include "platform/SceneChanges.h"

namespace crostic {

namespace {

RoutineTask& TaskOf(Routine::Handle h) {
    return *h.promise().task;
}

constexpr double TIME_EPSILON = 1e-7;

}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("A routine stopped on an error: {0}", e.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown error");
    }
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    if (scheduler == nullptr || parent.promise().task == nullptr) {
        child.destroy();
        return false;
    }
    return scheduler->StartChild(child, parent.promise().task);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineTask& task = TaskOf(h);
    task.wait = WaitKind::Frame;
    task.readyFrame = RoutineScheduler::Current()->GetClock().frameCount + 1;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineTask& task = TaskOf(h);
    const Clock& clock = RoutineScheduler::Current()->GetClock();
    task.wait = WaitKind::GameSeconds;
    task.readyFrame = clock.frameCount + 1;
    task.until = clock.time + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    RoutineTask& task = TaskOf(h);
    const Clock& clock = RoutineScheduler::Current()->GetClock();
    task.wait = WaitKind::RealSeconds;
    task.readyFrame = clock.frameCount + 1;
    task.until = clock.realTime + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineTask& task = TaskOf(h);
    task.wait = WaitKind::Predicate;
    task.readyFrame = RoutineScheduler::Current()->GetClock().frameCount + 1;
    task.predicate = std::move(predicate);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& task : tasks_) {
        if (task->handle) {
            task->handle.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Trackable* owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    std::shared_ptr<Trackable*> token = owner != nullptr ? owner->Token() : nullptr;
    RoutineTask* task = Launch(handle, std::move(token), nullptr);
    const RoutineHandle result(task->id);
    Sweep();
    return result;
}

bool RoutineScheduler::StartChild(Routine::Handle child, RoutineTask* parent) {
    RoutineTask* task = Launch(child, parent->owner, parent);
    if (task->done || task->stopped) {
        task->parent = nullptr;
        return parent->stopped;
    }
    parent->child = task;
    parent->wait = WaitKind::Child;
    return true;
}

RoutineTask* RoutineScheduler::Launch(Routine::Handle handle, std::shared_ptr<Trackable*> owner,
                                      RoutineTask* parent) {
    auto task = std::make_unique<RoutineTask>();
    task->handle = handle;
    task->owner = std::move(owner);
    task->id = nextId_++;
    task->parent = parent;
    handle.promise().task = task.get();
    RoutineTask* raw = task.get();
    tasks_.push_back(std::move(task));
    Resume(raw);
    return raw;
}

void RoutineScheduler::Resume(RoutineTask* task) {
    // A routine may write anything before its next wait.
    SceneChanges::Mark();
    RoutineScheduler* previous = current_;
    current_ = this;
    ++task->executing;
    ++depth_;
    task->wait = WaitKind::None;
    task->predicate = nullptr;
    task->handle.resume();
    --depth_;
    --task->executing;
    current_ = previous;
    if (!task->handle.done()) {
        return;
    }
    task->done = true;
    RoutineTask* parent = std::exchange(task->parent, nullptr);
    if (parent != nullptr && parent->child == task) {
        parent->child = nullptr;
        if (!parent->stopped && parent->wait == WaitKind::Child) {
            Resume(parent);
        }
    }
}

void RoutineScheduler::StopTask(RoutineTask* task) {
    // A chain of awaiting routines lives and dies together.
    while (task->parent != nullptr && !task->parent->stopped) {
        task = task->parent;
    }
    for (RoutineTask* t = task; t != nullptr; t = t->child) {
        t->stopped = true;
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle.IsSet()) {
        return;
    }
    for (auto& task : tasks_) {
        if (task->id == handle.Id() && !task->done) {
            StopTask(task.get());
        }
    }
    Sweep();
}

void RoutineScheduler::StopAll(const Trackable* owner) {
    if (owner == nullptr) {
        return;
    }
    for (auto& task : tasks_) {
        if (task->owner && *task->owner == owner && !task->done) {
            StopTask(task.get());
        }
    }
    Sweep();
}

void RoutineScheduler::StopEverything() {
    for (auto& task : tasks_) {
        task->stopped = true;
    }
    Sweep();
}

bool RoutineScheduler::IsReady(const RoutineTask& task) const {
    switch (task.wait) {
        case WaitKind::Frame:
            return clock_.frameCount >= task.readyFrame;
        case WaitKind::GameSeconds:
            return clock_.frameCount >= task.readyFrame && clock_.time + TIME_EPSILON >= task.until;
        case WaitKind::RealSeconds:
            return clock_.frameCount >= task.readyFrame && clock_.realTime + TIME_EPSILON >= task.until;
        case WaitKind::Predicate:
            return clock_.frameCount >= task.readyFrame && (!task.predicate || task.predicate());
        default:
            return false;
    }
}

void RoutineScheduler::Tick() {
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask* task = tasks_[i].get();
        if (task->done || task->stopped || task->executing > 0) {
            continue;
        }
        if (task->owner && *task->owner == nullptr) {
            StopTask(task);
            continue;
        }
        if (IsReady(*task)) {
            Resume(task);
        }
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (depth_ > 0) {
        return;
    }
    std::vector<Routine::Handle> dead;
    std::erase_if(tasks_, [&dead](const std::unique_ptr<RoutineTask>& task) {
        if ((task->done || task->stopped) && task->executing == 0) {
            dead.push_back(task->handle);
            return true;
        }
        return false;
    });
    // Frames are destroyed after the list is consistent: their locals may hold anything.
    for (Routine::Handle h : dead) {
        h.destroy();
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [&](const std::unique_ptr<RoutineTask>& t) {
        return t->id == handle.Id() && !t->done && !t->stopped;
    });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->done && !t->stopped; }));
}

}  // namespace crostic
