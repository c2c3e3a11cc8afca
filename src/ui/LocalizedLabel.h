#pragma once

#include <memory>
#include <string>

#include "engine/i18n/LocalizedText.h"
#include "engine/scene/Behaviour.h"

class Label;

// Keeps the label on its object showing the text of `key` in the active language.
class LocalizedLabel : public Behaviour {
public:
    std::string key;
    // A text that may name the gesture ("Tap to start"): while the last press came from a
    // mouse it shows `key` + "_click" ("Click to start") instead, where the language has
    // that key. The label's text key stays `key` either way.
    bool pointerWording = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Binds another key (shown at once once bound).
    void SetKey(std::string newKey);

private:
    std::string ShownKey();
    std::unique_ptr<LocalizedText> text_;
};
