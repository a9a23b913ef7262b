#include "platform/BackKeyTaker.h"

#include <utility>

#include "platform/Runtime.h"
#include "platform/ScreenObject.h"

namespace crostic {

BackKeyTaker& BackKeyTaker::AddTo(ScreenObject& object, std::function<void()> onBack) {
    BackKeyTaker& taker = object.AddComponent<BackKeyTaker>();
    taker.onBack = std::move(onBack);
    return taker;
}

void BackKeyTaker::OnEnable() {
    Runtime::Instance().GetInput().TakeBack(this);
}

void BackKeyTaker::OnDisable() {
    Release();
}

void BackKeyTaker::OnDestroy() {
    Release();
}

void BackKeyTaker::Release() {
    // A scene torn down with its runtime may have none left to tell.
    if (Runtime* runtime = Runtime::Current()) {
        runtime->GetInput().ReleaseBack(this);
    }
}

void BackKeyTaker::Update() {
    if (onBack && Runtime::Instance().GetInput().BackKeyDown(this)) {
        onBack();
    }
}

}  // namespace crostic
