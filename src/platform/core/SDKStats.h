#pragma once

#include <string>
#include <string_view>

#include "engine/Clock.h"

namespace Velmora {

// Install date, app start count and app versions, kept in the preference store.
class SDKStats {
public:
    static constexpr std::string_view InstallDatePrefsKey = "VMR_Application_InstallDate";
    static constexpr std::string_view AppStartCountPrefsKey = "VMR_Application_AppStartCount";
    static constexpr std::string_view AppVersionPrefsKey = "VMR_AppVersion";

    virtual ~SDKStats() = default;

    // Once per start: stamps the install date at the first start, counts the start and moves the stored version
    // on to the running one, keeping the earlier one as PrevAppVersion for the run.
    virtual void Init();

    // The minimum date before Init.
    Engine::Clock::UtcTime InstallDate() const { return installDate; }
    // Read and written straight through to the preference store.
    int AppStartCount() const;
    void SetAppStartCount(int count);
    bool FirstStartup() const { return AppStartCount() == 1; }
    // The analytics session number.
    int SessionCount() const;
    std::string AppVersion() const;
    // The version stored at the previous start; the running one at the first start. Empty before Init.
    const std::string& PrevAppVersion() const { return prevAppVersion; }

private:
    Engine::Clock::UtcTime installDate = Engine::Clock::UtcTime::min();
    std::string prevAppVersion;
};

} // namespace Velmora
