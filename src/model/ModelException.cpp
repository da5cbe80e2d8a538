/*
 * Hands the message to std::runtime_error, whose what() returns it.
 */
#include "model/ModelException.h"

namespace Solitaire::Common {

ModelException::ModelException(const std::string& message) : std::runtime_error(message) {}

} // namespace Solitaire::Common
