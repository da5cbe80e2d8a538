#pragma once

// The scene the game starts with: the camera over the table, the application object with the HUD, and the
// interface root, "UI Panel", a phone-sized canvas holding the table area, the win trail, the status line, the
// screen stack and the screen pool. The application opens the game screen on it.
void BuildShellScene();
