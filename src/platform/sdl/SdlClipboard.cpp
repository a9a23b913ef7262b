#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include "platform/Log.h"
#include "platform/Utf.h"

namespace crostic {

bool SdlClipboard::SetText(const std::u16string& text) {
    Clipboard::SetText(text);
    if (SDL_SetClipboardText(ToUtf8(text).c_str()) != 0) {
        Log::Warning("SdlClipboard: the text couldn't be copied: {0}", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace crostic
