#pragma once

#include <string>

struct LevelModel;

// What the game flow controller leaves to the screens: how the game starts, how a level is
// brought in behind the loading screen, which level a pick made during the king's walk
// asks for, and what follows the last level. The composer hands one to GameManager, which
// keeps the turns; so the flow may call screens and the board controller never does.
class GameFlow {
public:
    virtual ~GameFlow() = default;

    // The first frame: the intro.
    virtual void StartGame() = 0;
    // A level by number, behind the loading screen; kept for the walk's end while it runs.
    virtual void LoadLevel(int level) = 0;
    // A level from outside the catalogue, built at once; kept the same way.
    virtual void LoadOwnLevel(const LevelModel& level, const std::string& title) = 0;
    virtual bool HasPickedLevel() const = 0;
    // A board was built: the HUD comes in, and a pick made on the board before is dropped.
    virtual void OnBoardLoaded() = 0;
    // A catalogue level was won: the level picked meanwhile, else the next one or the outro.
    virtual void OnLevelEnded(int level) = 0;
    // An own level was won: the level picked meanwhile, if any.
    virtual void OnOwnLevelEnded() = 0;
};
