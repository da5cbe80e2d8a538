#pragma once

#include <string>
#include <typeinfo>

namespace Velmora {

// A class's own name without its namespaces, as log lines name types ("AnalyticsTracker").
std::string TypeName(const std::type_info& type);
// With its namespaces ("std::runtime_error"), as reports name an exception's class.
std::string FullTypeName(const std::type_info& type);

} // namespace Velmora
