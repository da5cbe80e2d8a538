/*
 * Turns the text of a driver script into a list of commands, stopping at the first bad line with a
 * ScriptError. Load reads the whole file and hands it to Parse, which cuts the text into lines,
 * splits each into words and gives every line that has some to a LineReader. The reader picks the
 * command by its first word, checks the number of arguments before it touches them, then converts
 * each one. Nothing is run here; the commands come out in script order.
 */
#include "engine/Script.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/Loop.h"

namespace Engine {
namespace {

// Everything from the first '#' is dropped, even in the middle of a word, so a file name cannot
// contain one. Splitting on white space also removes the '\r' of Windows line ends.
std::vector<std::string> Words(std::string_view line) {
    std::istringstream stream{std::string(line.substr(0, line.find('#')))};
    return {std::istream_iterator<std::string>(stream), std::istream_iterator<std::string>()};
}

class LineReader {
public:
    // The words must not be empty, since words[0] is read as the verb. The name is only a view, so
    // its text must outlive the reader.
    LineReader(std::string_view name, int line, std::vector<std::string> words)
        : name(name), line(line), words(std::move(words)) {}

    [[noreturn]] void Fail(std::string_view message) const {
        throw ScriptError(fmt::format("{}:{}: {}", name, line, message));
    }

    // Counts the words after the verb. Read calls it before using any argument, which keeps the
    // direct indexing of words in range.
    void ExpectArguments(size_t lowest, size_t highest, std::string_view usage) const {
        const size_t count = words.size() - 1;
        if (count < lowest || count > highest)
            Fail(fmt::format("{} takes {}", words[0], usage));
    }

    float Number(size_t index) const {
        const std::string& word = words.at(index);
        float value = 0;
        const auto parsed = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word must be consumed, so "12px" fails. "inf" and "nan" do parse and are
        // turned away by isfinite.
        if (parsed.ec != std::errc{} || parsed.ptr != word.data() + word.size() || !std::isfinite(value))
            Fail(fmt::format("'{}' is not a number", word));
        return value;
    }

    // A value too large for an int fails like a malformed one, because from_chars then reports an
    // error.
    int Count(std::string_view word, int lowest) const {
        int value = 0;
        const auto parsed = std::from_chars(word.data(), word.data() + word.size(), value);
        if (parsed.ec != std::errc{} || parsed.ptr != word.data() + word.size() || value < lowest)
            Fail(fmt::format("'{}' is not a whole number of at least {}", word, lowest));
        return value;
    }

    int WaitFrames(const std::string& word) const {
        if (word.empty() || word.back() != 's')
            return Count(word, 0);
        float seconds = 0;
        const char* end = word.data() + word.size() - 1;
        const auto parsed = std::from_chars(word.data(), end, seconds);
        if (parsed.ec != std::errc{} || parsed.ptr != end || !std::isfinite(seconds) || seconds < 0)
            Fail(fmt::format("'{}' is not a number of seconds", word));
        // A part of a frame counts as a whole one: 2.3 frames wait 3. The small subtraction keeps
        // rounding noise from adding a frame, so 30.0000002 still gives 30, and "0s" gives 0.
        return static_cast<int>(std::ceil(seconds / Loop::HeadlessFrameSeconds - 1e-6));
    }

    ScriptCommand Read() const {
        ScriptCommand command;
        command.Line = line;
        const std::string& verb = words[0];
        if (verb == "tap") {
            ExpectArguments(2, 2, "X Y");
            command.Type = ScriptCommand::Kind::Tap;
            command.From = command.To = {Number(1), Number(2)};
        } else if (verb == "drag") {
            ExpectArguments(4, 5, "X1 Y1 X2 Y2 [FRAMES]");
            command.Type = ScriptCommand::Kind::Drag;
            command.From = {Number(1), Number(2)};
            command.To = {Number(3), Number(4)};
            // Six words are the verb, four coordinates and the frame count.
            command.Frames = words.size() == 6 ? Count(words[5], 1) : Script::DefaultDragFrames;
        } else if (verb == "key") {
            ExpectArguments(1, 1, "a key name");
            command.Type = ScriptCommand::Kind::Key;
            const auto key = Input::KeyFromName(words[1]);
            if (!key)
                Fail(fmt::format("unknown key '{}'", words[1]));
            command.Key = *key;
        } else if (verb == "wait") {
            ExpectArguments(1, 1, "N frames or Ns seconds");
            command.Type = ScriptCommand::Kind::Wait;
            command.Frames = WaitFrames(words[1]);
        } else if (verb == "shot") {
            ExpectArguments(1, 1, "a file name");
            command.Type = ScriptCommand::Kind::Shot;
            command.Path = words[1];
        } else if (verb == "quit") {
            ExpectArguments(0, 0, "nothing");
            command.Type = ScriptCommand::Kind::Quit;
        } else {
            Fail(fmt::format("unknown command '{}'", verb));
        }
        return command;
    }

private:
    std::string_view name;
    int line;
    std::vector<std::string> words;
};

} // namespace

Script Script::Parse(std::string_view text, std::string_view name) {
    Script script;
    int line = 0;
    while (!text.empty()) {
        ++line;
        const size_t end = text.find('\n');
        std::vector<std::string> words = Words(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!words.empty())
            script.Commands.push_back(LineReader(name, line, std::move(words)).Read());
    }
    return script;
}

Script Script::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw ScriptError(fmt::format("{}: the script cannot be read", path.string()));
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return Parse(text, path.string());
}

} // namespace Engine
