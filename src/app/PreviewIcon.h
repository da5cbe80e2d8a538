#pragma once

#include "app/common/LookPicture.h"
#include "engine/ObjectHandle.h"
#include "engine/Task.h"
#include "engine/ui/Image.h"

namespace PreviewIcon {

// The default preview at once, then the look's own preview (embedded or downloaded) in its tint, or nothing
// visible when no picture came; an icon destroyed meanwhile is left alone.
Engine::Task<void> Load(Engine::ObjectHandle<Engine::UI::Image> icon, LookPicture look);

// As Load for a look that has a preview; a look with neither preview picture nor address shows first's preview
// in first's tint (first: the catalogue's item 0).
void Show(Engine::UI::Image& icon, const LookPicture& look, const LookPicture& first);

} // namespace PreviewIcon
