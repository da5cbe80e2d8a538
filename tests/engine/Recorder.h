/*
 * Turns engine callbacks into text entries in a list that the test owns. Components sharing one
 * list leave a single trace, in which their tags tell them apart.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

// Writes "tag.Callback" to a journal for every lifecycle callback, so tests can assert on the order.
class Recorder : public Engine::Component {
public:
    // Keeps only the address, so the journal must outlive the component, including its OnDestroy.
    Recorder(std::vector<std::string>& journal, std::string tag) : journal(&journal), tag(std::move(tag)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "Focus" : "Unfocus"); }

    // Open to derived classes, which can add entries of their own under the same tag.
    void Note(const std::string& what) { journal->push_back(tag + "." + what); }

private:
    std::vector<std::string>* journal;
    std::string tag;
};
