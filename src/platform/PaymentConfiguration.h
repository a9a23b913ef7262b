#pragma once

#include "platform/SecurityCheck.h"

namespace crostic {

// How a Payment connection is set up: the security check every purchase must pass.
struct PaymentConfiguration {
    SecurityCheck securityCheck;
};

}  // namespace crostic
