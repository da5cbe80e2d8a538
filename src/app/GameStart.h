#pragma once

class SolitaireSessionScript;

// The game the window opens with: the saved running game resumed, or else a new winnable deal dealt with the
// deal animation. Also starts the database's main-thread callbacks for the run.
SolitaireSessionScript& StartFirstGame();
