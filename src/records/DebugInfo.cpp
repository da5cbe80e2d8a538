/*
 * Holds one process-wide reporter callback in a function-local static, created empty on first use,
 * and forwards each debug report to it once set.
 */
#include "records/DebugInfo.h"

#include <utility>

namespace Solitaire::Persistence {

namespace {

DebugInfoReporter& Reporter() {
    static DebugInfoReporter reporter;
    return reporter;
}

} // namespace

void SetDebugInfoReporter(DebugInfoReporter reporter) { Reporter() = std::move(reporter); }

void TrackDebugInfo(std::string_view parameter, std::string_view value) {
    if (Reporter())
        Reporter()(parameter, value);
}

} // namespace Solitaire::Persistence
