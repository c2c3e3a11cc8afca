/*
 * Builds the title screen's object tree under a canvas and wires its full-screen button to the
 * Intro component that runs the sequence. The returned struct holds plain pointers into that tree,
 * so they are good only while the tree lives.
 */
#include "screens/intro/IntroScreen.h"

#include "ui/ControlIds.h"
#include "ui/PanelKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/ClickAction.h"
#include "screens/intro/Intro.h"
#include "ui/LocalizedLabel.h"

using namespace panel;

IntroScreen BuildIntro(SceneObject& canvas) {
    IntroScreen screen;
    SceneObject& root = Stretched(canvas, "Intro");
    AddImage(root, Theme::backdrop);
    screen.group = &HiddenGroup(root);
    screen.button = &ScreenButton(root, ControlIds::kIntro);

    SceneObject& badge = root.CreateChild("Logo");
    AddRect(badge, {kCenter, kCenter, {0.0f, -300.0f}, {280.0f, 280.0f}});
    screen.logo = &AddImage(badge, Theme::gold, 140.0f);
    // The crown is built with an empty text key and gets its icon directly, unlike the title,
    // subtitle and hint, which are built with keys.
    Label& crown = AddText(badge, "Crown", {}, 190.0f, Theme::backdrop, false, "");
    crown.gameObject().GetComponent<RectTransform>()->Stretch();
    crown.SetText(Theme::iconCrown);

    screen.title = &AddText(root, "Title", {kCenter, kCenter, {0.0f, -40.0f}, {960.0f, 170.0f}},
                            128.0f, Theme::ink, true, "intro_title");
    screen.subtitle = &AddText(root, "Subtitle", {kCenter, kCenter, {0.0f, 90.0f}, {900.0f, 90.0f}},
                               46.0f, Theme::muted, false, "intro_tagline");
    SceneObject& foot = Stretched(root, "Foot");
    // The hint hangs on this full-size child, so moving it shifts the hint and leaves the title
    // where it is.
    screen.foot = foot.GetComponent<RectTransform>();
    Label& hint = AddText(foot, "Hint", {kBottom, kBottom, {0.0f, -140.0f}, {800.0f, 70.0f}}, 36.0f,
                          Theme::gold, false, "intro_tap_to_start");
    hint.gameObject().GetComponent<LocalizedLabel>()->pointerWording = true;

    screen.intro = root.AddComponent<Intro>();
    // Intro::Play skips the title when container is null. The consent references are not set here;
    // while they are empty, unaccepted consent leads straight to play.
    screen.intro->container = screen.group;
    screen.intro->logo = screen.logo;
    ObjectRef<Intro> intro(screen.intro);
    ClickAction::Bind(*screen.button, [intro] {
        if (Intro* i = intro.Get()) i->OnClick();
    });
    return screen;
}
