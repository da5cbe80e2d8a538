/*
 * Shows a dialog as an SDL message box, waits for the answer and passes the chosen button's index
 * to the callback through MainThread::Post. A failed or unanswered box gives Dismissed instead of
 * an index.
 */
#include "engine/SdlNativeDialogs.h"

#include <SDL_messagebox.h>
#include <SDL_error.h>
#include <vector>

#include "engine/Log.h"
#include "engine/MainThread.h"

namespace Engine {

void SdlNativeDialogs::Show(NativeDialog dialog, Closed onClosed) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t i = 0; i < dialog.Buttons.size(); ++i) {
        const Uint32 flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        // The button's id is its index in dialog.Buttons, so SDL's answer needs no translation.
        // The text is not copied: dialog must stay alive and unchanged until the box closes.
        buttons.push_back({flags, static_cast<int>(i), dialog.Buttons[i].c_str()});
    }
    const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                  window,
                                  dialog.Title.c_str(),
                                  dialog.Message.c_str(),
                                  static_cast<int>(buttons.size()),
                                  buttons.data(),
                                  nullptr};
    int button = Dismissed;
    // Blocks until the box closes; a box closed without a button leaves -1.
    if (SDL_ShowMessageBox(&data, &button) != 0) {
        Log::Warning(std::string("Could not show a message box: ") + SDL_GetError());
        button = Dismissed;
    }
    if (button < 0 || button >= static_cast<int>(buttons.size()))
        button = Dismissed;
    MainThread::Post([onClosed = std::move(onClosed), button] { onClosed(button); });
}

} // namespace Engine
