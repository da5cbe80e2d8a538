#include "app/common/DailyStatsPanel.h"

#include "engine/GameObject.h"

void DailyStatsPanel::Show() { Object().SetActive(true); }
