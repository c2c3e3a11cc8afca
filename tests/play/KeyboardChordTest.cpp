/*
 * Feeds key events into the scene's input and reads from the turn counter whether a chord undid or
 * redid a move. Each case starts from Moved, which leaves exactly one move made, so 1 means the
 * move stands and 0 means it was undone. Several events go in before one Frame, so the result
 * depends on the modifiers at each event and not on the keys held when the frame runs.
 */
#include "engine/input/Input.h"
#include "play/GameSceneFixture.h"

namespace {

// The king is walled in, so no move ends the level.
const char* const kLevels = R"({"levels": [{"id": 1, "board": "kxt\nxxa\nraa"}]})";

class KeyboardChordTest : public GameSceneFixture {
protected:
    // Can be called repeatedly, since Build replaces the whole scene; references taken from the
    // earlier scene are then no longer valid.
    void Moved() {
        Build(kLevels);
        scene().Find("OverlayCanvas")->SetActive(false);  // no title screen over the board
        Load(1);
        game().gameplayEnabled = true;
        Click(0, 2);
        Click(1, 2);
        Advance(0.5);
        ASSERT_EQ(Placement(), (std::vector<std::string>{"k@(0.0, 0.0)", "r@(1.0, 2.0)"}));
    }
};

}  // namespace

TEST_F(KeyboardChordTest, AChordCountsWithTheModifiersOfItsOwnKeyEvent) {
    struct Case {
        const char* what;
        std::function<void(Input&)> keys;  // all within one frame
        bool undone;
    };
    const Case cases[] = {
        {"Ctrl let go in the same frame as Z",
         [](Input& in) {
             in.PressKey(Key::Ctrl);
             in.PressKey(Key::Z);
             in.ReleaseKey(Key::Z);
             in.ReleaseKey(Key::Ctrl);
         },
         true},
        {"the event carries Ctrl though no Ctrl key was seen",
         [](Input& in) {
             in.PressKey(Key::Z, {.ctrl = true});
             in.ReleaseKey(Key::Z);
         },
         true},
        {"Ctrl tapped before a plain Z",
         [](Input& in) {
             in.PressKey(Key::Ctrl);
             in.ReleaseKey(Key::Ctrl);
             in.PressKey(Key::Z);
             in.ReleaseKey(Key::Z);
         },
         false},
        {"Ctrl still held when the frame runs, but Z's event had none",
         [](Input& in) {
             // The empty braces state that this event had no modifiers, while the first case
             // leaves them out and relies on the Ctrl already held.
             in.PressKey(Key::Z, {});
             in.PressKey(Key::Ctrl);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Moved();
        c.keys(scene().GetInput());
        Frame();
        scene().GetInput().ReleaseKey(Key::Ctrl);
        scene().GetInput().ReleaseKey(Key::Z);
        // The counter is read after this second frame, so an undo arriving one frame late would
        // also be noticed.
        Frame();
        EXPECT_EQ(board().currentTurn, c.undone ? 0 : 1);
    }
}

TEST_F(KeyboardChordTest, RedoTakesCtrlYOrCtrlShiftZInOneFrame) {
    for (Key key : {Key::Y, Key::Z}) {
        Moved();
        // Taken after Moved, because the input belongs to the scene that Moved has just built.
        Input& in = scene().GetInput();
        in.PressKey(Key::Z, {.ctrl = true});
        in.ReleaseKey(Key::Z);
        Frame();
        ASSERT_EQ(board().currentTurn, 0);
        // Shift is set for Z alone, giving Ctrl+Y in the first round and Ctrl+Shift+Z in the
        // second.
        in.PressKey(key, {.ctrl = true, .shift = key == Key::Z});
        in.ReleaseKey(key);
        Frame();
        EXPECT_EQ(board().currentTurn, 1) << KeyName(key);
    }
}
