/*
 * Checks which label receives the application's version after one frame: the rich text label when
 * an object has both kinds, leaving the plain one empty, and the plain one when it is alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichTextLabel.h"
#include "services/versioning/QM_VersionLabel.h"

using Quillmoor::Versioning::QM_VersionLabel;

namespace {

TEST(QM_VersionLabel, FillsTheRichTextLabelFirstThenAPlainOne) {
    // The version is global, so it is put back at the end for other tests.
    const std::string saved = Application::Version();
    Application::SetVersion("2.4.1");
    Scene scene;
    SceneObject& both = scene.CreateObject("Both");
    auto* plain = both.AddComponent<Label>();
    auto* rich = both.AddComponent<RichTextLabel>();
    both.AddComponent<QM_VersionLabel>();
    SceneObject& onlyPlain = scene.CreateObject("Plain");
    auto* alone = onlyPlain.AddComponent<Label>();
    onlyPlain.AddComponent<QM_VersionLabel>();
    // With no label at all, the frame must still run through.
    scene.CreateObject("None").AddComponent<QM_VersionLabel>();
    scene.Frame(1.0 / 60.0);
    EXPECT_EQ(rich->Text(), "2.4.1");
    EXPECT_EQ(plain->Text(), "");
    EXPECT_EQ(alone->Text(), "2.4.1");
    Application::SetVersion(saved);
}

}  // namespace
