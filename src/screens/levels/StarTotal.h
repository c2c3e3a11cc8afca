#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

class Label;
class LevelSelector;

// The level selector's count of the stars won over all levels, out of three a level,
// brought up to date each time the selector opens.
class StarTotal : public Behaviour {
public:
    LevelSelector* selector = nullptr;
    Label* label = nullptr;

    void Update() override;

    // The stars won over levels 1 to `levels` (three a level at most).
    static int Won(int levels);

private:
    bool wasOpen_ = false;
    bool shown_ = false;
    std::string shownLanguage_;
};
