#pragma once

namespace crostic {

// The banner at the foot of the screen, as the menu sees it: the ads controller, which sits above
// the menu (it pays into the wallet).
class StandardBanner {
  public:
    virtual ~StandardBanner() = default;
    virtual void ShowHideStandardBanner(bool show) = 0;
};

}  // namespace crostic
