#include "app/web/BrowserStorage.h"

#include <emscripten.h>

namespace crostic {

void BrowserStorage::WriteBack() {
    EM_ASM({ Module.crosticWriteBack(); });
}

}  // namespace crostic
