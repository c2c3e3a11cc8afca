#pragma once

#include "engine/scene/Behaviour.h"

namespace Quillmoor::Versioning {

// Writes the game's version into the label on its object on its first frame: the
// rich-text label when there is one, else the plain one.
class QM_VersionLabel : public Behaviour {
public:
    void Start() override;
};

}  // namespace Quillmoor::Versioning
