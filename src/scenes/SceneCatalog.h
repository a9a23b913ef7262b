#pragma once

#include <string>

namespace crostic {

class Runtime;

// Registers every scene of the game with the runtime, in build-index order, and puts up what
// stands over all of them (the warning that progress cannot be saved).
void RegisterScenes(Runtime& runtime);

// The scene the game opens with.
std::string FirstSceneName();

}  // namespace crostic
