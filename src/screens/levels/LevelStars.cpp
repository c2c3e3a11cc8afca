/*
 * Shows a level's best result as a row of three stars, rewriting the label only when the count
 * changes.
 */
#include "screens/levels/LevelStars.h"

#include <string>

#include "data/LevelResults.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "screens/levels/LevelButton.h"

namespace {
const char* const kStar = "\xE2\x98\x85";
const char* const kEmptyStar = "\xE2\x98\x86";
}  // namespace

void LevelStars::OnEnable() {
    Refresh();
}

void LevelStars::Start() {
    Refresh();  // the number is given after the button wakes
}

void LevelStars::Refresh() {
    const LevelButton* button = gameObject().GetComponent<LevelButton>();
    if (label == nullptr || button == nullptr) return;
    const int stars =
        button->LevelNumber() > 0 ? LevelResults::BestStars(button->LevelNumber()) : 0;
    // shown_ starts at -1, so the first pass goes on even for 0 stars and hides the label.
    if (stars == shown_) return;
    shown_ = stars;
    std::string text;
    // With 2 stars, i = 0 and 1 add filled ones and i = 2 an outlined one; with 0 the text stays
    // empty.
    for (int i = 0; i < 3 && stars > 0; ++i) text += i < stars ? kStar : kEmptyStar;
    label->SetText(text);
    label->color = earned;
    label->gameObject().SetActive(stars > 0);
}
