#pragma once

#include <string>
#include <typeinfo>

namespace Velmora {

// A class's own name without its namespaces, as log lines name types ("AnalyticsTracker").
std::string TypeName(const std::type_info& type);

} // namespace Velmora
