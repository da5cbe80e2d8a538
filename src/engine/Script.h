#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Vector.h"

namespace Engine {

// One line of a driver script. Points are window pixels from the top-left corner.
struct ScriptCommand {
    enum class Kind { Tap, Drag, Key, Wait, Shot, Quit };

    Kind Type = Kind::Wait;
    int Line = 0;
    Vector2 From;
    Vector2 To;
    // Drag: the frames the pointer takes from From to To; wait: the frames to wait.
    int Frames = 0;
    KeyCode Key = KeyCode::Escape;
    std::string Path;
};

// A line the driver cannot run; the message starts "NAME:LINE: ".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The test driver's script, one command a line ("#" starts a comment):
//   tap X Y                   press and, a frame later, release at (X, Y)
//   drag X1 Y1 X2 Y2 [FRAMES] press at the first point, move to the second over FRAMES frames (10), release
//   key NAME                  press and release a key (see Input::KeyFromName)
//   wait N | wait Ns          N frames, or N seconds of game time in whole frames
//   shot F.png                write the frame on screen as a PNG
//   quit                      end the run
class Script {
public:
    static constexpr int DefaultDragFrames = 10;

    // Throws ScriptError naming the first bad line: an unknown command, a missing or extra argument, a number
    // that is not one.
    static Script Parse(std::string_view text, std::string_view name);
    // Throws ScriptError when the file cannot be read.
    static Script Load(const std::filesystem::path& path);

    std::vector<ScriptCommand> Commands;
};

} // namespace Engine
