#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/BillingResult.h"
#include "platform/Routine.h"

namespace crostic {

// A billing operation in progress. The store completes it once, from the main loop; copies share
// the one answer. A routine waits for it with `auto result = co_await task;` and resumes on the
// main loop in the first frame after the answer came, never inside the store's call. Then()
// chains a step that runs as soon as the answer is there (how a connection checks a record before
// its caller sees it). A second Complete is ignored: a store answers once.
template <typename T>
class BillingTask {
  public:
    BillingTask() : state_(std::make_shared<State>()) {}

    static BillingTask Completed(BillingResult<T> result) {
        BillingTask task;
        task.Complete(std::move(result));
        return task;
    }

    void Complete(BillingResult<T> result) const {
        if (state_->done) {
            return;
        }
        state_->result = std::move(result);
        state_->done = true;
        std::vector<std::function<void(const BillingResult<T>&)>> steps;
        steps.swap(state_->steps);
        for (auto& step : steps) {
            step(state_->result);
        }
    }

    bool IsDone() const { return state_->done; }
    const BillingResult<T>& Result() const { return state_->result; }

    void Then(std::function<void(const BillingResult<T>&)> step) const {
        if (state_->done) {
            step(state_->result);
        } else {
            state_->steps.push_back(std::move(step));
        }
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const {
        WaitUntil wait([state = state_] { return state->done; });
        wait.await_suspend(handle);
    }
    BillingResult<T> await_resume() const { return state_->result; }

  private:
    struct State {
        bool done = false;
        BillingResult<T> result;
        std::vector<std::function<void(const BillingResult<T>&)>> steps;
    };
    std::shared_ptr<State> state_;
};

}  // namespace crostic
