#pragma once

#include "Asset.h"

namespace AssetGen {

// The table backgrounds (square, so they scale to fill either orientation) and their previews.
Assets Tables();

} // namespace AssetGen
