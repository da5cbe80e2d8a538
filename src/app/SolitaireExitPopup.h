#pragma once

#include "ui/SimplePopup.h"

// The question whether to leave the game; the back key does not answer it.
class SolitaireExitPopup : public Velmora::UI::SimplePopup {};
