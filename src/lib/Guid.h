#pragma once

#include <string>

namespace Lib {

// A new random GUID as 32 lower-case hexadecimal digits in groups 8-4-4-4-12.
std::string NewGuid();

} // namespace Lib
