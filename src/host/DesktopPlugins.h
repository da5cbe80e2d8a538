#pragma once

namespace Host {

// Registers the desktop's answers to the maker's plugins with the engine's Java bridge, under the plugins'
// class names: a zero advertising id with tracking limited, an app-set id made from the install's device id,
// the locale of the environment, the memory of /proc/meminfo, no push token, the time since the engine
// started, no installed apps, an in-app review that does nothing, and the safe-area insets of the engine's
// screen.
void RegisterDesktopPlugins();

} // namespace Host
