#pragma once

#include "Asset.h"

namespace AssetGen {

// One badge per language of the interface ("Generated/Languages/Language_ja"): the language code in white on a
// rounded plate of the language's own colour, for the language picker.
Assets LanguageBadges();

} // namespace AssetGen
