#include "analytics/CurlTransport.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <memory>

#include "platform/LateSymbol.h"
#include "platform/Log.h"

namespace crostic {

namespace {

size_t DiscardBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

int AbortWhenCancelled(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

// The libcurl functions a post calls. libcurl and the libraries it brings (TLS, HTTP/2, Kerberos,
// LDAP, SSH...) are opened by the first post, on the delivery thread, not by the program's start:
// loading them with the program cost every launch several milliseconds before its first frame.
struct Curl {
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    std::string problem;  // why libcurl is not there; empty once it is
};

// Opened once, by whichever post comes first; the library stays for the rest of the run.
const Curl& Library() {
    static const Curl curl = [] {
        Curl c;
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            const char* reason = dlerror();
            c.problem =
                std::string("libcurl could not be loaded: ") + (reason != nullptr ? reason : "unknown");
            Log::Error("[Analytics] {0}; events stay on the device", c.problem);
            return c;
        }
        decltype(&curl_global_init) globalInit = nullptr;
        const bool found = FindLateSymbol(library, globalInit, "curl_global_init") &&
                           FindLateSymbol(library, c.easyInit, "curl_easy_init") &&
                           FindLateSymbol(library, c.easyCleanup, "curl_easy_cleanup") &&
                           FindLateSymbol(library, c.easySetopt, "curl_easy_setopt") &&
                           FindLateSymbol(library, c.easyPerform, "curl_easy_perform") &&
                           FindLateSymbol(library, c.easyGetinfo, "curl_easy_getinfo") &&
                           FindLateSymbol(library, c.easyStrerror, "curl_easy_strerror") &&
                           FindLateSymbol(library, c.slistAppend, "curl_slist_append") &&
                           FindLateSymbol(library, c.slistFreeAll, "curl_slist_free_all");
        if (!found || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            c.problem = "libcurl could not start";
            Log::Error("[Analytics] {0}; events stay on the device", c.problem);
        }
        return c;
    }();
    return curl;
}

}  // namespace

CurlTransport::CurlTransport(std::string endpoint, std::string gameKey)
    : endpoint_(std::move(endpoint)), keyHeader_("X-Game-Key: " + gameKey) {}

EventTransport::Response CurlTransport::Post(const std::string& gzipBody) {
    Response response;
    if (cancelled_) {
        response.error = "cancelled";
        return response;
    }
    const Curl& lib = Library();
    if (!lib.problem.empty()) {
        response.error = lib.problem;
        return response;
    }
    std::unique_ptr<CURL, decltype(lib.easyCleanup)> curl(lib.easyInit(), lib.easyCleanup);
    if (!curl) {
        response.error = "libcurl could not start";
        return response;
    }
    curl_slist* headers = nullptr;
    headers = lib.slistAppend(headers, "Content-Type: application/x-ndjson");
    headers = lib.slistAppend(headers, "Content-Encoding: gzip");
    headers = lib.slistAppend(headers, keyHeader_.c_str());
    headers = lib.slistAppend(headers, "Expect:");
    std::unique_ptr<curl_slist, decltype(lib.slistFreeAll)> headerList(headers, lib.slistFreeAll);
    CURL* handle = curl.get();
    lib.easySetopt(handle, CURLOPT_URL, endpoint_.c_str());
    lib.easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easySetopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    lib.easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(handle, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_S);
    lib.easySetopt(handle, CURLOPT_TIMEOUT, TOTAL_TIMEOUT_S);
    lib.easySetopt(handle, CURLOPT_HTTPHEADER, headerList.get());
    lib.easySetopt(handle, CURLOPT_POST, 1L);
    lib.easySetopt(handle, CURLOPT_POSTFIELDS, gzipBody.data());
    lib.easySetopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(gzipBody.size()));
    lib.easySetopt(handle, CURLOPT_WRITEFUNCTION, DiscardBody);
    lib.easySetopt(handle, CURLOPT_NOPROGRESS, 0L);
    lib.easySetopt(handle, CURLOPT_XFERINFOFUNCTION, AbortWhenCancelled);
    lib.easySetopt(handle, CURLOPT_XFERINFODATA, &cancelled_);
    const CURLcode result = lib.easyPerform(handle);
    if (result != CURLE_OK) {
        response.error = lib.easyStrerror(result);
        return response;
    }
    lib.easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    if (response.status < 200 || response.status > 299) {
        response.error = "HTTP " + std::to_string(response.status);
    }
    return response;
}

}  // namespace crostic
