#pragma once

#include <functional>

namespace Velmora {

enum class BannerType { Banner = 1, BigBanner = 2 };

// The interface's view of the ad banner. The ad service hands in its answer once it runs; until then, and
// without one, the banner is the plain one.
class AdBanner {
public:
    static BannerType Type() { return typeSource ? typeSource() : BannerType::Banner; }
    // None goes back to the plain banner.
    static void SetTypeSource(std::function<BannerType()> source) { typeSource = std::move(source); }

private:
    static inline std::function<BannerType()> typeSource;
};

} // namespace Velmora
