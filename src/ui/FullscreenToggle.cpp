/*
 * Flips the stored display mode and has CameraManager apply whatever is stored after the flip.
 * Start turns the icon once if the saved mode is windowed, so that icon and mode begin in step.
 */
#include "ui/FullscreenToggle.h"

#include "data/DataManager.h"
#include "engine/scene/SceneObject.h"
#include "ui/CameraManager.h"
#include "ui/SpriteToggle.h"
#include "ui/UIManager.h"

void FullscreenToggle::Start() {
    st = gameObject().GetComponent<SpriteToggle>();
    if (st && DataManager::Instance && !DataManager::Instance->Fullscreen()) st->Toggle();
}

void FullscreenToggle::Toggle() {
    if (UIManager::Instance) UIManager::Instance->PlaySFX();
    DataManager* data = DataManager::Instance;
    if (!data) return;
    data->SetFullscreen(!data->Fullscreen());
    if (!CameraManager::Instance) return;
    if (data->Fullscreen())
        CameraManager::Instance->SetFullscreen();
    else
        CameraManager::Instance->SetWindowed();
}
