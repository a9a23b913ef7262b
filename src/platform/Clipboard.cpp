#include "platform/Clipboard.h"

#include "platform/Log.h"
#include "platform/Utf.h"

namespace crostic {

bool Clipboard::SetText(const std::u16string& text) {
    last_ = text;
    Log::Info("Clipboard: {0} characters copied", text.size());
    return true;
}

}  // namespace crostic
