#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace crostic {

// Universal time in milliseconds since 1970, as analytics stamps its events and counts its days.
// This base reads no clock and always says 2000-01-01 00:00:00 UTC; the SDL backend's clock reads
// the system's. An override (tests) pins the time it says.
class UtcClock {
  public:
    static constexpr int64_t Y2000_MS = 946684800000;

    virtual ~UtcClock() = default;

    int64_t NowMs() const { return override_ ? *override_ : SystemNowMs(); }
    void SetOverride(std::optional<int64_t> ms) { override_ = ms; }

    // "yyyy-MM-dd" of a time in milliseconds since 1970.
    static std::string DateText(int64_t ms);

  protected:
    virtual int64_t SystemNowMs() const { return Y2000_MS; }

  private:
    std::optional<int64_t> override_;
};

}  // namespace crostic
