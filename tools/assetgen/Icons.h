#pragma once

#include "Asset.h"

namespace AssetGen {

// The HUD's buttons: white rounded strokes on a clear ground, for the interface to tint.
Assets Icons();

} // namespace AssetGen
