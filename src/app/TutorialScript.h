#pragma once

#include "engine/CallbackList.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Button.h"
#include "ui/EmptyIntent.h"
#include "ui/UIScreen.h"

// How to play Klondike: the rules, all in the template's texts; OK closes it.
class TutorialScript : public Velmora::UI::UIScreen<Velmora::UI::EmptyIntent> {
public:
    Engine::ObjectHandle<Engine::UI::Button> okButton;

    void OnOKClick() { Close(); }

protected:
    void Awake() override {
        if (okButton)
            ok = okButton->OnClick.Add([this] { OnOKClick(); });
    }

private:
    Engine::Subscription ok;
};
