#pragma once

// The scene the game starts with: the camera over the table and the interface root, "UI Panel", a phone-sized
// canvas holding the win trail, the screen stack and the screen pool.
void BuildShellScene();
