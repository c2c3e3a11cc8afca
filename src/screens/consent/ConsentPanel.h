#pragma once

class Button;
class CanvasGroup;
class Label;
class SceneObject;
namespace Quillmoor::GDPR {
class QM_GDPR;
}

// The consent question: a card over the dimmed board with the accept button.
struct ConsentPanel {
    CanvasGroup* group = nullptr;  // the backdrop the intro fades
    SceneObject* card = nullptr;   // carries the consent component; gone once accepted
    Quillmoor::GDPR::QM_GDPR* gdpr = nullptr;
    Button* acceptButton = nullptr;
    Label* text = nullptr;
};

ConsentPanel BuildConsent(SceneObject& canvas);
