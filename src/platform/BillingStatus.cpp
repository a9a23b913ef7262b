#include "platform/BillingStatus.h"

namespace crostic {

std::string_view BillingStatusName(BillingStatus status) {
    switch (status) {
        case BillingStatus::Success:
            return "success";
        case BillingStatus::Cancelled:
            return "cancelled";
        case BillingStatus::Failed:
            return "failed";
        case BillingStatus::NotConnected:
            return "not connected";
        case BillingStatus::ItemUnavailable:
            return "item unavailable";
        case BillingStatus::SecurityCheckFailed:
            return "security check failed";
    }
    return "unknown";
}

}  // namespace crostic
