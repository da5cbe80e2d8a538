#pragma once

#include "Asset.h"

namespace AssetGen {

// The card backs, their previews, and the neutral grey back shown while a chosen back loads.
Assets CardBacks();

} // namespace AssetGen
