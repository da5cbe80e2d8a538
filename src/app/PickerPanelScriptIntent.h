#pragma once

#include <functional>
#include <string>

// What a one-list picker opens with: the current option's id, and where each chosen id goes.
struct PickerPanelScriptIntent {
    std::string itemId;
    std::function<void(const std::string& chosenId)> callback;
};
