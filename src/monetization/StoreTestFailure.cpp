#include "monetization/StoreTestFailure.h"

#include <array>
#include <utility>

namespace crostic {

std::optional<StoreTestFailure> ParseStoreTestFailure(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, StoreTestFailure>, 10> NAMES = {{
        {"", StoreTestFailure::None},
        {"connect", StoreTestFailure::Connect},
        {"purchase", StoreTestFailure::Purchase},
        {"cancel", StoreTestFailure::Cancel},
        {"consume", StoreTestFailure::Consume},
        {"signature", StoreTestFailure::Signature},
        {"unknown-product", StoreTestFailure::UnknownProduct},
        {"redeliver", StoreTestFailure::Redeliver},
        {"stop-after-payment", StoreTestFailure::StopAfterPayment},
        {"stop-after-consume", StoreTestFailure::StopAfterConsume},
    }};
    for (const auto& [name, failure] : NAMES) {
        if (name == text) {
            return failure;
        }
    }
    return std::nullopt;
}

}  // namespace crostic
