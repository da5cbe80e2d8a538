#pragma once

#include <string>

namespace Velmora {

// The name analytics reports for an HTTP status, as in "NotFound" for 404; a status without a name (0 when no
// answer came) gives its number.
std::string HttpStatusName(int status);

} // namespace Velmora
