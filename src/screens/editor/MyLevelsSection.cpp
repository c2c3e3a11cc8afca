/*
 * Adds the player's saved levels to the level selector's grid as extra cells: spacers to end the
 * shipped row, a heading row, then one cell per saved level whose button plays it. Rebuild does
 * all of this from scratch and records each object it creates in made_, which the next pass
 * destroys first. Start runs the first pass and OnEnable the later ones. Placement is by cell
 * count alone, so the content height is worked out from the same count.
 */
#include "screens/editor/MyLevelsSection.h"

#include <algorithm>

#include "data/LevelResults.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/ClickAction.h"
#include "screens/editor/controller/LevelEditor.h"
#include "screens/editor/MyLevelsView.h"
#include "screens/levels/LevelSelector.h"

void MyLevelsSection::Start() {
    started_ = true;
    Rebuild();
}

// An enable that comes before Start is skipped, as the shipped buttons counted by Rebuild have to
// be there first.
void MyLevelsSection::OnEnable() {
    if (started_) Rebuild();
}

void MyLevelsSection::Rebuild() {
    for (SceneObject* o : made_) o->Destroy();
    made_.clear();
    shown_.clear();
    if (selector == nullptr || editor == nullptr || selector->levelContainerTransform == nullptr ||
        !headingTemplate || !levelTemplate)
        return;
    RectTransform& content = *selector->levelContainerTransform;
    const int columns = LevelSelector::buttonsPerRow;
    const int shipped = static_cast<int>(selector->levelButtonList.size());
    const float cell = static_cast<float>(LevelSelector::buttonHeight);
    const auto& levels = editor->Mine().Levels();
    if (levels.empty()) {
        content.sizeDelta.y = cell * static_cast<float>(shipped / columns) + cell;
        return;
    }
    SceneObject& parent = content.gameObject();
    auto spacer = [&] {
        SceneObject& o = parent.CreateChild("Spacer");
        o.AddComponent<RectTransform>();
        made_.push_back(&o);
    };
    // The rest of the shipped levels' last row stays empty, so the heading starts a row.
    for (int i = shipped % columns; i != 0 && i < columns; ++i) spacer();
    made_.push_back(&scene().Instantiate(headingTemplate, parent));
    // The heading takes the first cell of its row and these spacers the others, so the first level
    // starts a new row.
    for (int i = 1; i < columns; ++i) spacer();

    ObjectRef<LevelSelector> levelsRef(selector);
    ObjectRef<LevelEditor> editorRef(editor);
    for (const MyLevels::Entry& entry : levels) {
        // Copied for the click handler, which runs after this loop's entry reference is gone.
        const int id = entry.id;
        SceneObject& o = scene().Instantiate(levelTemplate, parent);
        made_.push_back(&o);
        shown_.push_back(id);
        auto* row = o.GetComponent<MyLevelRow>();
        if (row == nullptr) continue;
        if (row->name != nullptr) row->name->SetText(entry.name);
        if (row->stars != nullptr) {
            const int stars = LevelResults::BestStars(MyLevels::GameId(id));
            std::string text;
            for (int s = 0; s < 3; ++s) text += s < stars ? "\u2605" : "\u2606";
            row->stars->SetText(text);
        }
        // A cell without a play object of its own takes the id and the click itself.
        SceneObject* play = row->play != nullptr ? row->play : &o;
        play->AddComponent<ControlId>("levels.own." + std::to_string(id));
        if (auto* button = play->GetComponent<Button>())
            ClickAction::Bind(*button, [levelsRef, editorRef, id] {
                if (LevelSelector* s = levelsRef.Get(); s != nullptr && s->isOpen)
                    s->ToggleLevelSelector();
                if (LevelEditor* e = editorRef.Get()) e->PlaySaved(id);
            });
    }
    // Shipped levels rounded up to whole rows, plus the heading row, plus the levels. With 5
    // columns, 12 shipped and 3 own levels that is 15 + 5 + 3 = 23 cells, so 5 rows and a height
    // of 5.25 cells.
    const int cells =
        (shipped + columns - 1) / columns * columns + columns + static_cast<int>(levels.size());
    const int rows = (cells + columns - 1) / columns;
    content.sizeDelta.y = std::max(cell * static_cast<float>(shipped / columns) + cell,
                                   cell * static_cast<float>(rows) + cell * 0.25f);
    if (auto* grid = parent.GetComponent<GridLayout>()) grid->Rebuild();
}
