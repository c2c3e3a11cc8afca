#include "screens/hud/AidsHud.h"

#include "aids/TeachingLine.h"
#include "ui/ControlIds.h"
#include "ui/PanelKit.h"
#include "engine/ui/CanvasGroupExtensions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/LocalizedLabel.h"
#include "screens/hud/MoveCounter.h"
#include "screens/hud/SolvedMoment.h"

using namespace panel;

namespace {

// A text hung from the top middle of its parent, as the HUD's texts are.
Label& Text(SceneObject& parent, const char* name, Vec2 position, Vec2 size, float fontSize,
            ColorRGBA color, bool bold, const char* key) {
    return AddText(parent, name, {kTop, kTop, position, size}, fontSize, color, bold,
                   key != nullptr ? key : "");
}

}  // namespace

AidsHud BuildAidsHud(SceneObject& hudRoot) {
    AidsHud aids;

    // The hint: a round control at the top right, a bulb and its name.
    SceneObject& hint = hudRoot.CreateChild("Hint");
    AddRect(hint, {{1.0f, 0.0f}, {1.0f, 0.0f}, {-40.0f, 48.0f}, {220.0f, 112.0f}});
    auto* hintImage = hint.AddComponent<Image>();
    hintImage->color = Theme::cardSoft;
    hintImage->cornerRadius = 56.0f;
    aids.hintButton = hint.AddComponent<Button>();
    hint.AddComponent<ControlId>(ControlIds::kHudHint);
    SceneObject& hintText = hint.CreateChild("Text");
    auto* hintRect = hintText.AddComponent<RectTransform>();
    hintRect->Stretch();
    hintRect->sizeDelta = {-48.0f, -8.0f};  // clear of the rounded ends
    auto* hintLabel = hintText.AddComponent<Label>();
    hintLabel->fontSize = 40.0f;
    hintLabel->minFontSize = 26.0f;
    hintLabel->color = Theme::ink;
    hintLabel->bold = true;
    hintText.AddComponent<LocalizedLabel>()->key = "hud_hint";

    // Moves against the best, under the level's name (the board is framed below it).
    SceneObject& counter = hudRoot.CreateChild("Moves");
    aids.movesRect =
        &AddRect(counter, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 168.0f}, {700.0f, 56.0f}});
    aids.moves = counter.AddComponent<Label>();
    aids.moves->fontSize = 36.0f;
    aids.moves->color = Theme::muted;
    aids.moveCounter = counter.AddComponent<MoveCounter>();
    aids.moveCounter->label = aids.moves;

    // The teaching line, in the moves' place until the first move (they come back with
    // it); the flat board is framed below it while it shows.
    SceneObject& teach = hudRoot.CreateChild("Teaching");
    SceneObject& teachLine = teach.CreateChild("Line");
    aids.teachingRect =
        &AddRect(teachLine, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 160.0f}, {1000.0f, 84.0f}});
    auto* teachGroup = teachLine.AddComponent<CanvasGroup>();
    auto* teachLabel = teachLine.AddComponent<Label>();
    teachLabel->fontSize = 32.0f;
    teachLabel->minFontSize = 22.0f;  // translations run longer
    teachLabel->balance = true;
    teachLabel->color = Theme::ink;
    teachLabel->raycastTarget = false;
    aids.teaching = teach.AddComponent<TeachingLine>();
    aids.teaching->group = teachGroup;
    aids.teaching->text = teachLine.AddComponent<LocalizedLabel>();
    aids.teaching->text->key = "teach_first";
    aids.teaching->text->pointerWording = true;  // "Tap a piece" or "Click a piece"
    aids.teaching->replaces = &counter;

    // "No way through from here": a notice over the bottom buttons.
    SceneObject& noWay = hudRoot.CreateChild("NoWay");
    AddRect(noWay, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -210.0f}, {940.0f, 110.0f}});
    auto* noWayImage = noWay.AddComponent<Image>();
    noWayImage->color = Theme::card;
    noWayImage->cornerRadius = 30.0f;
    noWayImage->raycastTarget = false;
    aids.noWay = noWay.AddComponent<CanvasGroup>();
    CanvasGroupExtensions::Hide(*aids.noWay);
    Label& noWayText =
        Text(noWay, "Text", {0.0f, 0.0f}, {900.0f, 110.0f}, 38.0f, Theme::ink, false, "hint_none");
    noWayText.gameObject().GetComponent<RectTransform>()->Stretch();

    // A level that cannot be won at all: said in the same place, for as long as it is on.
    SceneObject& unwinnable = hudRoot.CreateChild("Unwinnable");
    AddRect(unwinnable, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -210.0f}, {940.0f, 110.0f}});
    auto* unwinnableImage = unwinnable.AddComponent<Image>();
    unwinnableImage->color = Theme::card;
    unwinnableImage->cornerRadius = 30.0f;
    unwinnableImage->raycastTarget = false;
    aids.unwinnable = unwinnable.AddComponent<CanvasGroup>();
    CanvasGroupExtensions::Hide(*aids.unwinnable);
    Text(unwinnable, "Text", {0.0f, 0.0f}, {900.0f, 110.0f}, 38.0f, Theme::ink, false, "level_unwinnable")
        .gameObject()
        .GetComponent<RectTransform>()
        ->Stretch();

    // The solved card, over the bottom buttons (they rest while the king walks), so the
    // board and the walk stay in view.
    SceneObject& solved = hudRoot.CreateChild("Solved");
    // Low and compact: over the bottom buttons only, never over the board above them.
    AddRect(solved, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {760.0f, 150.0f}});
    auto* solvedImage = solved.AddComponent<Image>();
    solvedImage->color = Theme::card;
    solvedImage->cornerRadius = 40.0f;
    solvedImage->raycastTarget = false;
    auto* group = solved.AddComponent<CanvasGroup>();
    CanvasGroupExtensions::Hide(*group);
    Text(solved, "Title", {-150.0f, 10.0f}, {380.0f, 70.0f}, 50.0f, Theme::gold, true,
         "solved_title");
    Label& details =
        Text(solved, "Details", {0.0f, 84.0f}, {700.0f, 52.0f}, 34.0f, Theme::ink, false, nullptr);
    aids.solved = solved.AddComponent<SolvedMoment>();
    aids.solved->group = group;
    aids.solved->details = &details;
    for (int i = 0; i < 3; ++i) {
        Label& star = Text(solved, "Star", {130.0f + static_cast<float>(i) * 76.0f, 10.0f},
                           {72.0f, 70.0f}, 56.0f, Theme::gold, false, nullptr);
        aids.solved->stars[i] = &star;
    }
    return aids;
}
