/*
 * Holds the one dialog backend of the process in a static slot, which Current fills with a
 * headless one whenever it is empty.
 */
#include "engine/NativeDialogs.h"

#include "engine/HeadlessNativeDialogs.h"

namespace Engine {
namespace {

std::unique_ptr<NativeDialogs>& Installed() {
    static std::unique_ptr<NativeDialogs> dialogs;
    return dialogs;
}

} // namespace

NativeDialogs& NativeDialogs::Current() {
    std::unique_ptr<NativeDialogs>& dialogs = Installed();
    if (!dialogs)
        dialogs = std::make_unique<HeadlessNativeDialogs>();
    return *dialogs;
}

// Destroys the previous backend, so a reference taken earlier from Current must not be used
// afterwards.
void NativeDialogs::Install(std::unique_ptr<NativeDialogs> dialogs) { Installed() = std::move(dialogs); }

} // namespace Engine
