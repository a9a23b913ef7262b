#pragma once

#include <string>

namespace crostic {

// Sends one batch of events (gzip-compressed JSON lines) to the collector. Called from the
// delivery thread only; Cancel may come from any thread and makes a send in progress give up.
class EventTransport {
  public:
    struct Response {
        long status = 0;  // HTTP status; 0 when no answer came (no network, timeout, cancelled)
        std::string error;
    };

    virtual ~EventTransport() = default;
    virtual Response Post(const std::string& gzipBody) = 0;
    virtual void Cancel() {}
};

}  // namespace crostic
