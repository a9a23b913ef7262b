#pragma once

#include <optional>
#include <string>
#include <utility>

namespace crostic {

// Sends one batch of events (gzip-compressed JSON lines) to the collector, in one of two ways.
// Post waits for the answer: the desktop's delivery thread calls it, and Cancel (from any thread)
// makes a send in progress give up. Begin and Answer never wait, for a delivery driven by the
// game's frames (the browser page has no thread to wait on): Begin starts a send, Answer stays
// empty until its answer is in, one send at a time. A transport that can only wait answers
// within Begin.
class EventTransport {
  public:
    struct Response {
        long status = 0;  // HTTP status; 0 when no answer came (no network, timeout, cancelled)
        std::string error;
    };

    virtual ~EventTransport() = default;
    virtual Response Post(const std::string& gzipBody) = 0;
    virtual void Cancel() {}

    virtual void Begin(const std::string& gzipBody) { answer_ = Post(gzipBody); }
    virtual std::optional<Response> Answer() { return std::exchange(answer_, std::nullopt); }

    // True for an http:// or https:// address, the only ones a transport sends to.
    static bool IsUsableEndpoint(const std::string& endpoint) {
        return endpoint.rfind("http://", 0) == 0 || endpoint.rfind("https://", 0) == 0;
    }

  private:
    std::optional<Response> answer_;
};

}  // namespace crostic
