#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

// The one owner of what is on top. Every panel and overlay opens and closes through it, so
// two of them are never drawn as peers:
// - menus (the level selector, the settings menu with its rows, the language panel) pile
//   up: one opened over another sits above it, drawn last; the one beneath stays open but
//   is hidden at once, and shows again, at once, when the one above closes;
// - overlays (loading, intro, consent, outro, the interstitial, the solved moment) sit
//   above everything: opening one closes every open menu, and while one is up no menu
//   opens, unless it lets menus over it (the solved moment, while the king walks).
// A panel's fade never shows another panel through it: a panel still fading out when
// another opens, or when the one beneath comes back, is hidden at the end of that frame.
// Esc closes the top panel when it can be dismissed; a press outside the top menu closes
// it, except the press that opened it (a press and release in one frame opens a panel
// and must not close it at once).
class CanvasGroup;

class PanelStack : public Behaviour {
public:
    static inline PanelStack* Instance = nullptr;

    enum class Layer { Menu, Overlay };

    struct Panel {
        std::string name;
        Layer layer = Layer::Menu;
        // Whether the board beneath takes no input while the panel is open.
        bool coversBoard = true;
        // What a press inside keeps the panel open; empty: no press-outside test.
        std::function<bool(Vec2 screenPoint)> contains;
        // Closes the panel as Esc or a press outside would; empty: neither closes it.
        std::function<void()> dismiss;
        // What a press outside does instead of `dismiss`, when it differs.
        std::function<void()> pressedOutside;
        // Closes the panel quietly when another takes its place; empty: `pressedOutside`,
        // else `dismiss`.
        std::function<void()> displaced;
        // An overlay over which a menu may still open.
        bool menusAbove = false;
        // The panel's objects: the keyboard focus stays among them while it covers the board.
        // Hidden through the canvas group on it while a menu lies above.
        SceneObject* root = nullptr;
        uint64_t openedFrame = 0;
        bool concealed = false;  // under another menu
    };

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // False when the panel may not open now (a menu under an overlay). Opening an open
    // panel again brings it to the top.
    bool Open(Panel& panel);
    void Close(Panel& panel);
    bool IsOpen(const Panel& panel) const;
    bool CanOpen(Layer layer) const;

    // The panel on top among those shown.
    const Panel* Top() const;
    bool BoardCovered() const;
    // The names of the open panels on screen, bottom first.
    std::vector<std::string> OpenNames() const;

    // Through the stack when there is one; a lone panel (tests that build one panel) opens
    // on its own.
    static bool OpenPanel(Panel& panel) { return Instance == nullptr || Instance->Open(panel); }
    static void ClosePanel(Panel& panel) {
        if (Instance != nullptr) Instance->Close(panel);
    }
    static bool CanOpenLayer(Layer layer) {
        return Instance == nullptr || Instance->CanOpen(layer);
    }

private:
    void CloseMenus(const Panel* except);
    void Conceal(Panel& panel);
    void Reveal(Panel& panel);
    // Panels closed this frame, still on screen while they fade out.
    void CutFadingPanels();
    std::vector<Panel*> open_;
    std::vector<ObjectRef<CanvasGroup>> fading_;  // closed, still fading out
    bool cutAtFrameEnd_ = false;
    Subscription endOfFrame_;
};
