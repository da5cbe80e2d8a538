#pragma once

#include <optional>
#include <vector>

#include "app/common/SkinSet.h"
#include "app/common/TableBackground.h"
#include "engine/CallbackList.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Task.h"
#include "engine/ui/Image.h"
#include "platform/base/ComponentSingleton.h"

// The game screen's HUD controller.
class UIManager : public Velmora::ComponentSingleton<UIManager> {
public:
    // ---- Looks: the table background, the skin sets and the foundation borders (UIManagerLooks.cpp) ----
    Engine::ObjectHandle<Engine::UI::Image> gameBackground;
    // Where a skin set's background object is built.
    Engine::ObjectHandle<Engine::GameObject> backgroundRoot;
    struct BackgroundUi {
        Engine::ObjectHandle<Engine::UI::Image> dailyLogo;
    } backgroundUi;

    // Puts the chosen table look on screen now and whenever the settings change it; call before the first frame.
    void StartLooks();
    // With table pictures: the chosen picture, the first one standing in while it loads. Without: the skin set
    // stored as current, or the plain background in classic mode.
    Engine::Task<void> UpdateTableBackground();
    // The next skin set, none repeating until all others were shown.
    void SetRandomBackground();
    void UpdateFoundationBorders(const std::optional<Engine::Sprite>& foundationBorder);
    // Lets go of a downloaded table picture and shows the default background; OnDestroy calls it too.
    void CleanupPreviousBackground();
    // The board hands over its table's foundation border renderers whenever it builds a table.
    void SetBoardTable(std::vector<Engine::ObjectHandle<Engine::SpriteRenderer>> foundationBorders);

private:
    void ShowSkinSet(const SkinSet& skinSet);

    std::optional<TableBackground> previousTableBackground;
    Engine::ObjectHandle<Engine::GameObject> previousBackground;
    std::vector<Engine::ObjectHandle<Engine::SpriteRenderer>> boardFoundationBorders;
    // Counts table background choices, so that a picture that finishes loading after a newer choice is dropped.
    int tableBackgroundChoice = 0;
    Engine::Subscription tableBackgroundChanged;
    // ---- end of looks ----
};
