/*
 * Ties the label to a LocalizedText, which hands it the text for the key through a callback until
 * OnDestroy drops it.
 */
#include "ui/LocalizedLabel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"

void LocalizedLabel::Start() {
    if (!Localization::Instance || key.empty()) return;
    Label* label = gameObject().GetComponent<Label>();
    if (!label) return;
    label->textKey = key;
    text_ = std::make_unique<LocalizedText>(*Localization::Instance, key,
                                            [label](const std::string& t) { label->SetText(t); });
}

void LocalizedLabel::OnDestroy() {
    text_.reset();
}

void LocalizedLabel::SetKey(std::string newKey) {
    key = std::move(newKey);
    if (Label* label = gameObject().GetComponent<Label>()) label->textKey = key;
    // A label still unbound, for example because its key was empty at Start, is bound now by
    // running Start again.
    if (text_)
        text_->SetKey(key);
    else if (gameObject().GetComponent<Label>() && Localization::Instance)
        Start();
}
