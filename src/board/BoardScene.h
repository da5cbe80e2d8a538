#pragma once

#include <string>

namespace Engine {
class GameObject;
}

class SolitaireSessionScript;

// The board's templates by name.
struct BoardTemplates {
    static constexpr const char* Session = "SolitaireSession";
    static constexpr const char* Card = "Card";
    static constexpr const char* TableLayout = "TableLayout";
    static constexpr const char* LeftHandTableLayout = "TableLayoutLeftHand";
    static constexpr const char* TableauStack = "TableauStack";
    static constexpr const char* WasteStack = "WasteStack";
    static constexpr const char* FoundationStack = "FoundationStack";
    static constexpr const char* Highlight = "Highlight";
};

// Registers the board's templates and adds what every board needs to the scene: the timing record, and the
// table root "SessionTableRoot" inside the table area, a rectangle of the interface root that fits the table to
// the screen. The app and the tests share it.
void AddBoard(Engine::GameObject& uiPanel);
// A new board controller from its template, not dealt yet.
SolitaireSessionScript& MakeSession();
