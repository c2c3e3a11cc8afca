/*
 * Announces a language code on click and recolours the button whenever the active language
 * changes. The click itself marks nothing: a listener of the shared event has to switch the
 * language, and the change event then brings every started button up to date.
 */
#include "screens/language/LanguageButton.h"

#include "engine/i18n/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/hud/UIManager.h"

void LanguageButton::Start() {
    if (Localization::Instance)
        languageChanged_ = Localization::Instance->OnLanguageChanged().Subscribe(
            [this](Localization&) { Mark(); });
    // The subscription reports only later changes, so the language already active is marked here.
    Mark();
}

void LanguageButton::OnDestroy() {
    languageChanged_.Reset();
}

void LanguageButton::ClickSelectLanguage() {
    if (UIManager::Instance) UIManager::Instance->PlaySFX();
    if (OnClick.HasSubscribers()) OnClick.Raise(language);
}

bool LanguageButton::IsActive() const {
    // The code the game writes before every switch is the one the player sees applied.
    return Localization::Instance && Localization::Instance->GetDefaultLanguage() == language;
}

void LanguageButton::Mark() {
    const bool active = IsActive();
    if (fill) fill->color = active ? activeFillColor : fillColor;
    if (caption) caption->color = active ? activeCaptionColor : captionColor;
    if (activeMark) activeMark->SetEnabled(active);
}
