#pragma once

#include <filesystem>

#include "platform/AudioOutput.h"
#include "platform/Clipboard.h"
#include "platform/EventService.h"
#include "platform/Haptics.h"
#include "platform/LocalClock.h"
#include "platform/PictureShare.h"
#include "platform/TextMeasurer.h"
#include "platform/UrlOpener.h"
#include "platform/UtcClock.h"
#include "platform/WorkClock.h"

namespace crostic {

class AdNetwork;
class PreferenceStore;
class TextResources;
class BuildSettings;
class BillingService;

// What the platform lends the runtime: the preference store, the shipped text resources, the
// settings of the build, the persistent data directory, sound, vibration, links, text
// measurement, the local date and time, universal time, a steady clock for work split over
// frames, the advertising network, the analytics service, the clipboard and the sharing of
// pictures. The owner (the app, or a test) keeps
// them alive longer than the runtime; the output services default to quiet stand-ins.
class PlatformServices {
  public:
    PreferenceStore* preferences = nullptr;
    TextResources* resources = nullptr;
    BuildSettings* settings = nullptr;
    std::filesystem::path dataDirectory;
    BillingService* billing = nullptr;
    AudioOutput* audio = &quietAudio_;
    Haptics* haptics = &loggingHaptics_;
    UrlOpener* urls = &loggingUrls_;
    TextMeasurer* textMeasurer = &estimatingMeasurer_;
    LocalClock* localClock = &fixedClock_;
    AdNetwork* ads = nullptr;  // none: the game shows no ads
    UtcClock* utcClock = &fixedUtcClock_;
    EventService* events = &quietEvents_;
    WorkClock* workClock = &stoppedClock_;
    Clipboard* clipboard = &memoryClipboard_;
    PictureShare* pictures = &noPictures_;

  private:
    AudioOutput quietAudio_;
    Haptics loggingHaptics_;
    UrlOpener loggingUrls_;
    TextMeasurer estimatingMeasurer_;
    LocalClock fixedClock_;
    UtcClock fixedUtcClock_;
    EventService quietEvents_;
    WorkClock stoppedClock_;
    Clipboard memoryClipboard_;
    PictureShare noPictures_;
};

}  // namespace crostic
