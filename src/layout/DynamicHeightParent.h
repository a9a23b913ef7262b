#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class ScreenObject;
class ScrollView;

// A container whose height follows its shown children: their heights, the spacing between them
// and a bottom padding. A new height scrolls the given list back to its top. Nothing happens
// while the gameplay objects are hidden.
class DynamicHeightParent : public ComponentOf<DynamicHeightParent, Behaviour> {
  public:
    float bottomPadding = 0.0f;
    float spacing = 10.0f;
    bool updateEveryFrame = false;
    ScreenObject* rt = nullptr;
    float lastHeight = -1.0f;
    Ref<ScrollView> mainWordScrollRect;
    Ref<ScreenObject> GamePlayOBJs;

    void UpdateHeight();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }
    void OnChildrenChanged() override;
    void RemapReferences(const RefRemap& map) override;

  private:
    bool GameplayShown() const;
    Routine UpdateHeightNextFrame();
};

}  // namespace crostic
