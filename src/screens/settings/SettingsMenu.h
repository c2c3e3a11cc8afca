#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "ui/PanelStack.h"

class CanvasGroup;
class RectTransform;
class SoundSettings;

// The settings menu of the HUD: opened and closed by the HUD's settings button (through
// UIManager::ToggleMenuStatus) and closed by a press anywhere outside it. It holds the
// sound panel, the features panel and the full-screen switch. It never pauses the board:
// a press on the board while it is open closes it and reaches the board as well, except
// where the card would lie over the board and the board is covered instead.
class SettingsMenu : public Behaviour {
public:
    RectTransform* menuTransform = nullptr;
    SoundSettings* soundSettingMenu = nullptr;
    CanvasGroup* menuCanvasGroup = nullptr;
    bool isOpen = false;
    RectTransform* soundSettingsTransform = nullptr;  // taken from soundSettingMenu
    RectTransform* featuresMenuTransform = nullptr;   // scene data; not consulted here
    CanvasGroup* levelInfoCanvasGroup = nullptr;      // may be absent
    // The control that opens and closes the menu. A press on it is left to that control:
    // counted as a press outside it would close the menu, and its release reopen it.
    RectTransform* toggleTransform = nullptr;

    bool IsOpen() const { return isOpen; }
    void SetIsOpen(bool open);
    // Where the card lies over the board, the board is covered and takes no input.
    void SetCoversBoard(bool covers) { panel_.coversBoard = covers; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void OnClickOutside();

private:
    void CloseSoundPanel();
    bool Keeps(Vec2 screenPoint) const;
    PanelStack::Panel panel_;
};
