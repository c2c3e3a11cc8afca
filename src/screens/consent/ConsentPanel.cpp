/*
 * Builds the consent question: a hidden group that dims the canvas, and on it a card with the
 * title, the text and the accept button. The consent component goes on the card and is handed the
 * button; the group stays on the root, so it outlives the card.
 */
#include "screens/consent/ConsentPanel.h"

#include "ui/ControlIds.h"
#include "ui/PanelKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "services/QM_GDPR.h"

using namespace panel;
using Quillmoor::GDPR::QM_GDPR;

ConsentPanel BuildConsent(SceneObject& canvas) {
    ConsentPanel panel;
    SceneObject& root = Stretched(canvas, "Consent");
    AddImage(root, Theme::dim);  // the board stays dimly visible behind the question
    panel.group = &HiddenGroup(root);

    // The card carries QM_GDPR and removes itself on acceptance; the dimmed backdrop then
    // fades out on its own.
    SceneObject& card = root.CreateChild("ConsentCard");
    // The gdpr, acceptButton and text pointers lead to the card or its children too, so they must
    // not be used once the card is gone.
    panel.card = &card;
    AddRect(card, {kCenter, kCenter, {}, {900.0f, 760.0f}});
    AddImage(card, Theme::card, Theme::cardRadius);
    AddText(card, "Title", {kTop, kTop, {0.0f, 56.0f}, {800.0f, 90.0f}}, 60.0f, Theme::ink, true,
            "consent_title");
    panel.text = &AddText(card, "Text", {kTop, kTop, {0.0f, 176.0f}, {780.0f, 340.0f}}, 38.0f,
                          Theme::muted, false, "consent_text");
    panel.acceptButton = &PillButton(card, "Accept", ControlIds::kConsentAccept,
                                     {kBottom, kBottom, {0.0f, -64.0f}, {480.0f, 124.0f}},
                                     Theme::gold, Theme::backdrop, 46.0f, "consent_accept");
    panel.gdpr = card.AddComponent<QM_GDPR>();
    panel.gdpr->acceptButton = panel.acceptButton;
    return panel;
}
