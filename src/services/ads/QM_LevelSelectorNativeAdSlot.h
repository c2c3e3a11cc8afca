#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

class Image;
class RichTextLabel;
class SceneObject;

namespace Quillmoor::Ads {

struct HouseNativeAd;

// A slot in the level selector's grid that can show one native ad as a full row: placed
// after the first row of buttons, with one inactive spacer per column before it so the
// grid keeps its columns.
class QM_LevelSelectorNativeAdSlot : public Behaviour {
public:
    std::vector<SceneObject*> nativeAdSlotSpacers;
    Image* nativeAdIcon = nullptr;
    Image* nativeAdChoicesIcon = nullptr;
    RichTextLabel* nativeAdHeadlineText = nullptr;  // with a box collider
    RichTextLabel* nativeAdBodyText = nullptr;      // with a box collider
    RichTextLabel* nativeAdCallToActionText = nullptr;

    // `levelButtonsPerRow` buttons must already be in the slot's parent.
    void Initialize(int levelButtonsPerRow);
    void Show(HouseNativeAd& nativeAd);
    void Hide();
    void SetActiveState(bool active);
};

}  // namespace Quillmoor::Ads
