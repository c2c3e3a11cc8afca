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

    void Start() override;
    void OnDestroy() override;
    // Binds another key (shown at once once bound).
    void SetKey(std::string newKey);

private:
    std::unique_ptr<LocalizedText> text_;
};
