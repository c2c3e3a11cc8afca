#pragma once

#include <vector>

class Button;
class CanvasGroup;
class LanguageButton;
class LanguageSelector;
class RectTransform;
class SceneObject;

// The language panel: a card over the board with one button per language, each in its
// own language's name, the active one marked.
struct LanguagePanel {
    LanguageSelector* selector = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* card = nullptr;  // the panel's area: a press outside it closes the panel
    std::vector<LanguageButton*> buttons;
};

// The languages in the order the panel shows them.
inline constexpr const char* kLanguageCodes[] = {"en", "es", "pt-BR", "de", "fr", "it"};

// Builds the panel under a canvas and wires `toggle` (the HUD control) to open and close it.
LanguagePanel BuildLanguagePanel(SceneObject& canvas, Button* toggle);
