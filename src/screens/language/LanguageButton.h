#pragma once

#include <string>

#include "engine/core/ColorRGBA.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

class Graphic;
class Image;
class Label;

// One button of the language panel: it carries a language code and announces it when
// clicked. It also marks itself while its language is the active one.
class LanguageButton : public Behaviour {
public:
    // Raised with the button's language when any language button is clicked.
    static inline Event<std::string> OnClick;

    // Scene data: "en", "es", "pt-BR", "de", "fr" or "it".
    std::string language;

    // How the active language is marked: the fill and caption colours, and a mark shown
    // only on the active one.
    Image* fill = nullptr;
    Label* caption = nullptr;
    Graphic* activeMark = nullptr;
    ColorRGBA fillColor{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBA activeFillColor{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBA captionColor{0.0f, 0.0f, 0.0f, 1.0f};
    ColorRGBA activeCaptionColor{0.0f, 0.0f, 0.0f, 1.0f};

    void Start() override;
    void OnDestroy() override;

    // The button's click: the menu click, then OnClick with `language` when anyone listens.
    void ClickSelectLanguage();

    // Whether this button's language is the active one.
    bool IsActive() const;

private:
    void Mark();
    Subscription languageChanged_;
};
