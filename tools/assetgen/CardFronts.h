#pragma once

#include "Asset.h"

namespace AssetGen {

// The two front atlases (13 ranks from Two to Ace across, Spades, Hearts, Diamonds, Clubs down) and their previews.
Assets CardFronts();

} // namespace AssetGen
