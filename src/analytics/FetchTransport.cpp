#include "analytics/FetchTransport.h"

#include <emscripten.h>

namespace crostic {

namespace {

// The page keeps each request's outcome under its number until the game has read it: status -1
// while it is open, then the HTTP status, or 0 with a reason when no answer came.
EM_JS(int, crostic_post_begin, (const char* url, const char* key, const char* body, int size, int timeoutMs),
      {
          var posts = Module.crosticPosts || (Module.crosticPosts = {next : 1, open : {}});
          var id = posts.next++;
          var controller = new AbortController();
          var entry = {status : -1, error : '', controller : controller, timedOut : false};
          posts.open[id] = entry;
          var timer = setTimeout(
              function() {
                  entry.timedOut = true;
                  controller.abort();
              },
              timeoutMs);
          fetch(UTF8ToString(url), {
              method : 'POST',
              mode : 'cors',
              credentials : 'omit',
              redirect : 'error',
              cache : 'no-store',
              headers : {
                  'Content-Type' : 'application/x-ndjson',
                  'Content-Encoding' : 'gzip',
                  'X-Game-Key' : UTF8ToString(key)
              },
              body : HEAPU8.slice(body, body + size),
              signal : controller.signal
          })
              .then(
                  function(response) {
                      entry.status = response.status;
                      if (!response.ok)
                          entry.error = 'HTTP ' + response.status;
                  },
                  function(err) {
                      entry.status = 0;
                      entry.error = entry.timedOut              ? 'Timeout was reached'
                                    : controller.signal.aborted ? 'cancelled'
                                                                : String(err);
                  })
              .then(function() { clearTimeout(timer); });
          return id;
      });

EM_JS(int, crostic_post_status, (int id), {
    var entry = Module.crosticPosts && Module.crosticPosts.open[id];
    return entry ? entry.status : 0;
});

EM_JS(void, crostic_post_error, (int id, char* out, int capacity), {
    var entry = Module.crosticPosts && Module.crosticPosts.open[id];
    stringToUTF8(entry ? entry.error : 'no such request', out, capacity);
});

EM_JS(void, crostic_post_forget, (int id), {
    if (Module.crosticPosts)
        delete Module.crosticPosts.open[id];
});

EM_JS(void, crostic_post_abort, (int id), {
    var entry = Module.crosticPosts && Module.crosticPosts.open[id];
    if (entry)
        entry.controller.abort();
});

}  // namespace

FetchTransport::FetchTransport(std::string endpoint, std::string gameKey)
    : endpoint_(std::move(endpoint)), gameKey_(std::move(gameKey)) {}

FetchTransport::~FetchTransport() {
    if (request_ != 0) {
        crostic_post_abort(request_);
        crostic_post_forget(request_);
    }
}

EventTransport::Response FetchTransport::Post(const std::string&) {
    return {0, "the page cannot wait for an answer"};
}

void FetchTransport::Cancel() {
    if (request_ != 0) {
        crostic_post_abort(request_);
    }
}

void FetchTransport::Begin(const std::string& gzipBody) {
    if (request_ != 0) {
        crostic_post_forget(request_);
    }
    request_ = crostic_post_begin(endpoint_.c_str(), gameKey_.c_str(), gzipBody.data(),
                                  static_cast<int>(gzipBody.size()), TOTAL_TIMEOUT_S * 1000);
}

std::optional<EventTransport::Response> FetchTransport::Answer() {
    if (request_ == 0) {
        return Response{0, "nothing was sent"};
    }
    const int status = crostic_post_status(request_);
    if (status < 0) {
        return std::nullopt;
    }
    Response response;
    response.status = status;
    char error[256] = {};
    crostic_post_error(request_, error, sizeof error);
    response.error = error;
    crostic_post_forget(request_);
    request_ = 0;
    return response;
}

}  // namespace crostic
