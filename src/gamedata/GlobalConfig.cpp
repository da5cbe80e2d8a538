/*
 * Holds the edition flags' values; two of them also serve as defaults for settings that have no
 * stored value.
 */
#include "gamedata/GlobalConfig.h"

bool GlobalConfig::ShowStatusBar = false;
bool GlobalConfig::ShowBanner = true;
int GlobalConfig::AdsInterstitialBlockCount = 0;
bool GlobalConfig::StaticBanner = true;
bool GlobalConfig::IsNormalModeOnly = false;
bool GlobalConfig::IsVegasModeOnly = false;
bool GlobalConfig::Is1CardOnly = false;
bool GlobalConfig::Is3CardsOnly = false;
