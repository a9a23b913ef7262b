#include "analytics/Guid.h"

#include "platform/Random.h"

namespace crostic {

std::string NewGuid() {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    for (char& c : text) {
        if (c == 'x') {
            c = HEX[Random::Range(0, 16)];
        } else if (c == 'y') {
            c = HEX[8 + Random::Range(0, 4)];
        }
    }
    return text;
}

}  // namespace crostic
