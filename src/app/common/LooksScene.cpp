/*
 * Attaches the catalogue and loader components, then fills them from the JSON asset. Both are
 * added before loading, so they exist even when the document is absent or malformed.
 */
#include "app/common/LooksScene.h"

#include <string>

#include "app/common/CustomizationManager.h"
#include "app/common/LooksCatalogue.h"
#include "app/common/SolitaireResourceManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"

void AddLooks(Engine::GameObject& host) {
    auto& catalogue = host.AddComponent<CustomizationManager>();
    auto& loader = host.AddComponent<SolitaireResourceManager>();
    // A missing or unreadable asset is logged and leaves the catalogue empty.
    const auto document = Engine::Resources::LoadJson("Looks/Catalogue");
    if (!document) {
        return;
    }
    // A malformed value ends the fill partway and keeps what was assigned before it. Only JSON
    // exceptions are caught; others reach the caller.
    try {
        FillLooks(*document, catalogue, loader);
    } catch (const nlohmann::json::exception& error) {
        Engine::Log::Error(std::string("The looks catalogue is malformed: ") + error.what());
    }
}
