/*
 * Checks where the native ad sits in the level grid and what showing an ad does to its parts.
 * Initialize places the slot and its spacers among the grid's children; Show then switches them
 * on, fills the labels and icons, and logs a "set" and a "registered" line for each part it
 * handles. The captured log is how the tests see which parts were filled or skipped, and in what
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "services/ads/HouseNativeAd.h"
#include "services/ads/QM_LevelSelectorNativeAdSlot.h"

using namespace Quillmoor::Ads;

namespace {

TEST(LevelSelectorNativeAdSlot, SitsAfterTheFirstRowWithASpacerPerColumn) {
    Scene scene;
    SceneObject& grid = scene.CreateObject("Buttons");
    for (int i = 1; i <= 7; ++i) grid.CreateChild("Level" + std::to_string(i));
    QM_LevelSelectorNativeAdSlot* slot = nullptr;
    SceneObject& slotObject = grid.CreateChild("NativeAd");
    SceneObject& headline = slotObject.CreateChild("Headline");
    auto* rt = headline.AddComponent<RectTransform>();
    // The collider checks below expect this size to be taken over: 300 by 80, with no depth.
    rt->sizeDelta = {300.0f, 80.0f};
    auto* headlineCollider = headline.AddComponent<BoxCollider>();
    scene.Build([&] {
        slot = slotObject.AddComponent<QM_LevelSelectorNativeAdSlot>();
        slot->nativeAdHeadlineText = headline.AddComponent<RichTextLabel>();
    });
    // Moved to the front so that its place after the first row can only come from Initialize.
    slotObject.SetSiblingIndex(0);  // wherever it starts

    // With 3 columns the first row is indexes 0 to 2, the spacers take 3 to 5 and the ad lands on
    // 6, again the start of a row. Seven levels, three spacers and the ad make 11 children.
    slot->Initialize(3);
    std::vector<std::string> order;
    // The "(off)" mark lets one comparison check both order and active state: the spacers stay
    // inactive until Show.
    for (size_t i = 0; i < grid.ChildCount(); ++i)
        order.push_back(grid.Child(i).Name() + (grid.Child(i).ActiveSelf() ? "" : "(off)"));
    EXPECT_EQ(order, (std::vector<std::string>{"Level1", "Level2", "Level3", "Spacer(off)",
                                               "Spacer(off)", "Spacer(off)", "NativeAd", "Level4",
                                               "Level5", "Level6", "Level7"}));
    EXPECT_EQ(slot->nativeAdSlotSpacers.size(), 3u);
    EXPECT_FLOAT_EQ(headlineCollider->size.x, 300.0f);
    EXPECT_FLOAT_EQ(headlineCollider->size.y, 80.0f);
    EXPECT_FLOAT_EQ(headlineCollider->size.z, 0.0f);

    slot->Hide();
    EXPECT_FALSE(slotObject.ActiveSelf());
    HouseNativeAd ad;
    ad.headline = "Kingsway";
    // Capture starts after Initialize and Hide, so only the lines from Show are compared.
    LogCapture log;
    slot->Show(ad);
    EXPECT_TRUE(slotObject.ActiveSelf());
    for (SceneObject* spacer : slot->nativeAdSlotSpacers) EXPECT_TRUE(spacer->ActiveSelf());
    EXPECT_EQ(slot->nativeAdHeadlineText->Text(), "Kingsway");
    EXPECT_EQ(ad.headlineObject, &headline);
    // No icon textures, no body or call-to-action labels: only the headline's lines.
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"[Native Ad] Headline set.",
                                                     "[Native Ad] Headline registered."}));
}

// Show is called without Initialize here, so filling the parts must not depend on the slot having
// been placed in a grid.
TEST(LevelSelectorNativeAdSlot, ShowsEveryPartInOrder) {
    Scene scene;
    SceneObject& slotObject = scene.CreateObject("NativeAd");
    QM_LevelSelectorNativeAdSlot* slot = slotObject.AddComponent<QM_LevelSelectorNativeAdSlot>();
    slot->nativeAdIcon = slotObject.CreateChild("Icon").AddComponent<Image>();
    slot->nativeAdChoicesIcon = slotObject.CreateChild("Choices").AddComponent<Image>();
    slot->nativeAdHeadlineText = slotObject.CreateChild("Headline").AddComponent<RichTextLabel>();
    slot->nativeAdBodyText = slotObject.CreateChild("Body").AddComponent<RichTextLabel>();
    slot->nativeAdCallToActionText = slotObject.CreateChild("Cta").AddComponent<RichTextLabel>();
    HouseNativeAd ad;
    // A named texture and an Image to hold it bring in the icon lines; the first test has neither
    // and gets none.
    ad.iconTexture = "icon";
    ad.adChoicesLogoTexture = "choices";
    LogCapture log;
    slot->Show(ad);
    EXPECT_EQ(log.Infos(),
              (std::vector<std::string>{
                  "[Native Ad] Icon set.", "[Native Ad] Icon registered.",
                  "[Native Ad] AdChoices icon set.", "[Native Ad] AdChoices icon registered.",
                  "[Native Ad] Headline set.", "[Native Ad] Headline registered.",
                  "[Native Ad] Body set.", "[Native Ad] Body registered.",
                  "[Native Ad] Call To Action set.", "[Native Ad] Call To Action registered."}));
    EXPECT_EQ(slot->nativeAdIcon->sprite, "icon");
}

}  // namespace
