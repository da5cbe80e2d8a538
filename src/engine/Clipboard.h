#pragma once

#include <string>

namespace Engine {

// The system clipboard while the window is open; headless, a text kept in the process.
class Clipboard {
public:
    static std::string GetText();
    static void SetText(const std::string& text);
};

} // namespace Engine
