/*
 * Builds the sound section as one row of a list: a backing with two lines, music and effects, each
 * made of a caption, a slider and a switch. The builder then adds the SoundSettings component,
 * hands it the hidden group, the sliders and the switch icons, and binds the switch buttons to its
 * toggle methods. Slider moves need no binding here, since the component subscribes to the sliders
 * itself. The returned struct gives the caller the same controls.
 */
#include "screens/settings/SoundSettingsPanel.h"

#include "ui/ControlIds.h"
#include "ui/PanelKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayout.h"
#include "ui/ClickAction.h"
#include "screens/settings/SoundSettings.h"

using namespace panel;

namespace {

// Low enough for the card to hold both lines beside its other rows on a landscape screen;
// the slider's and the switch's heights (64) still leave a gap above and below.
constexpr float kLineHeight = 80.0f;
// Space above the first line and below the second; the section's height counts it twice, 2 * 80 +
// 2 * 6 = 172, so a change here or to the line height carries through.
constexpr float kPadding = 6.0f;

// A volume slider from 0 to 1: a thin track with a gold fill and a round handle, pressed
// and dragged anywhere across its height. It starts at 1, the volume of a fresh install.
Slider& AddVolumeSlider(SceneObject& parent, const char* id, const Place& place) {
    SceneObject& o = parent.CreateChild("Slider");
    AddRect(o, place);
    AddImage(o, {0.0f, 0.0f, 0.0f, 0.0f});  // the whole height catches presses
    o.AddComponent<ControlId>(id);
    auto* slider = o.AddComponent<Slider>();

    SceneObject& track = o.CreateChild("Track");
    auto* trackRect = track.AddComponent<RectTransform>();
    trackRect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    trackRect->sizeDelta = {0.0f, 14.0f};
    AddImage(track, Theme::off, 7.0f, false);

    SceneObject& fill = track.CreateChild("Fill");
    auto* fillRect = fill.AddComponent<RectTransform>();
    // Stretched over the whole track, which is how a slider at 1 looks; the handle's anchors at
    // the right end agree with it.
    fillRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fillRect->sizeDelta = {};
    AddImage(fill, Theme::gold, 7.0f, false);

    SceneObject& handle = o.CreateChild("Handle");
    auto* handleRect = handle.AddComponent<RectTransform>();
    handleRect->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    handleRect->sizeDelta = {46.0f, 46.0f};
    AddImage(handle, Theme::ink, 23.0f, false);

    slider->fillRect = ObjectRef<RectTransform>(fillRect);
    slider->handleRect = ObjectRef<RectTransform>(handleRect);
    // Set without notifying, so building the slider does not count as a change of volume.
    // SoundSettings::Start later sets the stored value: 0.6 differs from this 1 and reaches the
    // handler, while a stored 1 does not.
    slider->SetValueWithoutNotify(1.0f);
    return *slider;
}

// The parts of a line the builder has to wire: presses are bound to the button, while the on/off
// picture is swapped on the icon.
struct Line {
    Button* toggle = nullptr;
    SpriteToggle* icon = nullptr;
    Slider* slider = nullptr;
};

// One group's line: its name, its volume slider and its on/off switch.
Line AddLine(SceneObject& list, const std::string& name, const std::string& key,
             const char* switchId, const char* sliderId) {
    Line line;
    SceneObject& o = list.CreateChild(name);
    AddRect(o, {{0.5f, 0.0f}, {0.5f, 0.0f}, {}, {100.0f, kLineHeight}});
    Label& caption =
        AddText(o, "Caption", {{0.0f, 0.5f}, {0.0f, 0.5f}, {24.0f, 0.0f}, {170.0f, 72.0f}}, 36.0f,
                Theme::muted, false, key);
    caption.rectTransform()->pivot = {0.0f, 0.5f};
    caption.alignment = TextAnchor::MiddleLeft;
    caption.wrap = false;
    SceneObject& slot = o.CreateChild("SliderSlot");
    auto* slotRect = slot.AddComponent<RectTransform>();
    slotRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    slotRect->sizeDelta = {-(210.0f + 160.0f), 0.0f};
    slotRect->anchoredPosition = {(210.0f - 160.0f) * 0.5f, 0.0f};
    line.slider =
        &AddVolumeSlider(slot, sliderId, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10.0f, 64.0f}});
    // Replaces the fixed width of 10 given above: the slider now follows the slot's width less 15
    // on each side, which leaves some room for the round handle where it passes the track's ends.
    // In a slot 230 wide the slider is 200 wide.
    auto* sliderRect = line.slider->gameObject().GetComponent<RectTransform>();
    sliderRect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    sliderRect->sizeDelta = {-30.0f, 64.0f};
    Switch s = AddRowSwitch(o, "Switch", switchId);
    line.toggle = s.button;
    line.icon = s.icon;
    return line;
}

}  // namespace

SoundSettingsPanel BuildSoundSettings(SceneObject& list) {
    SoundSettingsPanel panel;
    SceneObject& o = list.CreateChild("SoundSettings");
    AddRect(o, {{0.5f, 0.0f}, {0.5f, 0.0f}, {}, {100.0f, 2 * kLineHeight + 2 * kPadding}});
    AddImage(o, Theme::section, 26.0f);
    panel.group = &HiddenGroup(o);
    auto* layout = o.AddComponent<VerticalLayout>();
    layout->padding = {0.0f, kPadding};

    Line music =
        AddLine(o, "Music", "settings_music", ControlIds::kSoundMusic, ControlIds::kSliderMusic);
    Line effects = AddLine(o, "Effects", "settings_effects", ControlIds::kSoundEffects,
                           ControlIds::kSliderEffects);

    panel.settings = o.AddComponent<SoundSettings>();
    // These fields must be set before the component's Awake runs, because Awake skips a slider
    // that is still null and would leave it without a handler.
    panel.settings->soundSettingsCanvas = panel.group;
    panel.settings->musicToggle = music.icon;
    panel.settings->effectsToggle = effects.icon;
    panel.settings->musicSlider = music.slider;
    panel.settings->effectsSlider = effects.slider;
    panel.musicButton = music.toggle;
    panel.effectsButton = effects.toggle;
    panel.musicSlider = music.slider;
    panel.effectsSlider = effects.slider;
    // The click actions keep a reference that is looked up at each press, so a press does nothing
    // once the component can no longer be found.
    ObjectRef<SoundSettings> settings(panel.settings);
    ClickAction::Bind(*music.toggle, [settings] {
        if (SoundSettings* s = settings.Get()) s->ToggleMusic();
    });
    ClickAction::Bind(*effects.toggle, [settings] {
        if (SoundSettings* s = settings.Get()) s->ToggleEffects();
    });
    return panel;
}
