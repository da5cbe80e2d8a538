#include "model/Action.h"
#include "model/Solitaire.h"

namespace Solitaire::Games::Solitaire {

ActionList Solitaire::Hint() { return {}; }

} // namespace Solitaire::Games::Solitaire
