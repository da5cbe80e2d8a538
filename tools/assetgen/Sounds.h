#pragma once

#include "Asset.h"

namespace AssetGen {

// The board's sound effects, synthesised: card snaps, refusals, wins, the foundation streak, shuffle, hint and
// the deal loop.
Assets Sounds();

} // namespace AssetGen
