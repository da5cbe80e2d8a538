/*
 * Keeps one process-wide record of the mouse, the keys and the typed text, which feeding calls
 * write and query calls read. Held state lasts until a release or Reset, while the down, up and
 * text parts pile up until BeginFrame clears them. BeginFrame therefore has to run before a
 * frame's events are fed, or those events are lost. Nothing here locks, so feeding and reading
 * belong on one thread.
 */
#include "engine/Input.h"

#include <bitset>
#include <charconv>

namespace Engine {
namespace {

// Relies on Z being the last enumerator; a key added after it would index past the end of the
// bitsets.
constexpr size_t KeyCount = static_cast<size_t>(KeyCode::Z) + 1;

struct State {
    Vector2 mousePosition;
    bool mouseHeld = false;
    bool mouseDown = false;
    bool mouseUp = false;
    std::bitset<KeyCount> keysHeld;
    std::bitset<KeyCount> keysDown;
    std::bitset<KeyCount> keysUp;
    std::string text;
};

State& Current() {
    static State state;
    return state;
}

size_t Index(KeyCode key) { return static_cast<size_t>(key); }

} // namespace

Vector2 Input::MousePosition() { return Current().mousePosition; }
bool Input::GetMouseButtonDown() { return Current().mouseDown; }
bool Input::GetMouseButton() { return Current().mouseHeld; }
bool Input::GetMouseButtonUp() { return Current().mouseUp; }
bool Input::GetKeyDown(KeyCode key) { return Current().keysDown[Index(key)]; }
bool Input::GetKey(KeyCode key) { return Current().keysHeld[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return Current().keysUp[Index(key)]; }
const std::string& Input::InputString() { return Current().text; }

std::optional<KeyCode> Input::KeyFromName(std::string_view name) {
    if (name == "escape")
        return KeyCode::Escape;
    if (name == "backspace")
        return KeyCode::Backspace;
    if (name == "return")
        return KeyCode::Return;
    // Needs A to Z to be consecutive in KeyCode: "c" gives A + 2, which is C.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<KeyCode>(Index(KeyCode::A) + (name[0] - 'a'));
    // The test for '0' refuses "f01", and the parse must reach the end, so "f1x" fails too. "f12"
    // gives F1 + 11.
    if (name.size() >= 2 && name[0] == 'f' && name[1] != '0') {
        int number = 0;
        const char* end = name.data() + name.size();
        const auto parsed = std::from_chars(name.data() + 1, end, number);
        if (parsed.ec == std::errc{} && parsed.ptr == end && number >= 1 && number <= 12)
            return static_cast<KeyCode>(Index(KeyCode::F1) + number - 1);
    }
    return std::nullopt;
}

void Input::BeginFrame() {
    State& state = Current();
    state.mouseDown = false;
    state.mouseUp = false;
    state.keysDown.reset();
    state.keysUp.reset();
    state.text.clear();
}

void Input::PressMouse(Vector2 position) {
    State& state = Current();
    state.mousePosition = position;
    // A repeated press while held moves the pointer but starts no second click.
    if (!state.mouseHeld)
        state.mouseDown = true;
    state.mouseHeld = true;
}

void Input::MoveMouse(Vector2 position) { Current().mousePosition = position; }

void Input::ReleaseMouse(Vector2 position) {
    State& state = Current();
    state.mousePosition = position;
    // A release without a press reports nothing. Press and release within one frame leave both
    // down and up set, with held already false.
    if (state.mouseHeld)
        state.mouseUp = true;
    state.mouseHeld = false;
}

void Input::PressKey(KeyCode key) {
    State& state = Current();
    // Repeated presses of a held key, such as auto-repeat, do not count as new ones.
    if (!state.keysHeld[Index(key)])
        state.keysDown.set(Index(key));
    state.keysHeld.set(Index(key));
}

void Input::ReleaseKey(KeyCode key) {
    State& state = Current();
    if (state.keysHeld[Index(key)])
        state.keysUp.set(Index(key));
    state.keysHeld.reset(Index(key));
}

void Input::AddText(std::string_view text) { Current().text += text; }

void Input::Reset() { Current() = State{}; }

} // namespace Engine
