/*
 * Asks a static Java method whether an app is installed; the url argument takes no part in the
 * answer.
 */
#include "platform/native/CrossPromoAppCheck.h"

#include "engine/JavaBridge.h"

namespace Velmora {

bool CrossPromoAppCheck::CheckIfInstalled(const std::string& bundleId, const std::string& url) {
    (void)url;
    return Engine::JavaBridge::CallStatic(JavaClass, "check", {bundleId}).AsBool();
}

} // namespace Velmora
