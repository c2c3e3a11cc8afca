#pragma once

#include "engine/scene/Behaviour.h"

namespace Quillmoor::Ads {

// Marks the object that stands for the advertising identifier; it does nothing itself.
class QM_IDFA : public Behaviour {};

}  // namespace Quillmoor::Ads
