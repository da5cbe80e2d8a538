/*
 * Fills a look's icon, either by a load that may finish later or at once from the catalogue's
 * first look.
 */
#include "app/PreviewIcon.h"

#include "app/common/SolitaireResourceManager.h"
#include "engine/FireAndForget.h"
#include "lib/TextForms.h"

namespace PreviewIcon {

// Both parameters are taken by value, so the coroutine keeps its own copies while it waits, even
// after the caller's look is gone.
Engine::Task<void> Load(Engine::ObjectHandle<Engine::UI::Image> icon, LookPicture look) {
    icon->Sprite = SolitaireResourceManager::DefaultPreviewSprite();
    icon->Color = SolitaireResourceManager::DefaultColor;
    std::optional<Engine::Sprite> sprite = co_await SolitaireResourceManager::TryLoadSprite(
        look.previewSprite, look.previewUrl, SolitaireResourceManager::DefaultPreviewSprite());
    // The handle is tested again because the icon can be destroyed during the wait.
    if (!icon)
        co_return;
    icon->Color = sprite ? look.color : SolitaireResourceManager::TransparentColor;
    icon->Sprite = std::move(sprite);
}

void Show(Engine::UI::Image& icon, const LookPicture& look, const LookPicture& first) {
    if (!Lib::IsBlank(look.previewUrl) || look.previewSprite) {
        Engine::FireAndForget(Load(&icon, look));
        return;
    }
    icon.Sprite = first.previewSprite;
    icon.Color = first.color;
}

} // namespace PreviewIcon
