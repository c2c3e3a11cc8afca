/*
 * Builds the loading panel's objects under the canvas and wires them into a Loading component,
 * whose Show later fades the group in, grows the card and writes the number.
 */
#include "screens/loading/LoadingPanel.h"

#include "ui/PanelKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "screens/loading/Loading.h"

using namespace panel;

LoadingPanel BuildLoading(SceneObject& canvas) {
    LoadingPanel panel;
    SceneObject& root = Stretched(canvas, "Loading");
    AddImage(root, Theme::backdrop);  // covers the board and keeps presses off it while shown
    panel.group = &HiddenGroup(root);

    SceneObject& card = root.CreateChild("Card");
    // Loading::Show scales this card to 1.2 during the fade-in, so its 380 units grow to 456.
    panel.growing = &AddRect(card, {kCenter, kCenter, {}, {380.0f, 380.0f}});
    AddImage(card, Theme::card, 56.0f);
    AddText(card, "Caption", {kTop, kTop, {0.0f, 40.0f}, {340.0f, 70.0f}}, 44.0f, Theme::muted,
            false, "loading_caption");
    // The text key is empty because Loading::Show sets the level's number.
    panel.levelLabel = &AddText(card, "Number", {kCenter, kCenter, {0.0f, 30.0f}, {340.0f, 220.0f}},
                                170.0f, Theme::gold, true, "");

    panel.loading = root.AddComponent<Loading>();
    panel.loading->CanvasComponent = panel.group;
    panel.loading->FieldLabel = panel.levelLabel;
    panel.loading->loadingTransform = panel.growing;
    return panel;
}
