/*
 * Binds the label on the same object to a translated text. Start creates the binding, whose
 * callback writes each text it delivers into the label; SetKey and Update later switch it to the
 * key ShownKey picks. Update polls because that choice can change with the last press.
 */
#include "ui/LocalizedLabel.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"

void LocalizedLabel::Start() {
    if (!Localization::Instance || key.empty()) return;
    Label* label = gameObject().GetComponent<Label>();
    if (!label) return;
    label->textKey = key;
    text_ = std::make_unique<LocalizedText>(*Localization::Instance, ShownKey(),
                                            [label](const std::string& t) { label->SetText(t); });
}

void LocalizedLabel::Update() {
    if (!pointerWording || !text_) return;
    // Compared first, so an unchanged wording does not rebind the text every frame.
    if (std::string shown = ShownKey(); shown != text_->Key()) text_->SetKey(std::move(shown));
}

void LocalizedLabel::OnDestroy() {
    text_.reset();
}

void LocalizedLabel::SetKey(std::string newKey) {
    key = std::move(newKey);
    if (Label* label = gameObject().GetComponent<Label>()) label->textKey = key;
    // Without a binding, as after a Start that found an empty key, Start is run again.
    if (text_)
        text_->SetKey(ShownKey());
    else if (gameObject().GetComponent<Label>() && Localization::Instance)
        Start();
}

std::string LocalizedLabel::ShownKey() {
    if (!pointerWording || key.empty()) return key;
    if (scene().GetInput().LastPressWasTouch()) return key;
    // Only some texts name the gesture; the others read the same for both.
    std::string click = key + "_click";
    return Localization::Instance->HasText(click) ? click : key;
}
