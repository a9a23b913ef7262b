#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// The commands of crostic-analytics, each writing its answer to `out` and its faults to `err`;
// each gives the process's exit code (0 done, 1 failed, 2 misused).
//   export DATA_DIR          the outbox's events, oldest first, one JSON line each
//   status DATA_DIR          events waiting, the oldest one's UTC time, the last delivery error
//   query NAME SERVER_DIR    a saved question, asked of the server as its read-only analyst
//   queries                  the names of the saved questions
class AnalyticsTool {
  public:
    explicit AnalyticsTool(std::filesystem::path queryFolder) : queryFolder_(std::move(queryFolder)) {}

    int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const;

    static std::string Usage();

  private:
    int Export(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) const;
    int Status(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) const;
    int Query(const std::string& name, const std::filesystem::path& serverDir, std::ostream& out,
              std::ostream& err) const;
    int ListQueries(std::ostream& out) const;

    std::filesystem::path queryFolder_;
};
