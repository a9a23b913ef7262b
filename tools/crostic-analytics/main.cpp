#include <iostream>
#include <string>
#include <vector>

#include "AnalyticsTool.h"

int main(int argc, char** argv) {
    const AnalyticsTool tool(std::filesystem::path(CROSTIC_SOURCE_DIR) / "analytics" / "server" / "queries");
    return tool.Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
