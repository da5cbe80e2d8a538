#pragma once

// The edition flags, fixed for this edition and never read from storage.
class GlobalConfig {
public:
    GlobalConfig() = delete;

    static bool ShowStatusBar;
    static bool ShowBanner;
    static int AdsInterstitialBlockCount;
    static bool StaticBanner;
    static bool IsNormalModeOnly;
    static bool IsVegasModeOnly;
    static bool Is1CardOnly;
    static bool Is3CardsOnly;
};
