#pragma once

namespace Velmora::UI {

// The intent of screens that take no data.
class EmptyIntent {};

} // namespace Velmora::UI
