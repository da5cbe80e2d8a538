#pragma once

// The screen watcher's answer, or the screen's own shape when the scene has no watcher: the board lays out for
// portrait when the screen is at least as tall as wide.
bool IsPortraitOrientation();
