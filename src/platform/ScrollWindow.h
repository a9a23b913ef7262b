#pragma once

namespace crostic {

// Content of a scroll view that holds only a window of itself near the view (a long list that
// recycles its rows, say). Every frame, before it culls, the scroll view tells it the band of
// its own space (y up) that lies near the view: the view and one view height above and below.
class ScrollWindow {
  public:
    virtual ~ScrollWindow() = default;
    virtual void ShowNear(float bottom, float top) = 0;
};

}  // namespace crostic
