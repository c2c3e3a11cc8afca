/*
 * Builds the closing screen under the canvas as a hidden group with a backdrop, texts and a
 * button, and wires it to an Outro component. A press on the button reaches Outro::OnClick, which
 * fades the group out and then starts the intro.
 */
#include "screens/outro/OutroScreen.h"

#include "ui/ControlIds.h"
#include "ui/PanelKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/ClickAction.h"
#include "engine/ui/RectTransform.h"
#include "screens/outro/Outro.h"
#include "ui/LocalizedLabel.h"

using namespace panel;

OutroScreen BuildOutro(SceneObject& canvas) {
    OutroScreen screen;
    SceneObject& root = Stretched(canvas, "Outro");
    AddImage(root, Theme::backdrop);
    screen.group = &HiddenGroup(root);
    screen.button = &ScreenButton(root, ControlIds::kOutro);

    // The text key is empty because the label holds an icon glyph, set directly below, and not a
    // translated text.
    Label& crown = AddText(root, "Crown", {kCenter, kCenter, {0.0f, -280.0f}, {300.0f, 260.0f}},
                           220.0f, Theme::gold, false, "");
    crown.SetText(Theme::iconCrown);
    AddText(root, "Title", {kCenter, kCenter, {0.0f, -40.0f}, {960.0f, 150.0f}}, 104.0f, Theme::ink,
            true, "outro_title");
    screen.text = &AddText(root, "Text", {kCenter, kCenter, {0.0f, 90.0f}, {900.0f, 110.0f}}, 46.0f,
                           Theme::muted, false, "outro_text");
    SceneObject& foot = Stretched(root, "Foot");
    screen.foot = foot.GetComponent<RectTransform>();
    Label& hint = AddText(foot, "Hint", {kBottom, kBottom, {0.0f, -140.0f}, {800.0f, 70.0f}}, 36.0f,
                          Theme::gold, false, "outro_tap_to_play_again");
    // Relies on AddText having put a LocalizedLabel on the hint's object.
    hint.gameObject().GetComponent<LocalizedLabel>()->pointerWording = true;

    screen.outro = root.AddComponent<Outro>();
    screen.outro->container = screen.group;
    // The handler holds an ObjectRef and not a bare pointer, so a press after the Outro is gone
    // does nothing.
    ObjectRef<Outro> outro(screen.outro);
    ClickAction::Bind(*screen.button, [outro] {
        if (Outro* o = outro.Get()) o->OnClick();
    });
    return screen;
}
