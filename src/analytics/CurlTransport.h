#pragma once

#include <atomic>
#include <string>

#include "analytics/EventTransport.h"

namespace crostic {

// Posts batches over HTTP or HTTPS with libcurl: the game's key in the "X-Game-Key" header,
// gzip-encoded JSON lines as the body, certificates checked, no redirects, other protocols
// refused, and timeouts so a dead network never holds a batch for long. libcurl is loaded by the
// first post, not with the program; where it cannot be, every post fails and says why.
class CurlTransport : public EventTransport {
  public:
    static constexpr long CONNECT_TIMEOUT_S = 5;
    static constexpr long TOTAL_TIMEOUT_S = 20;

    CurlTransport(std::string endpoint, std::string gameKey);
    Response Post(const std::string& gzipBody) override;
    void Cancel() override { cancelled_ = true; }

  private:
    std::string endpoint_;
    std::string keyHeader_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace crostic
