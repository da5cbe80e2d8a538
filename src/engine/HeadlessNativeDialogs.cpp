/*
 * Records each dialog and picks its answer at once, then hands that button to the callback through
 * a task given to MainThread::Post.
 */
#include "engine/HeadlessNativeDialogs.h"

#include "engine/MainThread.h"

namespace Engine {

void HeadlessNativeDialogs::Show(NativeDialog dialog, Closed onClosed) {
    Shown.push_back(std::move(dialog));
    int button = Dismissed;
    if (!Script.empty()) {
        button = Script.front();
        Script.pop_front();
    }
    MainThread::Post([onClosed = std::move(onClosed), button] { onClosed(button); });
}

} // namespace Engine
