/*
 * Formats libuuid's random bytes as lower-case text.
 */
#include "lib/Guid.h"

#include <uuid/uuid.h>

namespace Lib {

std::string NewGuid() {
    uuid_t id;
    uuid_generate_random(id);
    // 36 characters and the closing zero.
    char text[37];
    uuid_unparse_lower(id, text);
    return text;
}

} // namespace Lib
