#pragma once

#include <functional>
#include <string>

using CardDesignPickerHandler = std::function<void(const std::string& frontId, const std::string& backId)>;

// What the card design picker opens with: the current front and back, the tab to show first, and where every
// choice goes (both ids at once).
struct CardDesignPickerPanelIntent {
    std::string frontItemId;
    std::string backItemId;
    bool showBackTab = false;
    CardDesignPickerHandler callback;
};
