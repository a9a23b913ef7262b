#pragma once

#include <optional>
#include <string>

#include "analytics/EventTransport.h"

namespace crostic {

// Posts batches from the browser build with the browser's fetch, never waiting: Begin starts the
// request and Answer picks up its outcome on a later frame. The same request as the desktop's
// (the game's key in "X-Game-Key", gzip-encoded JSON lines); the key and the encoding make the
// browser ask the collector first (the CORS preflight), which the gateway answers for the game's
// origin. No cookies, no redirects, and a request still open after TOTAL_TIMEOUT_S is aborted.
class FetchTransport : public EventTransport {
  public:
    static constexpr int TOTAL_TIMEOUT_S = 20;

    FetchTransport(std::string endpoint, std::string gameKey);
    ~FetchTransport() override;
    FetchTransport(const FetchTransport&) = delete;
    FetchTransport& operator=(const FetchTransport&) = delete;

    // A page cannot wait for an answer: this fails at once without sending.
    Response Post(const std::string& gzipBody) override;
    void Cancel() override;
    void Begin(const std::string& gzipBody) override;
    std::optional<Response> Answer() override;

  private:
    std::string endpoint_;
    std::string gameKey_;
    int request_ = 0;  // the page's number of the request in flight; 0: none
};

}  // namespace crostic
