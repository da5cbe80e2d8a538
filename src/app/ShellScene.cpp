#include "app/ShellScene.h"

#include "app/CrossPromo.h"
#include "app/ExitOnBack.h"
#include "app/GameScreenLayout.h"
#include "app/InterfaceTemplates.h"
#include "app/ShellScreenOpeners.h"
#include "app/SolitaireApplication.h"
#include "app/common/LooksScene.h"
#include "app/common/SolitaireAnalytics.h"
#include "app/common/UIManager.h"
#include "board/BoardScene.h"
#include "board/WinCelebrationScene.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/NavigationScreen.h"
#include "ui/ScreenManager.h"
#include "ui/UIScreenFactory.h"

namespace {

// The table's cloth.
constexpr Engine::Color TableColor{0.05f, 0.38f, 0.18f, 1};

void BuildCamera() {
    Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject.LocalPosition = {0, 0, -10};
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.IsMain = true;
    camera.BackgroundColor = TableColor;
}

// The table picture lies behind the cards, on a canvas of its own.
void BuildTableBackground(UIManager& hud) {
    Engine::GameObject& root = Engine::GameObject::Create("Background UI");
    root.AddComponent<Engine::UI::RectTransform>();
    root.AddComponent<Engine::UI::Canvas>().BehindWorld = true;
    Engine::GameObject& picture = Engine::GameObject::Create("Game Background", &root);
    picture.AddComponent<Engine::UI::RectTransform>().Stretch();
    auto& image = picture.AddComponent<Engine::UI::Image>();
    image.RaycastTarget = false;
    hud.gameBackground = &image;
    hud.backgroundRoot = &root;
}

// Builds the interface root and gives the HUD its table area and status line, which lie under every screen.
void BuildInterface(UIManager& hud) {
    Engine::GameObject& panel = Engine::GameObject::Create("UI Panel");
    panel.AddComponent<Engine::UI::RectTransform>();
    panel.AddComponent<Engine::UI::Canvas>();
    // Laid out for a phone held upright; halfway between fitting the width and the height, so the same layout
    // reads at the same size turned sideways.
    auto& scaler = panel.AddComponent<Engine::UI::CanvasScaler>();
    scaler.ReferenceResolution = {720, 1280};
    scaler.MatchWidthOrHeight = 0.5f;
    panel.AddComponent<Engine::UI::GraphicRaycaster>();
    RegisterInterfaceTemplates(panel.AddComponent<Velmora::UI::UIScreenFactory>());
    panel.AddComponent<Velmora::ScreenManager>();
    RegisterWinAnimationTemplates();
    AddLooks(panel);
    // The board hands the HUD its table area.
    AddBoard(panel);
    AddWinTrail(panel);
    hud.statusLabel = GameScreenLayout::AddStatusLine(panel);

    auto& content = Engine::GameObject::Create("Content", &panel).AddComponent<Engine::UI::RectTransform>();
    content.Stretch();
    auto& navigation = panel.AddComponent<Velmora::UI::NavigationScreen>();
    navigation.Content = content.Object();
    panel.AddComponent<ExitOnBack>().navigation = navigation;
    hud.SetScreenOpeners(ShellScreenOpeners(navigation));
}

} // namespace

void BuildShellScene() {
    BuildCamera();
    Engine::GameObject& game = Engine::GameObject::Create("Solitaire");
    auto& hud = game.AddComponent<UIManager>();
    BuildTableBackground(hud);
    BuildInterface(hud);
    // Before the application: the records' reports of its start-up go through it.
    game.AddComponent<SolitaireAnalytics>();
    game.AddComponent<SolitaireApplication>();
    game.AddComponent<Analytics::CrossPromo>();
}
