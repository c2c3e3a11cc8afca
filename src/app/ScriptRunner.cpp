/*
 * Parses a text script into commands, then plays them against the scene's input, one call to
 * BeforeFrame per frame. Parsing checks the whole script up front, so a malformed line throws
 * before any command has run. During play, a command either takes the frame or finishes at once
 * and lets the next one start in the same frame. Input that spans several frames, such as a press
 * and its release, queues its remaining steps in `later_`, and no new command starts until that
 * queue is empty.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <sstream>

#include "engine/scene/Scene.h"

namespace {

// Small enough for a 32-bit long, whose largest value is 2147483647, so the frame count cast in
// Start cannot overflow.
constexpr double kLargestNumber = 1e9;
constexpr int kDragSteps = 4;

[[noreturn]] void Fail(int line, const std::string& why) {
    throw std::runtime_error("script line " + std::to_string(line) + ": " + why);
}

// Reads the next number of the line, or throws with `what` naming the missing part. The range test
// is written as a negated "at most", so a NaN, which fails every comparison, is refused as well.
double Number(std::istringstream& in, int line, const char* what) {
    double v;
    if (!(in >> v)) Fail(line, std::string("expected ") + what);
    // Bounded so that every later conversion (to a frame count, a float) is defined.
    if (!(std::fabs(v) <= kLargestNumber)) Fail(line, std::string(what) + " out of range");
    return v;
}

}  // namespace

// Reads one command per line; blank lines and lines holding only a comment are skipped but still
// counted, so errors name the line as an editor shows it.
std::vector<ScriptRunner::Command> ScriptRunner::Parse(const std::string& text) {
    std::vector<Command> out;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        // Cuts at the first hash wherever it stands, even inside text to type: "type a#b" types
        // just "a".
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream in(raw);
        std::string word;
        if (!(in >> word)) continue;
        Command c;
        // A placeholder: each branch that accepts a word sets its own kind.
        c.kind = Command::Kind::Dump;
        c.line = lineNo;
        if (word == "wait") {
            c.kind = Command::Kind::Wait;
            c.number = Number(in, lineNo, "seconds");
            if (c.number < 0) Fail(lineNo, "negative wait");
        } else if (word == "frames") {
            c.kind = Command::Kind::Frames;
            c.number = Number(in, lineNo, "a frame count");
            if (c.number < 0) Fail(lineNo, "negative frame count");
        } else if (word == "click" || word == "point") {
            c.kind = word == "click" ? Command::Kind::Click : Command::Kind::Point;
            c.at.x = static_cast<float>(Number(in, lineNo, "x"));
            c.at.y = static_cast<float>(Number(in, lineNo, "y"));
        } else if (word == "drag") {
            c.kind = Command::Kind::Drag;
            c.at.x = static_cast<float>(Number(in, lineNo, "x"));
            c.at.y = static_cast<float>(Number(in, lineNo, "y"));
            c.to.x = static_cast<float>(Number(in, lineNo, "x"));
            c.to.y = static_cast<float>(Number(in, lineNo, "y"));
        } else if (word == "tap") {
            c.kind = Command::Kind::Tap;
            if (!(in >> c.name)) Fail(lineNo, "expected a control id");
        } else if (word == "slide") {
            c.kind = Command::Kind::Slide;
            if (!(in >> c.name)) Fail(lineNo, "expected a slider id");
            c.number = Number(in, lineNo, "a value");
        } else if (word == "key") {
            c.kind = Command::Kind::Key;
            std::string name;
            if (!(in >> name)) Fail(lineNo, "expected a key");
            auto chord = KeyChordFromName(name);
            if (!chord) Fail(lineNo, "unknown key '" + name + "'");
            c.key = chord->key;
            c.chord = *chord;
        } else if (word == "pad") {
            c.kind = Command::Kind::Pad;
            std::string name;
            if (!(in >> name)) Fail(lineNo, "expected a controller button");
            auto button = PadButtonFromName(name);
            if (!button) Fail(lineNo, "unknown controller button '" + name + "'");
            c.pad = *button;
        } else if (word == "dump") {
            c.kind = Command::Kind::Dump;
        } else if (word == "texts") {
            c.kind = Command::Kind::Texts;
        } else if (word == "type") {
            // The rest of the line as typed, spaces inside kept.
            c.kind = Command::Kind::Type;
            // Only the one space that separates the word is dropped, so "type" followed by two
            // spaces and "hi" types a space and then "hi". Trailing spaces and a carriage return
            // from Windows line ends go as well.
            std::getline(in, c.name);
            if (!c.name.empty() && c.name.front() == ' ') c.name.erase(0, 1);
            while (!c.name.empty() && (c.name.back() == '\r' || c.name.back() == ' '))
                c.name.pop_back();
            if (c.name.empty()) Fail(lineNo, "expected text to type");
        } else if (word == "edit" || word == "puzzle") {
            c.kind = word == "edit" ? Command::Kind::Edit : Command::Kind::Puzzle;
            std::getline(in, c.name);
            // Trims both ends and keeps the inside: for " a b " the first kept index is 1 and the
            // last is 3, giving length 3 and "a b". A line of blanks only becomes empty and fails
            // below.
            const auto first = c.name.find_first_not_of(" \t\r");
            c.name = first == std::string::npos
                         ? ""
                         : c.name.substr(first, c.name.find_last_not_of(" \t\r") - first + 1);
            if (c.name.empty())
                Fail(lineNo, c.kind == Command::Kind::Edit ? "expected an editor command"
                                                           : "expected a puzzle command");
        } else if (word == "quit") {
            c.kind = Command::Kind::Quit;
        } else {
            Fail(lineNo, "unknown command '" + word + "'");
        }
        std::string extra;
        // Catches surplus arguments, such as a third number after click. The commands that take
        // the rest of the line have already consumed it.
        if (in >> extra) Fail(lineNo, "unexpected '" + extra + "'");
        out.push_back(std::move(c));
    }
    return out;
}

ScriptRunner::ScriptRunner(std::vector<Command> commands, Hooks hooks)
    : commands_(std::move(commands)), hooks_(std::move(hooks)) {}

// Call once before each frame. Queued steps come first, then a running wait, then a frame count,
// and only then new commands; each of the first three uses up the frame.
void ScriptRunner::BeforeFrame(Scene& scene, double dt) {
    // One step per frame. As the script can only be marked done further down, a script that ends
    // in a click still gets its release.
    if (!later_.empty()) {
        auto step = std::move(later_.front());
        later_.pop_front();
        step(scene);
        return;
    }
    // The small tolerance absorbs rounding. A wait of 0.05 s at 1/60 s per frame should last 3
    // frames, and a tiny remainder of the subtractions must not add a fourth.
    if (waitLeft_ > 1e-9) {
        waitLeft_ -= dt;
        return;
    }
    if (framesLeft_ > 0) {
        --framesLeft_;
        return;
    }
    // Commands that take no frame run back to back here. Quit also returns false, and ends the
    // loop through `done_`.
    while (!done_) {
        if (next_ >= commands_.size()) {
            done_ = true;
            return;
        }
        const Command& c = commands_[next_++];
        if (Start(scene, c, dt)) return;  // this frame belongs to the command
    }
}

// Carries out the command's first frame and queues the rest. Returns true when the command takes
// this frame, false when the next command may start in it.
bool ScriptRunner::Start(Scene& scene, const Command& c, double dt) {
    Input& input = scene.GetInput();
    // Press in this frame, release in the next: a click takes two frames, and the following
    // command starts in the third. The pointer moves first, so it is already at the pixel when the
    // press arrives.
    auto press = [&](Vec2 pixel) {
        input.MovePointer(pixel);
        input.PressPointer(pixel);
        later_.push_back([pixel](Scene& s) { s.GetInput().ReleasePointer(pixel); });
    };
    switch (c.kind) {
        case Command::Kind::Wait:
            if (c.number <= 1e-9) return false;
            waitLeft_ = c.number - dt;  // this frame is the first of the wait
            return true;
        case Command::Kind::Frames:
            // The fraction is dropped: 2.7 gives 2 frames and 0.5 gives none. This frame counts as
            // the first, hence the decrement below.
            framesLeft_ = static_cast<long>(c.number);
            if (framesLeft_ <= 0) return false;
            --framesLeft_;
            return true;
        case Command::Kind::Click: {
            // A missing hook and a board that is not on screen both end as an empty pixel, and so
            // as the same error.
            auto pixel = hooks_.squareToPixel ? hooks_.squareToPixel(c.at) : std::nullopt;
            if (!pixel) Fail(c.line, "no board on screen to click");
            press(*pixel);
            return true;
        }
        case Command::Kind::Tap: {
            auto pixel = hooks_.controlToPixel ? hooks_.controlToPixel(c.name) : std::nullopt;
            // Only an id that no control has stops the script; a known control that is currently
            // off screen is tolerated.
            if (!pixel && hooks_.knownControl && hooks_.knownControl(c.name)) {
                // Gone from the screen: nothing to press, in the frames a press would take.
                later_.push_back([](Scene&) {});
                return true;
            }
            if (!pixel) Fail(c.line, "unknown control '" + c.name + "'");
            press(*pixel);
            return true;
        }
        case Command::Kind::Point:
            // Takes pixels as written in the script, where click takes board squares.
            press(c.at);
            return true;
        case Command::Kind::Drag: {
            auto from = hooks_.squareToPixel ? hooks_.squareToPixel(c.at) : std::nullopt;
            auto to = hooks_.squareToPixel ? hooks_.squareToPixel(c.to) : std::nullopt;
            if (!from || !to) Fail(c.line, "no board on screen to drag on");
            input.MovePointer(*from);
            input.PressPointer(*from);
            // Over a few frames, as a hand moves, then let go over the last square.
            for (int i = 1; i <= kDragSteps; ++i) {
                // Gives 0.25, 0.5, 0.75 and 1, so a drag from x 100 to x 300 moves to 150, 200,
                // 250 and 300. With the press before and the release after, it takes six frames.
                const float t = static_cast<float>(i) / static_cast<float>(kDragSteps);
                const Vec2 at = *from + (*to - *from) * t;
                later_.push_back([at](Scene& s) { s.GetInput().MovePointer(at); });
            }
            later_.push_back([at = *to](Scene& s) { s.GetInput().ReleasePointer(at); });
            return true;
        }
        case Command::Kind::Key: {
            // Modifiers go down with the key, as a player holds them, and come up with it.
            std::vector<::Key> held;
            // The modifiers are listed ahead of the key, so they are already down when its press
            // arrives.
            if (c.chord.ctrl) held.push_back(::Key::Ctrl);
            if (c.chord.shift) held.push_back(::Key::Shift);
            if (c.chord.alt) held.push_back(::Key::Alt);
            held.push_back(c.key);
            for (::Key k : held) input.PressKey(k);
            later_.push_back([held](Scene& s) {
                for (::Key k : held) s.GetInput().ReleaseKey(k);
            });
            return true;
        }
        case Command::Kind::Type:
            // Nothing needs releasing, but the text still has this frame to itself.
            input.TypeText(c.name);
            return true;
        case Command::Kind::Pad:
            input.PressPad(c.pad);
            later_.push_back([b = c.pad](Scene& s) { s.GetInput().ReleasePad(b); });
            return true;
        case Command::Kind::Slide:
            // Fails alike when no hook is set and when the hook refuses the id. A slider that
            // moves costs no frame.
            if (!hooks_.slide || !hooks_.slide(c.name, static_cast<float>(c.number)))
                Fail(c.line, "unknown slider '" + c.name + "'");
            return false;
        case Command::Kind::Dump:
            // Unlike the hooks for squares and controls, this one and the texts hook may be left
            // unset; the command then does nothing.
            if (hooks_.dump) hooks_.dump();
            return false;
        case Command::Kind::Texts:
            if (hooks_.texts) hooks_.texts();
            return false;
        case Command::Kind::Edit:
            if (!hooks_.edit) Fail(c.line, "no level editor in this game");
            // Rethrows the editor's message with the script line in front. The missing-hook
            // failure above stays outside the try, so its message does not get the prefix twice.
            try {
                hooks_.edit(c.name);
            } catch (const std::runtime_error& e) {
                Fail(c.line, e.what());
            }
            return false;
        case Command::Kind::Puzzle:
            if (!hooks_.puzzle) Fail(c.line, "no puzzles in this game");
            // Same wrapping as for the editor; exceptions not derived from runtime_error pass
            // through without a line number.
            try {
                hooks_.puzzle(c.name);
            } catch (const std::runtime_error& e) {
                Fail(c.line, e.what());
            }
            return false;
        case Command::Kind::Quit:
            // Commands after quit are parsed and checked, yet never run.
            done_ = true;
            return false;
    }
    return false;
}
