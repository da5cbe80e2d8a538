#pragma once

#include <string>

namespace Velmora {

class BuildNumber {
public:
    // The package's version code in decimal; Java exceptions propagate.
    static std::string GetBuildNumber();
};

} // namespace Velmora
