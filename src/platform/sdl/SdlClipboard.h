#pragma once

#include "platform/Clipboard.h"

namespace crostic {

// The system clipboard through SDL; the text is also kept as the base keeps it.
class SdlClipboard : public Clipboard {
  public:
    bool SetText(const std::u16string& text) override;
};

}  // namespace crostic
