/*
 * Builds the puzzle chooser and the solved-puzzle card as child objects in code, and wires their
 * buttons to one PuzzleMode component. BuildPuzzleScreens creates that component first, because
 * both builders write groups, cards, labels and button objects straight into its fields. From then
 * on control runs from a button press through OnClick into a method of the mode, which reaches the
 * widgets by those stored pointers. The level editor and the level selector are optional: without
 * the editor no save callback is set, and without the selector's card no button that opens the
 * chooser is made.
 */
#include "screens/puzzles/PuzzleScreens.h"

#include "screens/levels/LevelSelectorPanel.h"
#include "ui/PanelKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "play/PuzzleMode.h"
#include "screens/editor/controller/LevelEditor.h"
#include "ui/ClickAction.h"
#include "screens/levels/LevelSelector.h"

using namespace panel;

namespace {

const Vec2 kTopLeft{0.0f, 0.0f};

// Binds a press to a call on the mode. The action is copied into the callback, which outlives this
// call, so whatever it captures must stay valid by value.
template <class F>
void OnClick(Button& button, PuzzleMode* mode, F act) {
    // A reference that is looked up again at each press replaces the raw pointer: once it yields
    // null, the press does nothing.
    ObjectRef<PuzzleMode> self(mode);
    ClickAction::Bind(button, [self, act] {
        if (PuzzleMode* m = self.Get()) act(*m);
    });
}

// Makes a button placed from its parent's top left corner, with y growing downwards. The id is
// passed twice, so the object's name and the control's id are the same string. A strong pill takes
// the gold fill with backdrop-coloured text.
Button& Pill(SceneObject& card, const char* id, Vec2 at, Vec2 size, const char* key,
             bool strong = false) {
    Button& b = PillButton(card, id, id, {kTopLeft, kTopLeft, at, size},
                           strong ? Theme::gold : Theme::row, strong ? Theme::backdrop : Theme::ink,
                           36.0f, key);
    // A caption too long for the pill's width breaks into lines; the headings, in contrast, turn
    // wrapping off.
    if (auto* text = b.gameObject().GetComponentInChildren<Label>()) text->wrap = true;
    return b;
}

void BuildChooser(SceneObject& canvas, PuzzleMode& mode) {
    SceneObject& root = Stretched(canvas, "Puzzles");
    AddImage(root, Theme::cover);
    mode.chooserGroup = root.AddComponent<CanvasGroup>();
    SceneObject& card = root.CreateChild("Card");
    // The mode keeps the card's rectangle apart from the root's group, so the card can be moved or
    // scaled without the full-screen cover behind it.
    mode.chooserCard = &AddRect(card, {kCenter, kCenter, {}, {1000.0f, 780.0f}});
    AddImage(card, Theme::card, Theme::cardRadius);
    AddText(card, "Title", {kTop, kTop, {0.0f, 36.0f}, {700.0f, 90.0f}}, Theme::titleFont,
            Theme::ink, true, "puzzle_new")
        .wrap = false;
    Button& close = PillButton(card, "Close", "puzzle.close",
                               {{1.0f, 0.0f}, {1.0f, 0.0f}, {-30.0f, 30.0f}, {100.0f, 100.0f}},
                               Theme::row, Theme::ink, 40.0f, "");
    // The close mark is a theme icon, set directly on the label instead of through a translation
    // key.
    if (auto* text = close.gameObject().GetComponentInChildren<Label>())
        text->SetText(Theme::iconClose);
    OnClick(close, &mode, [](PuzzleMode& m) { m.CloseChooser(); });

    // The three arrays are read by the same index and must keep the same order and length, or a
    // button would start a difficulty other than the one it names.
    const char* ids[] = {"puzzle.easy", "puzzle.medium", "puzzle.hard"};
    const char* keys[] = {"puzzle_easy", "puzzle_medium", "puzzle_hard"};
    const PuzzleGenerator::Difficulty kinds[] = {PuzzleGenerator::Difficulty::Easy,
                                                 PuzzleGenerator::Difficulty::Medium,
                                                 PuzzleGenerator::Difficulty::Hard};
    for (int i = 0; i < 3; ++i) {
        // The left edges fall at 60, 360 and 660. Each pill is 280 wide, so the gaps are 20 and
        // the last one ends at 940, leaving the same 60 on the right of the 1000-wide card.
        Button& b = Pill(card, ids[i], {60.0f + 300.0f * static_cast<float>(i), 170.0f},
                         {280.0f, 120.0f}, keys[i]);
        // Copied per pass, since the press comes long after the loop and its arrays are gone.
        const auto d = kinds[i];
        OnClick(b, &mode, [d](PuzzleMode& m) { m.New(d); });
    }

    SceneObject& section = card.CreateChild("Daily");
    // Spans 60 to 940, in line with the outer edges of the difficulty pills above.
    AddRect(section, {kTopLeft, kTopLeft, {60.0f, 340.0f}, {880.0f, 330.0f}});
    AddImage(section, Theme::section, 32.0f, false);
    AddText(section, "Heading", {kTop, kTop, {0.0f, 24.0f}, {800.0f, 64.0f}}, 44.0f, Theme::gold,
            true, "puzzle_daily")
        .wrap = false;
    mode.dailyLabel = &AddText(section, "Status", {kTop, kTop, {0.0f, 96.0f}, {800.0f, 90.0f}},
                               Theme::textFont, Theme::muted, false, "");
    // Placed within the section, not the card: 240 + 400 + 240 fills its width of 880, which
    // centres the button.
    Button& daily = Pill(section, "puzzle.daily", {240.0f, 200.0f}, {400.0f, 100.0f},
                         "puzzle_play_daily", true);
    OnClick(daily, &mode, [](PuzzleMode& m) { m.Daily(); });

    mode.progressLabel = &AddText(card, "Progress", {kBottom, kBottom, {0.0f, -50.0f}, {800.0f, 70.0f}},
                                  Theme::textFont, Theme::gold, false, "");
}

void BuildCard(SceneObject& canvas, PuzzleMode& mode) {
    SceneObject& root = Stretched(canvas, "PuzzleSolved");
    AddImage(root, Theme::dim);
    mode.cardGroup = root.AddComponent<CanvasGroup>();
    SceneObject& card = root.CreateChild("Card");
    // At 1100 wide the card holds two columns of 480: 60 to 540 and 560 to 1040, with 60 left at
    // both sides.
    mode.cardCard = &AddRect(card, {kCenter, kCenter, {}, {1100.0f, 720.0f}});
    AddImage(card, Theme::card, Theme::cardRadius);
    mode.cardTitle = &AddText(card, "Title", {kTop, kTop, {0.0f, 36.0f}, {900.0f, 90.0f}},
                              Theme::titleFont, Theme::ink, true, "");
    mode.cardMoves = &AddText(card, "Moves", {kTop, kTop, {0.0f, 140.0f}, {980.0f, 70.0f}},
                              Theme::textFont + 4.0f, Theme::ink, false, "");
    mode.cardStreak = &AddText(card, "Streak", {kTop, kTop, {0.0f, 220.0f}, {980.0f, 70.0f}},
                               Theme::textFont + 4.0f, Theme::gold, true, "");
    mode.cardShare = &AddText(card, "Share", {kTop, kTop, {0.0f, 300.0f}, {980.0f, 70.0f}},
                              Theme::textFont, Theme::muted, false, "");

    Button& another = Pill(card, "puzzle.another", {60.0f, 420.0f}, {480.0f, 110.0f},
                           "puzzle_another", true);
    OnClick(another, &mode, [](PuzzleMode& m) { m.Another(); });
    mode.anotherButton = &another.gameObject();
    // Takes exactly the same place as the "another" button, so the two must not show together.
    // Both objects are handed to the mode for that reason; moving one means moving the other.
    Button& result = Pill(card, "puzzle.result", {60.0f, 420.0f}, {480.0f, 110.0f},
                          "puzzle_copy_result", true);
    OnClick(result, &mode, [](PuzzleMode& m) { m.CopyResult(); });
    mode.copyResultButton = &result.gameObject();
    Button& save = Pill(card, "puzzle.save", {560.0f, 420.0f}, {480.0f, 110.0f}, "puzzle_save");
    OnClick(save, &mode, [](PuzzleMode& m) { m.SaveToMine(); });
    Button& copy = Pill(card, "puzzle.copy", {60.0f, 560.0f}, {480.0f, 110.0f}, "puzzle_copy_code");
    OnClick(copy, &mode, [](PuzzleMode& m) { m.CopyCode(); });
    Button& done = Pill(card, "puzzle.done", {560.0f, 560.0f}, {480.0f, 110.0f}, "puzzle_done");
    OnClick(done, &mode, [](PuzzleMode& m) { m.CloseCard(); });
}

}  // namespace

PuzzleScreens BuildPuzzleScreens(SceneObject& menuCanvas, const LevelSelectorPanel& selector,
                                 LevelEditor* editor) {
    PuzzleScreens out;
    SceneObject& holder = menuCanvas.CreateChild("PuzzleScreens");
    // The holder has to fill the canvas, because the two screens stretch to their parent and not
    // to the canvas itself.
    holder.AddComponent<RectTransform>()->Stretch();
    out.mode = holder.AddComponent<PuzzleMode>();
    if (editor != nullptr) {
        // Held as a checked reference, like the mode in OnClick: a code saved after the editor is
        // gone is dropped.
        ObjectRef<LevelEditor> store(editor);
        out.mode->saveCode = [store](const std::string& code) {
            if (LevelEditor* e = store.Get()) e->PasteCode(code);
        };
    }
    BuildChooser(holder, *out.mode);
    BuildCard(holder, *out.mode);

    // The level selector's way in, beside "My levels".
    if (selector.card != nullptr) {
        Button& open = Pill(selector.card->gameObject(), "levels.puzzles", {290.0f, 40.0f},
                            {230.0f, 80.0f}, "puzzle_puzzles");
        // The selector is a second object the callback depends on, so it gets its own checked
        // reference; the chooser still opens when it is gone.
        ObjectRef<LevelSelector> levels(selector.selector);
        OnClick(open, out.mode, [levels](PuzzleMode& m) {
            // The call is a toggle, so it is made only while the selector is open; otherwise it
            // would open the selector under the chooser.
            if (LevelSelector* s = levels.Get(); s != nullptr && s->isOpen) s->ToggleLevelSelector();
            m.OpenChooser();
        });
    }
    return out;
}
