#include "scenes/ReadingLook.h"

#include <algorithm>

#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"

namespace crostic {

namespace {

PreferenceStore* Prefs() {
    return Runtime::Instance().Services().preferences;
}

}  // namespace

int ReadingLook::TextSize() {
    const ReadingLook* live = instance.Get();
    return live != nullptr ? live->textSize_ : 0;
}

bool ReadingLook::HighContrast() {
    const ReadingLook* live = instance.Get();
    return live != nullptr && live->highContrast_;
}

int ReadingLook::Revision() {
    const ReadingLook* live = instance.Get();
    return live != nullptr ? live->revision_ : 0;
}

void ReadingLook::Awake() {
    instance = Ref<ReadingLook>(this);
    if (PreferenceStore* prefs = Prefs()) {
        const std::string size = prefs->GetString(TEXT_SIZE_KEY, SIZE_NAMES[0]);
        textSize_ = static_cast<int>(std::find(SIZE_NAMES, SIZE_NAMES + SIZES, size) - SIZE_NAMES) % SIZES;
        highContrast_ = prefs->GetString(HIGH_CONTRAST_KEY, "Off") == "On";
    }
}

void ReadingLook::OnDestroy() {
    if (instance.Get() == this) {
        instance = Ref<ReadingLook>();
    }
}

void ReadingLook::SetTextSize(int size) {
    size = std::clamp(size, 0, SIZES - 1);
    if (size == textSize_) {
        return;
    }
    textSize_ = size;
    ++revision_;
    if (PreferenceStore* prefs = Prefs()) {
        prefs->SetString(TEXT_SIZE_KEY, SIZE_NAMES[size]);
        prefs->Flush();
    }
}

void ReadingLook::SetHighContrast(bool on) {
    if (on == highContrast_) {
        return;
    }
    highContrast_ = on;
    ++revision_;
    if (PreferenceStore* prefs = Prefs()) {
        prefs->SetString(HIGH_CONTRAST_KEY, on ? "On" : "Off");
        prefs->Flush();
    }
}

}  // namespace crostic
