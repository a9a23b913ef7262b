#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/EventService.h"

namespace crostic {

// Keeps every call as one entry: design events by identifier, named events by name, and
// progression and resource events as "progression:Start:puzzle:3" / "resource:Source:coins:..."
// with their numbers in the fields.
class RecordingEventService : public EventService {
  public:
    struct Entry {
        std::string kind;  // design, progression, resource, event
        std::string name;
        EventFields fields;
        std::optional<float> value;

        const EventValue* Field(const std::string& key) const {
            for (const auto& [k, v] : fields) {
                if (k == key) {
                    return &v;
                }
            }
            return nullptr;
        }
    };

    bool Start(std::string& error) override {
        ++starts;
        if (!failure.empty()) {
            error = failure;
            return false;
        }
        started = true;
        return true;
    }
    bool IsStarted() const override { return started; }
    void Design(std::string_view id, std::optional<float> value, const EventFields& fields) override {
        entries.push_back({"design", std::string(id), fields, value});
    }
    void Progression(ProgressionStatus status, std::string_view first, std::string_view second,
                     std::optional<int> score) override {
        EventFields fields;
        if (score) {
            fields.emplace_back("score", *score);
        }
        entries.push_back({"progression",
                           std::string(status == ProgressionStatus::Start ? "Start:" : "Complete:") +
                               std::string(first) + ":" + std::string(second),
                           fields, std::nullopt});
    }
    void Resource(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                  std::string_view itemId) override {
        entries.push_back({"resource",
                           std::string(flow == ResourceFlow::Source ? "Source:" : "Sink:") +
                               std::string(currency) + ":" + std::string(itemType) + ":" +
                               std::string(itemId),
                           {{"amount", amount}},
                           std::nullopt});
    }
    void SetCustomDimension(int index, std::string_view value) override {
        dimensions.emplace_back(std::to_string(index) + "=" + std::string(value));
    }
    void Record(std::string_view name, const EventFields& parameters) override {
        entries.push_back({"event", std::string(name), parameters, std::nullopt});
    }
    void Flush() override { ++flushes; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Entry& e : entries) {
            names.push_back(e.name);
        }
        return names;
    }
    // Both reporters send a "session_end": give the kind to tell them apart.
    const Entry* Find(const std::string& name, const std::string& kind = "") const {
        auto it =
            std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return Is(e, name, kind); });
        return it == entries.end() ? nullptr : &*it;
    }
    int CountOf(const std::string& name, const std::string& kind = "") const {
        return static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return Is(e, name, kind); }));
    }
    static bool Is(const Entry& e, const std::string& name, const std::string& kind) {
        return e.name == name && (kind.empty() || e.kind == kind);
    }

    std::vector<Entry> entries;
    std::vector<std::string> dimensions;
    std::string failure;  // set: Start fails with this reason
    bool started = false;
    int starts = 0;
    int flushes = 0;
};

}  // namespace crostic
