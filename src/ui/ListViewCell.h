#pragma once

#include <any>

#include "engine/Component.h"

namespace Velmora {

// A cell of a list view, showing the model at its index.
class ListViewCellBase : public Engine::Component {
public:
    int32_t Index = 0;

    const std::any& Model() const { return model; }
    // True until the first model was bound, so ModelUpdated can tell the first binding.
    bool InitialModelUpdate() const { return initialModelUpdate; }
    void SetModel(int32_t index, std::any value) {
        Index = index;
        model = std::move(value);
        ModelUpdated();
        initialModelUpdate = false;
    }

protected:
    virtual void ModelUpdated() {}

private:
    std::any model;
    bool initialModelUpdate = true;
};

// A cell whose model is a T; reading a model of another type throws std::bad_any_cast.
template <class T>
class ListViewCell : public ListViewCellBase {
public:
    const T& Model() const { return std::any_cast<const T&>(ListViewCellBase::Model()); }
};

} // namespace Velmora
