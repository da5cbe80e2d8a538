/*
 * Stubs that ignore their arguments; leaving the parameters unnamed avoids warnings about unused
 * ones.
 */
#include "platform/base/Signpost.h"

namespace Velmora {

int32_t Signpost::Put(int32_t, int32_t, int32_t, int32_t, int32_t) { return -1; }
int32_t Signpost::Start(int32_t, int32_t, int32_t, int32_t, int32_t) { return -1; }
int32_t Signpost::End(int32_t, int32_t, int32_t, int32_t, int32_t) { return -1; }

} // namespace Velmora
