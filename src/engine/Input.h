#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Vector.h"

namespace Engine {

// clang-format off
enum class KeyCode {
    Escape, Backspace, Return,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};
// clang-format on

// What the player did, frame by frame. The mouse stands in for the single touch. Positions are screen pixels
// from the bottom-left corner. Escape is the back key; the window's close request presses it too.
// The backends and the test driver feed it; the frame loop reads it.
class Input {
public:
    static Vector2 MousePosition();
    // Pressed this frame, held now, released this frame.
    static bool GetMouseButtonDown();
    static bool GetMouseButton();
    static bool GetMouseButtonUp();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The text typed this frame, UTF-8.
    static const std::string& InputString();

    // "escape", "backspace", "return", "f1" to "f12", "a" to "z".
    static std::optional<KeyCode> KeyFromName(std::string_view name);

    // Feeding. BeginFrame forgets the previous frame's presses, releases and text.
    static void BeginFrame();
    static void PressMouse(Vector2 position);
    static void MoveMouse(Vector2 position);
    static void ReleaseMouse(Vector2 position);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void AddText(std::string_view text);
    // Nothing held, nothing pressed.
    static void Reset();
};

} // namespace Engine
