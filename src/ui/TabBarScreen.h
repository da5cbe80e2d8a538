#pragma once

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "ui/DormantScreen.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenRequest.h"
#include "ui/UIScreen.h"

namespace Velmora::UI {

// A screen hosting child screens as tabs, one visible at a time. Tabs are built from their templates under
// content, off the navigation stack: no push event, no animation, nothing suspended; they live as long as this
// screen's object.
template <class TIntent>
class TabBarScreen : public UIScreen<TIntent>, public ScreenHost {
public:
    // Where tabs are created; this object when unset.
    Engine::ObjectHandle<Engine::GameObject> content;

    const std::vector<Engine::ObjectHandle<UIScreenWithoutIntent>>& Tabs() const { return tabs; }

    // The first tab stays shown, later ones start hidden. Throws, having changed nothing, when the screen type has
    // no template or the template no such screen.
    template <ScreenType TScreen>
    TScreen& PushTab(std::shared_ptr<IntentOf<TScreen>> intent = nullptr) {
        const ScreenRequest request = ScreenRequest::For<TScreen>(std::move(intent));
        DormantScreen built(request, ScreenPrefabProvider(), ScreenFactory());
        UIScreenWithoutIntent& screen = built.Place(content ? *content : this->Object());
        screen.Parent = this;
        screen.Navigation = this->Navigation;
        tabs.emplace_back(screen);
        if (tabs.size() > 1)
            screen.Object().SetActive(false);
        request.SetIntent(screen);
        return static_cast<TScreen&>(screen);
    }

    // Shows the tab at index and hides the others; an index outside the list hides them all.
    void SelectTab(size_t index) {
        for (size_t i = 0; i < tabs.size(); ++i)
            if (UIScreenWithoutIntent* tab = tabs[i].Get())
                tab->Object().SetActive(i == index);
    }

protected:
    void OnScreenLoading() override {
        UIScreen<TIntent>::OnScreenLoading();
        SetupTabs();
    }
    // A derived screen creates its tabs here.
    virtual void SetupTabs() {}

private:
    std::vector<Engine::ObjectHandle<UIScreenWithoutIntent>> tabs;
};

} // namespace Velmora::UI
