#pragma once

#include <string>

namespace crostic {

// The system clipboard the game copies texts to. This base keeps the last text in memory and
// logs it (tests and headless runs); the SDL backend's puts it on the system's clipboard.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // False (logged) when the text could not be placed.
    virtual bool SetText(const std::u16string& text);
    const std::u16string& LastText() const { return last_; }

  protected:
    std::u16string last_;
};

}  // namespace crostic
