/*
 * The image's sprite is itself the state: comparing it with `alternative` tells which icon shows.
 */
#include "ui/SpriteToggle.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

void SpriteToggle::Awake() {
    image = gameObject().GetComponent<Image>();
    if (image) original = image->sprite;
}

bool SpriteToggle::ShowsAlternative() const {
    return image && image->sprite == alternative;
}

void SpriteToggle::Toggle() {
    if (!image) return;
    image->sprite = ShowsAlternative() ? original : alternative;
}

void SpriteToggle::SetSwap(bool swap) {
    // Toggles only on a mismatch, so repeated calls change nothing.
    if (swap != ShowsAlternative()) Toggle();
}
