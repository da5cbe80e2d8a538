/*
 * Maps a switch onto log levels: on sets Info, off sets Error, and Warning reads as on.
 */
#include "platform/base/SDKSettings.h"

#include "platform/base/Logger.h"

namespace Velmora {

bool SDKSettings::DebugLogsEnabled() const { return Logger::LogLevel() > LogLevel::Error; }

void SDKSettings::SetDebugLogsEnabled(bool enabled) { Logger::SetLogLevel(enabled ? LogLevel::Info : LogLevel::Error); }

} // namespace Velmora
