#pragma once

#include <string>

namespace crostic {

// A new random identifier in the usual GUID text form (version 4, lower-case hex,
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"), drawn from the game's general generator.
std::string NewGuid();

}  // namespace crostic
