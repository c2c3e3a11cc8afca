/*
 * Drives a set of number markers and the height of the object that carries them. Waking hides the
 * whole set; Show then lights one marker and leaves the others as they are, so a caller switching
 * markers calls HideAll first.
 */
#include "board/TileShortcuts.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

void TileShortcuts::Awake() {
    HideAll();
}

void TileShortcuts::HideAll() {
    for (SceneObject* marker : shortcuts)
        if (marker) marker->SetActive(false);
}

// An empty slot is logged and ignored just like an index out of range.
void TileShortcuts::Show(int index) {
    if (index < 0 || static_cast<size_t>(index) >= shortcuts.size() || !shortcuts[index]) {
        Log::Error("No shortcut marker at index {0} (there are {1})", index,
                   static_cast<int>(shortcuts.size()));
        return;
    }
    shortcuts[static_cast<size_t>(index)]->SetActive(true);
}

void TileShortcuts::SetTall() {
    SetHeight(kTallHeight);
}

void TileShortcuts::SetDefault() {
    SetHeight(kDefaultHeight);
}

// Only the local y changes, so the height is relative to the parent.
void TileShortcuts::SetHeight(float y) {
    Vec3 p = gameObject().LocalPosition();
    p.y = y;
    gameObject().SetLocalPosition(p);
}
