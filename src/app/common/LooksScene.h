#pragma once

namespace Engine {
class GameObject;
}

// Adds the catalogue of looks and the sprite loader to host, filled from the project's catalogue asset
// "Looks/Catalogue".
void AddLooks(Engine::GameObject& host);
