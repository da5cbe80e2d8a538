#pragma once

#include <string>

namespace Velmora {

// Opening a mail to write with the system's mail program.
class EmailHelper {
public:
    // Opens "mailto:" + address with the subject and body that are not empty; false when it could not be opened.
    static bool SendEmail(const std::string& address, const std::string& subject, const std::string& body);
    // Percent-encoded UTF-8, spaces as "%20".
    static std::string EscapeURL(const std::string& text);
};

} // namespace Velmora
