/*
 * Answers the screen density by trying three sources in order: the remote override for the device
 * model, the built-in table, the engine. The state is static and set up lazily: the first dpi
 * subscribes to configuration updates and reads the overrides, and later updates replace them
 * through UpdateOverrides. The configuration source therefore has to be handed in before the first
 * dpi.
 */
#include "platform/native/VMRScreen.h"

#include <cmath>
#include <unordered_map>

#include "engine/SystemInfo.h"
#include "platform/config/RemoteConfig.h"

namespace Velmora {
namespace {

// One row of the table below. Model is a view, so it must point at text that outlives the lookup
// table, as the string literals do.
struct ModelDensity {
    std::string_view Model;
    float Dpi;
};

// The Apple devices' densities; other models never match.
constexpr ModelDensity AppleDensities[] = {
    {"iPad1,1", 132},    {"iPad1,2", 132},    {"iPad2,1", 132},    {"iPad2,2", 132},    {"iPad2,3", 132},
    {"iPad2,4", 132},    {"iPad2,5", 163},    {"iPad2,6", 163},    {"iPad2,7", 163},    {"iPhone1,1", 163},
    {"iPhone1,2", 163},  {"iPhone2,1", 163},  {"iPod1,1", 163},    {"iPod2,1", 163},    {"iPod3,1", 163},
    {"iPad3,1", 264},    {"iPad3,2", 264},    {"iPad3,3", 264},    {"iPad3,4", 264},    {"iPad3,5", 264},
    {"iPad3,6", 264},    {"iPad4,1", 264},    {"iPad4,2", 264},    {"iPad4,3", 264},    {"iPad4,7", 264},
    {"iPad4,8", 264},    {"iPad4,9", 264},    {"iPad6,3", 264},    {"iPad6,4", 264},    {"iPad6,7", 264},
    {"iPad6,8", 264},    {"iPad6,11", 264},   {"iPad6,12", 264},   {"iPad7,1", 264},    {"iPad7,2", 264},
    {"iPad7,3", 264},    {"iPad7,4", 264},    {"iPad7,5", 264},    {"iPad7,6", 264},    {"iPad7,11", 264},
    {"iPad7,12", 264},   {"iPad8,1", 264},    {"iPad8,2", 264},    {"iPad8,3", 264},    {"iPad8,4", 264},
    {"iPad8,5", 264},    {"iPad8,6", 264},    {"iPad8,7", 264},    {"iPad8,8", 264},    {"iPad8,9", 264},
    {"iPad8,10", 264},   {"iPad8,11", 264},   {"iPad8,12", 264},   {"iPad11,3", 264},   {"iPad11,4", 264},
    {"iPad11,6", 264},   {"iPad11,7", 264},   {"iPad12,1", 264},   {"iPad12,2", 264},   {"iPad13,1", 264},
    {"iPad13,2", 264},   {"iPad13,4", 264},   {"iPad13,5", 264},   {"iPad13,6", 264},   {"iPad13,7", 264},
    {"iPad13,8", 264},   {"iPad13,9", 264},   {"iPad13,10", 264},  {"iPad13,11", 264},  {"iPad13,16", 264},
    {"iPad13,17", 264},  {"iPad13,18", 264},  {"iPad13,19", 264},  {"iPad14,3", 264},   {"iPad14,4", 264},
    {"iPad14,5", 264},   {"iPad14,6", 264},   {"iPad4,4", 326},    {"iPad4,5", 326},    {"iPad4,6", 326},
    {"iPad5,1", 326},    {"iPad5,2", 326},    {"iPad5,3", 326},    {"iPad5,4", 326},    {"iPad11,1", 326},
    {"iPad11,2", 326},   {"iPad14,1", 326},   {"iPad14,2", 326},   {"iPhone3,1", 326},  {"iPhone3,2", 326},
    {"iPhone3,3", 326},  {"iPhone4,1", 326},  {"iPhone5,1", 326},  {"iPhone5,2", 326},  {"iPhone5,3", 326},
    {"iPhone5,4", 326},  {"iPhone6,1", 326},  {"iPhone6,2", 326},  {"iPhone7,2", 326},  {"iPhone8,1", 326},
    {"iPhone8,4", 326},  {"iPhone9,1", 326},  {"iPhone9,3", 326},  {"iPhone10,1", 326}, {"iPhone10,4", 326},
    {"iPhone11,8", 326}, {"iPhone12,1", 326}, {"iPhone12,8", 326}, {"iPhone14,6", 326}, {"iPod4,1", 326},
    {"iPod5,1", 326},    {"iPod7,1", 326},    {"iPod9,1", 326},    {"iPhone7,1", 401},  {"iPhone8,2", 401},
    {"iPhone9,2", 401},  {"iPhone9,4", 401},  {"iPhone10,2", 401}, {"iPhone10,5", 401}, {"iPhone10,3", 458},
    {"iPhone10,6", 458}, {"iPhone11,2", 458}, {"iPhone11,4", 458}, {"iPhone11,6", 458}, {"iPhone12,3", 458},
    {"iPhone12,5", 458}, {"iPhone13,4", 458}, {"iPhone14,3", 458}, {"iPhone14,8", 458}, {"iPhone13,2", 460},
    {"iPhone13,3", 460}, {"iPhone14,2", 460}, {"iPhone14,5", 460}, {"iPhone14,7", 460}, {"iPhone15,2", 460},
    {"iPhone15,3", 460}, {"iPhone13,1", 476}, {"iPhone14,4", 476},
};

// Finds the density by the exact model text: "iPad4,1" gives 264, while "iPad4" alone gives
// nullopt and leaves the choice to the caller.
std::optional<float> AppleDensity(std::string_view model) {
    // Built on the first call and kept, so later calls cost one hash lookup.
    static const std::unordered_map<std::string_view, float> table = [] {
        std::unordered_map<std::string_view, float> densities;
        // emplace keeps the first row if a model is ever listed twice; a later duplicate has no
        // effect.
        for (const ModelDensity& entry : AppleDensities)
            densities.emplace(entry.Model, entry.Dpi);
        return densities;
    }();
    const auto found = table.find(model);
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

// Refuses NaN and infinity as well as zero and negative values, since a size calculation dividing
// by any of them would give nonsense.
bool IsKnownDensity(float value) { return std::isfinite(value) && value > 0.0f; }

} // namespace

float VMRScreen::dpi() {
    if (!initialized) {
        // Done once per initialization, so that repeated dpi calls do not add further callbacks.
        // The subscription is held in a static member because it has to last beyond this call.
        if (RemoteConfig* config = remoteConfigSource ? remoteConfigSource() : nullptr)
            updatedSubscription = config->Updated.Add(&VMRScreen::UpdateOverrides);
        UpdateOverrides();
        initialized = true;
    }
    const std::string model = Engine::SystemInfo::DeviceModel();
    if (overrides) {
        const auto found = overrides->find(model);
        // An unusable override is passed over instead of ending the search: with 0 configured for
        // "iPhone12,1", the table's 326 is returned.
        if (found != overrides->end() && IsKnownDensity(found->second))
            return found->second;
    }
    // The engine is asked even when the table has the model, because value_or evaluates its
    // argument first.
    return AppleDensity(model).value_or(Engine::SystemInfo::Dpi());
}

// Replaces the whole map instead of merging, so a model dropped from the configuration loses its
// override. Without a configuration the overrides are emptied.
void VMRScreen::UpdateOverrides() {
    RemoteConfig* config = remoteConfigSource ? remoteConfigSource() : nullptr;
    overrides = config ? config->GetObject<std::map<std::string, float>>(OverridesKey) : std::nullopt;
}

void VMRScreen::SetRemoteConfigSource(std::function<RemoteConfig*()> source) { remoteConfigSource = std::move(source); }

// The configuration source is kept, so the next dpi subscribes to and reads from the same one
// unless another is set.
void VMRScreen::UnitTestCleanup() {
    initialized = false;
    overrides.reset();
    updatedSubscription.Reset();
}

} // namespace Velmora
