#pragma once

#include "app/common/LookPicture.h"
#include "engine/Color.h"

// A table picture shown behind the board; dailyChallengeColor tints the daily challenge's logo drawn over it.
struct TableBackground : LookPicture {
    Engine::Color dailyChallengeColor;
};
