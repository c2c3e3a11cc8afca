/*
 * Checks how ScriptRunner parses a text script and plays it into a scene's input frame by frame.
 * Malformed lines are refused by Parse, before anything runs. An edit command is instead passed to
 * a hook during the run, and what the hook throws comes out of BeforeFrame with the script's line
 * number in front.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "engine/scene/Scene.h"

namespace {

// Runs one frame of the script into the scene's input, as the game loop does.
void Frame(ScriptRunner& runner, Scene& scene) {
    // The input's new frame has to begin first, so that the script's presses belong to it.
    scene.GetInput().BeginFrame();
    runner.BeforeFrame(scene, 1.0 / 60.0);
}

}  // namespace

TEST(ScriptRunnerTest, AKeyChordHoldsItsModifiersForOneFrame) {
    Scene scene;
    ScriptRunner runner(ScriptRunner::Parse("key CTRL+SHIFT+Z\nframes 1\n"), {});
    Frame(runner, scene);
    const Input& input = scene.GetInput();
    EXPECT_TRUE(input.GetKeyDown(Key::Z));
    EXPECT_TRUE(input.GetKey(Key::Ctrl));
    EXPECT_TRUE(input.GetKey(Key::Shift));
    EXPECT_FALSE(input.GetKey(Key::Alt));
    // The script has no line for letting go: the runner releases the whole chord by itself in the
    // next frame.
    Frame(runner, scene);
    EXPECT_TRUE(input.GetKeyUp(Key::Z));
    EXPECT_FALSE(input.GetKey(Key::Ctrl));
    EXPECT_FALSE(input.GetKey(Key::Shift));
}

TEST(ScriptRunnerTest, ReadsEveryKeyNameAndRefusesOthers) {
    for (const char* good : {"key F11", "key ALT+RETURN", "key SHIFT+TAB", "key KP7", "key UP"})
        EXPECT_NO_THROW(ScriptRunner::Parse(good)) << good;
    // Unknown names are refused, and so is an empty one on either side of the plus sign.
    for (const char* bad : {"key F13", "key META+Z", "key CTRL+", "key +Z"})
        EXPECT_THROW(ScriptRunner::Parse(bad), std::runtime_error) << bad;
}

TEST(ScriptRunnerTest, AnEditLineGoesToTheEditorWholeAndItsRefusalNamesTheLine) {
    EXPECT_THROW(ScriptRunner::Parse("edit   # nothing to do"), std::runtime_error);
    Scene scene;
    std::vector<std::string> seen;
    ScriptRunner::Hooks hooks;
    hooks.edit = [&seen](const std::string& line) {
        if (line == "bad") throw std::runtime_error("edit bad: unknown editor command 'bad'");
        seen.push_back(line);
    };
    ScriptRunner runner(
        ScriptRunner::Parse("edit save  My first level  # kept\nedit code\n\nedit bad\n"), hooks);
    try {
        Frame(runner, scene);
        FAIL() << "the bad line ran";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "script line 4: edit bad: unknown editor command 'bad'");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"save  My first level", "code"}));
}
