#pragma once

#include "ShellShots.h"

#include "app/SettingsScreen.h"
#include "app/SolitaireApplication.h"
#include "engine/Rect.h"
#include "lib/Json.h"
#include "platform/core/SDK.h"
#include "engine/ui/RectTransform.h"
#include "ui/NavigationScreen.h"
#include "ui/SimplePopup.h"

// The game's scene with the settings screen and its pickers opened on it, and taps on their parts where the
// player sees them.
class SettingsScreens : public ShellShots {
protected:
    // The remote settings are in, so start-up runs through on the first frame rather than waiting a second for
    // them (a short run would end with that wait still pending).
    SettingsScreens() { Velmora::SDK::RemoteConfig().NewValuesFetched(Lib::Json::object()); }
    // Start-up's wait for the remote settings is capped by a one-second delay that goes on after they came; a
    // scene destroyed before it ends leaves its task behind.
    ~SettingsScreens() override { Play("wait 1s\n"); }

    Velmora::UI::NavigationScreen& Navigation() const { return *SolitaireApplication::Instance()->Navigation; }

    // Runs the commands and ends there (a plain script run goes on for a second after its last line).
    void Play(const std::string& commands) { Run(commands + "quit\n"); }

    SettingsScreen& Open() {
        Play("wait 1\n");
        SettingsScreen& screen = Navigation().Push<SettingsScreen>();
        Play("wait 2\n");
        return screen;
    }

    // The top screen when it is a TScreen.
    template <class TScreen>
    TScreen* Top() const {
        const auto& stack = Navigation().Stack();
        return stack.empty() ? nullptr : dynamic_cast<TScreen*>(stack.back().Get());
    }
    template <class TScreen>
    bool OnStack() const {
        for (const auto& screen : Navigation().Stack())
            if (dynamic_cast<TScreen*>(screen.Get()))
                return true;
        return false;
    }

    // Where a part lies on screen, in window pixels.
    Box BoxOf(const Engine::Component& part) const {
        const Engine::Rect rect = part.GetComponent<Engine::UI::RectTransform>()->WorldRect();
        return {static_cast<int>(rect.X), Height() - static_cast<int>(rect.Y + rect.Height),
                static_cast<int>(rect.X + rect.Width), Height() - static_cast<int>(rect.Y)};
    }
    void TapOn(const Engine::Component& part) { Play(Tap(BoxOf(part)) + "wait 2\n"); }

    // Answers the yes/no popup on top.
    void Answer(bool yes) {
        const Velmora::UI::SimplePopup* popup = Top<Velmora::UI::SimplePopup>();
        ASSERT_TRUE(popup);
        const auto& button = yes ? popup->yesButton : popup->noButton;
        TapOn(*button->GetComponent<Engine::UI::RectTransform>());
    }
};
