/*
 * Walks the arguments once, left to right, taking flags alone and other options together with the
 * argument after them. A repeated option overrides the earlier one, and the first problem found
 * throws, so no partly filled options are returned.
 */
#include "engine/DriverOptions.h"

#include <charconv>
#include <fmt/format.h>
#include <stdexcept>

namespace Engine {
namespace {

int PositiveNumber(std::string_view text, std::string_view option) {
    int value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the parse to reach the end of the text rejects "12px"; an empty text or a number
    // too large for int sets the error code.
    if (parsed.ec != std::errc{} || parsed.ptr != text.data() + text.size() || value <= 0)
        throw std::invalid_argument(fmt::format("{} needs a positive whole number, not '{}'", option, text));
    return value;
}

} // namespace

DriverOptions DriverOptions::Parse(const std::vector<std::string>& arguments) {
    DriverOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--headless") {
            options.Headless = true;
            continue;
        }
        // Names are checked before values, so an unknown option in last place is reported as
        // unknown, not as lacking a value.
        if (option != "--size" && option != "--data-dir" && option != "--script" && option != "--frames" &&
            option != "--screenshot")
            throw std::invalid_argument(fmt::format("unknown option '{}'", option));
        if (i + 1 == arguments.size())
            throw std::invalid_argument(fmt::format("{} needs a value after it", option));
        // The next argument is taken whatever it looks like, even if it starts with dashes. For
        // --data-dir it is merely skipped.
        const std::string& value = arguments[++i];
        if (option == "--size") {
            // "540x960" splits at index 3 into 540 and 960; "540x960x2" fails because "960x2" is
            // not a whole number.
            const size_t cross = value.find('x');
            if (cross == std::string::npos)
                throw std::invalid_argument(fmt::format("--size needs WIDTHxHEIGHT, not '{}'", value));
            options.Width = PositiveNumber(std::string_view(value).substr(0, cross), "--size");
            options.Height = PositiveNumber(std::string_view(value).substr(cross + 1), "--size");
        } else if (option == "--script") {
            options.ScriptPath = value;
        } else if (option == "--frames") {
            options.Frames = PositiveNumber(value, "--frames");
        } else if (option == "--screenshot") {
            options.ScreenshotPath = value;
        }
    }
    return options;
}

} // namespace Engine
