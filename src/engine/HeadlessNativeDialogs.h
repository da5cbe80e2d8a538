#pragma once

#include <deque>
#include <vector>

#include "engine/NativeDialogs.h"

namespace Engine {

// Dialogs without a screen: each answers with the next scripted button (tests and the headless driver fill
// Script), and as dismissed once the script has run out.
class HeadlessNativeDialogs : public NativeDialogs {
public:
    void Show(NativeDialog dialog, Closed onClosed) override;

    std::deque<int> Script;
    // Every dialog shown, oldest first.
    std::vector<NativeDialog> Shown;
};

} // namespace Engine
