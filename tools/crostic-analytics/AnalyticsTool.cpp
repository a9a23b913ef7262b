#include "AnalyticsTool.h"

#include <curl/curl.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "ServerConfig.h"
#include "analytics/Outbox.h"
#include "analytics/OutboxEventService.h"
#include "platform/UtcClock.h"

namespace {

using crostic::Outbox;

// Opens the outbox of a data folder without creating one where there is none.
bool OpenOutbox(const std::filesystem::path& dataDir, Outbox& outbox, std::ostream& err) {
    const std::filesystem::path file = dataDir / crostic::OutboxEventService::OUTBOX_FILE;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        err << "crostic-analytics: no outbox at " << file.string() << "\n";
        return false;
    }
    std::string error;
    if (!outbox.Open(file, error)) {
        err << "crostic-analytics: cannot open " << file.string() << ": " << error << "\n";
        return false;
    }
    return true;
}

size_t Collect(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Saved question names are plain words: nothing from the command line reaches a path otherwise.
bool IsQueryName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

std::string AnalyticsTool::Usage() {
    return "usage: crostic-analytics export DATA_DIR\n"
           "       crostic-analytics status DATA_DIR\n"
           "       crostic-analytics query NAME SERVER_DIR\n"
           "       crostic-analytics queries\n";
}

int AnalyticsTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const {
    if (args.size() == 2 && args[0] == "export") {
        return Export(args[1], out, err);
    }
    if (args.size() == 2 && args[0] == "status") {
        return Status(args[1], out, err);
    }
    if (args.size() == 3 && args[0] == "query") {
        return Query(args[1], args[2], out, err);
    }
    if (args.size() == 1 && args[0] == "queries") {
        return ListQueries(out);
    }
    err << Usage();
    return 2;
}

int AnalyticsTool::Export(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) const {
    Outbox outbox;
    if (!OpenOutbox(dataDir, outbox, err)) {
        return 1;
    }
    constexpr int PAGE = 10000;
    int64_t after = 0;
    while (true) {
        const std::vector<crostic::QueuedEvent> page = outbox.After(after, PAGE);
        for (const crostic::QueuedEvent& event : page) {
            out << event.line << "\n";
        }
        if (page.size() < PAGE) {
            return 0;
        }
        after = page.back().seq;
    }
}

int AnalyticsTool::Status(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) const {
    Outbox outbox;
    if (!OpenOutbox(dataDir, outbox, err)) {
        return 1;
    }
    const Outbox::Status status = outbox.ReadStatus();
    out << "waiting: " << status.waiting << "\n";
    if (status.oldestTimeMs) {
        const int64_t ms = *status.oldestTimeMs;
        const int64_t dayMs = ((ms % 86400000) + 86400000) % 86400000;
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", static_cast<int>(dayMs / 3600000),
                      static_cast<int>(dayMs / 60000 % 60), static_cast<int>(dayMs / 1000 % 60));
        out << "oldest: " << crostic::UtcClock::DateText(ms) << " " << clock << " UTC\n";
    } else {
        out << "oldest: none\n";
    }
    out << "last delivery error: " << (status.lastError.empty() ? "none" : status.lastError) << "\n";
    return 0;
}

int AnalyticsTool::ListQueries(std::ostream& out) const {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(queryFolder_, ec)) {
        if (entry.path().extension() == ".sql") {
            names.insert(entry.path().stem().string());
        }
    }
    for (const std::string& name : names) {
        out << name << "\n";
    }
    return 0;
}

int AnalyticsTool::Query(const std::string& name, const std::filesystem::path& serverDir, std::ostream& out,
                         std::ostream& err) const {
    if (!IsQueryName(name)) {
        err << "crostic-analytics: no saved query " << name << "\n";
        return 2;
    }
    std::ifstream file(queryFolder_ / (name + ".sql"));
    if (!file) {
        err << "crostic-analytics: no saved query " << name << " (see: crostic-analytics queries)\n";
        return 2;
    }
    const std::string sql((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    const std::optional<ServerConfig> server = ServerConfig::Load(serverDir, error);
    if (!server) {
        err << "crostic-analytics: " << error << "\n";
        return 1;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        err << "crostic-analytics: libcurl could not start\n";
        return 1;
    }
    const std::string url = "http://127.0.0.1:" + server->Get("CLICKHOUSE_HTTP_PORT") +
                            "/?default_format=PrettyCompactNoEscapes&database=" + server->Get("DATABASE");
    const std::string user = server->Get("ANALYST_USER");
    const std::string password = server->Get("ANALYST_PASSWORD");
    std::string body;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, password.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, sql.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    const CURLcode result = curl_easy_perform(curl.get());
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK || status != 200) {
        err << "crostic-analytics: query " << name
            << " failed: " << (result != CURLE_OK ? curl_easy_strerror(result) : body) << "\n";
        return 1;
    }
    out << body;
    return 0;
}
