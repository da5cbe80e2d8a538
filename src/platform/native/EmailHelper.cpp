#include "platform/native/EmailHelper.h"

#include "engine/OpenURL.h"

namespace Velmora {

bool EmailHelper::SendEmail(const std::string& address, const std::string& subject, const std::string& body) {
    std::string link = "mailto:" + address;
    if (!subject.empty())
        link += "?subject=" + EscapeURL(subject);
    if (!body.empty())
        link += (subject.empty() ? "?body=" : "&body=") + EscapeURL(body);
    return Engine::OpenURL(link);
}

// The engine's escaping already writes a space as "%20", which every mail program reads (a "+" is not).
std::string EmailHelper::EscapeURL(const std::string& text) { return Engine::EscapeURL(text); }

} // namespace Velmora
