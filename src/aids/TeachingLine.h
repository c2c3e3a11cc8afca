#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

class BoardManager;
class CanvasGroup;
class DataManager;
struct LevelCollection;
class LocalizedLabel;
class SceneObject;

// One short line that teaches what is new on this level: how play goes on the first level,
// then each piece kind, the first trigger and the first block that carries a piece, then
// what triggers can do (the queen's, the pawns', one for every piece, two blocks at once, a
// slide past the edge, a trigger riding its own block), each on the first level that has it. It shows when the level comes in and goes with the first
// move; the features panel can turn it off. It takes the place of the line under the HUD's
// top (the moves) while it shows, and the flat board is framed clear of it.
class TeachingLine : public Behaviour {
public:
    CanvasGroup* group = nullptr;
    LocalizedLabel* text = nullptr;
    SceneObject* replaces = nullptr;  // what steps aside while the line shows
    // Handed in by the composer: the catalogue it reads the ideas from, and the board whose
    // first move puts the line away.
    const DataManager* data = nullptr;
    ObjectRef<BoardManager> boardManager;
    float fadeTime = 0.25f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool Shown() const { return shown_; }

    // The line's key for a level, empty when the level brings nothing new. Pure, for tests.
    static std::string KeyFor(const LevelCollection& levels, int level);

private:
    void Show(int level);
    void Hide();
    Subscription loadedSub_;
    bool shown_ = false;
    TweenHandle fade_;
};
