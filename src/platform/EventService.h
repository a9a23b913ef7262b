#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace crostic {

// One typed value of an event: integer, float, boolean or text.
using EventValue = std::variant<int, float, bool, std::string>;
// An event's named values, in the order they were set.
using EventFields = std::vector<std::pair<std::string, EventValue>>;

enum class ProgressionStatus { Start, Complete };
enum class ResourceFlow { Source, Sink };

// The analytics service both reporters stand on. The game reporter sends design, progression
// and resource events and sets three custom dimensions; the event reporter sends named events
// with typed parameters. Recording never fails towards the caller and never waits on the
// network: a service keeps what it cannot send yet. This base records nothing (tests, a build
// without analytics); the game's service keeps every event in a durable outbox.
class EventService {
  public:
    virtual ~EventService() = default;

    // Makes the service ready to record, synchronously, so no event of the run is lost. Calling
    // it again changes nothing. False, with the reason in `error`, when it cannot record at all.
    virtual bool Start(std::string& error) { return true; }
    virtual bool IsStarted() const { return true; }

    // The game reporter's events. A design event's identifier may hold colons (a hierarchy).
    virtual void Design(std::string_view eventId, std::optional<float> value, const EventFields& fields) {}
    virtual void Progression(ProgressionStatus status, std::string_view first, std::string_view second,
                             std::optional<int> score) {}
    virtual void Resource(ResourceFlow flow, std::string_view currency, float amount,
                          std::string_view itemType, std::string_view itemId) {}
    // index 1 to 3; the value is attached to the game reporter's later events.
    virtual void SetCustomDimension(int index, std::string_view value) {}

    // The event reporter's named events.
    virtual void Record(std::string_view eventName, const EventFields& parameters) {}

    // Asks for whatever is waiting to be sent now (the app is quitting); never blocks.
    virtual void Flush() {}
};

}  // namespace crostic
