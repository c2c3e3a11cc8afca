#include "ui/FitCardToScreen.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void FitCardToScreen::Update() {
    Canvas* canvas = card != nullptr ? card->GetCanvas() : nullptr;
    if (canvas == nullptr) return;
    const float room = canvas->Size().y - card->anchoredPosition.y - bottomMargin;
    const float height = card->sizeDelta.y;
    const float scale = height > room && height > 0.0f ? std::max(room / height, 0.5f) : 1.0f;
    if (card->gameObject().LocalScale().x != scale)
        card->gameObject().SetLocalScale({scale, scale, 1.0f});
}
