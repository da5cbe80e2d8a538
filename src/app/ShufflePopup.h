#pragma once

#include "ui/SimplePopup.h"

// The offer to shuffle the face-down cards when no move is left.
class ShufflePopup : public Velmora::UI::SimplePopup {};
