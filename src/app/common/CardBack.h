#pragma once

#include "app/common/LookPicture.h"

// The back of every card.
struct CardBack : LookPicture {};
