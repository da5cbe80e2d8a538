#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "ui/ListViewCell.h"

namespace Velmora {

template <class TCell, class TModel>
class IListView {
public:
    virtual ~IListView() = default;
    // Builds one cell per item, in order.
    virtual void SetItems(std::vector<TModel> items) = 0;
    // Binds the items to the cells there are; no cell is made or removed.
    virtual void RefreshItems(std::vector<TModel> items) = 0;
    virtual void RefreshItems() = 0;
    virtual const std::vector<Engine::ObjectHandle<TCell>>& Cells() const = 0;
};

// A list of cells under content, made from the cell template, one per item. Kept by the component that shows
// the list.
template <class TCell, class TModel>
class SimpleListView : public IListView<TCell, TModel> {
public:
    Engine::ObjectHandle<Engine::UI::RectTransform> content;
    // The name of the template a cell is made from; its root holds the TCell.
    std::string cellPrefab;

    Engine::UI::RectTransform* Content() const { return content.Get(); }

    void SetItems(std::vector<TModel> newItems) override {
        Clear();
        items = std::move(newItems);
        for (size_t i = 0; i < items.size(); ++i) {
            TCell* cell = CreateCell();
            cell->SetModel(static_cast<int32_t>(i), items[i]);
            cells.push_back(cell);
        }
    }
    // More items than cells throws std::out_of_range: use SetItems when the count changes.
    void RefreshItems(std::vector<TModel> newItems) override {
        items = std::move(newItems);
        RefreshItems();
    }
    void RefreshItems() override {
        for (size_t i = 0; i < items.size(); ++i)
            if (TCell* cell = cells.at(i).Get())
                cell->SetModel(static_cast<int32_t>(i), items[i]);
    }
    const std::vector<Engine::ObjectHandle<TCell>>& Cells() const override { return cells; }

    // Destroys every object under content and forgets the cells.
    void Clear() {
        if (Engine::UI::RectTransform* holder = content.Get()) {
            Engine::GameObject& parent = holder->Object();
            for (size_t i = parent.ChildCount(); i-- > 0;)
                parent.Child(i).Destroy();
        }
        cells.clear();
    }

protected:
    // A copy of the cell template under content. Throws std::logic_error when the template holds no TCell.
    virtual TCell* CreateCell() {
        Engine::GameObject* parent = content ? &content->Object() : nullptr;
        Engine::GameObject* made = Engine::Templates::Instantiate(cellPrefab, parent);
        TCell* cell = made ? made->GetComponent<TCell>() : nullptr;
        if (!cell)
            throw std::logic_error("The list cell template \"" + cellPrefab + "\" holds no cell");
        return cell;
    }

private:
    std::vector<TModel> items;
    std::vector<Engine::ObjectHandle<TCell>> cells;
};

} // namespace Velmora
