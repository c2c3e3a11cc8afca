#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Key.h"
#include "engine/input/PadButton.h"

class Scene;

// Plays a test script into the running game, one command per line ("#" starts a
// comment): wait S, frames N, click X Y, tap NAME, point PX PY, key K (CTRL+Z: with
// modifiers), pad BUTTON (a game controller's: A, START, DPAD_UP, ...), slide NAME V,
// drag X1 Y1 X2 Y2, dump, texts, edit ..., quit. Each press goes down in one frame and up in
// the next, as a player's would. The same runner drives the headless game and the real window.
class ScriptRunner {
public:
    struct Command {
        enum class Kind {
            Wait,
            Frames,
            Click,
            Tap,
            Point,
            Key,
            Pad,
            Slide,
            Drag,
            Dump,
            Texts,
            Quit,
            Edit,
            Puzzle,
            Type
        };
        Kind kind = Kind::Dump;
        int line = 0;
        double number = 0;  // seconds, frames or slider value
        Vec2 at;            // square or pixel
        Vec2 to;            // where a drag ends
        std::string name;   // control id; for edit, puzzle and type, the rest of the line
        ::Key key = ::Key::A;
        KeyChord chord;  // the key with the modifiers held for it
        PadButton pad = PadButton::A;
    };

    // What the runner needs from the game around it.
    struct Hooks {
        // The window pixel at the centre of a board square as the camera shows it.
        std::function<std::optional<Vec2>(Vec2 square)> squareToPixel;
        // The window pixel at the centre of a control; none when no control has the id now.
        std::function<std::optional<Vec2>(const std::string& id)> controlToPixel;
        // Whether the id belongs to a control of this game, even one that is gone now.
        std::function<bool(const std::string& id)> knownControl;
        // Moves a slider as a drag would; false for an unknown id.
        std::function<bool(const std::string& id, float value)> slide;
        std::function<void()> dump;
        // Writes the key-bound texts on screen now.
        std::function<void()> texts;
        // The level editor's command (the line after "edit"); throws for one it cannot run.
        std::function<void(const std::string& line)> edit;
        // A puzzle command (the line after "puzzle"); throws for one it cannot run.
        std::function<void(const std::string& line)> puzzle;
    };

    // Parses a script; a line it cannot read throws std::runtime_error naming the line.
    static std::vector<Command> Parse(const std::string& text);

    ScriptRunner(std::vector<Command> commands, Hooks hooks);

    // Call before every frame with the seconds the frame will last. Sets this frame's
    // input. Throws std::runtime_error for a command that cannot run (an unknown control;
    // a tap on a known control that is gone does nothing, as it would for a player).
    void BeforeFrame(Scene& scene, double dt);
    bool Done() const { return done_; }

private:
    bool Start(Scene& scene, const Command& c, double dt);
    std::vector<Command> commands_;
    Hooks hooks_;
    size_t next_ = 0;
    bool done_ = false;
    double waitLeft_ = 0;
    long framesLeft_ = 0;
    // The rest of a press (its moves and its release), one step per frame.
    std::deque<std::function<void(Scene&)>> later_;
};
