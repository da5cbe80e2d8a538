#pragma once

#include "Asset.h"

namespace AssetGen {

// The marks of empty places, the selection glow, the error card and the particle.
Assets BoardMarks();

} // namespace AssetGen
