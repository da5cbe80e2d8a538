#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct NativeDialog {
    std::string Title;
    std::string Message;
    // Left to right; the first is the default.
    std::vector<std::string> Buttons;
};

// The system's modal message boxes. The window installs its own; until then (and headless) the scripted
// HeadlessNativeDialogs answer.
class NativeDialogs {
public:
    // The answer of a dialog closed without a button.
    static constexpr int Dismissed = -1;
    using Closed = std::function<void(int button)>;

    virtual ~NativeDialogs() = default;

    // Shows the dialog; onClosed gets the index of the pressed button, or Dismissed. It is always called from
    // the main-thread queue, never during Show, as a phone's dialog answers on a later frame.
    virtual void Show(NativeDialog dialog, Closed onClosed) = 0;

    static NativeDialogs& Current();
    // None puts back a fresh headless one.
    static void Install(std::unique_ptr<NativeDialogs> dialogs);
};

} // namespace Engine
