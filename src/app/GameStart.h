#pragma once

class SolitaireSessionScript;

// The game the window opens with: the saved running game resumed, or else a new winnable deal dealt with the
// deal animation. Also starts the database's main-thread callbacks for the run.
SolitaireSessionScript& StartFirstGame();

// Waits, for a bounded time, until the game's queued saves are in the file: the writer thread drops what is still
// queued when the process ends, which would lose the last move of a player who leaves at once.
void FinishSaves();
