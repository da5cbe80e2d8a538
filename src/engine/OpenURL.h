#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Only these addresses are handed to the system: https, http to this machine (localhost, 127.0.0.0/8, ::1)
// and mailto. Anything else could start an arbitrary handler (file:, a custom scheme) or leave the machine
// unencrypted.
bool IsOpenableAddress(std::string_view address);

// https, or http to this machine: what may be fetched from, since plain http off this machine can be read and
// changed on the way.
bool IsSecureWebAddress(std::string_view address);

// Percent-encodes UTF-8 text for a part of an address: letters, digits and "-._~" stay, everything else
// (spaces too) becomes %XX with upper-case hex.
std::string EscapeURL(std::string_view text);

// Opens the address with the desktop's URL handler (xdg-open, started without a shell). A refused address,
// or a handler that cannot be started, gives false and one log line.
bool OpenURL(std::string_view address);
// The same for an address that came from outside the game (a server's answer, a translated text): only https and
// mailto, since even a program on this machine could stand behind a plain http address.
bool OpenOutsideURL(std::string_view address);

} // namespace Engine
