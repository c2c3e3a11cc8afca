#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/TextForm.h"

class HintController;
class PuzzleMode;
class Scene;
class TraceWriter;

// Writes the game's static events, the king's walk, sounds and board dumps to the trace.
// Subscribe it before the controllers are built, so each event's line comes before
// whatever its handlers write.
class GameTrace {
public:
    explicit GameTrace(TraceWriter& trace);
    GameTrace(const GameTrace&) = delete;
    GameTrace& operator=(const GameTrace&) = delete;

    // The "dump" lines: the board controller's state, every piece and tile, the progress.
    void Dump();
    // One "link <id> <x> <y>" line per link of every rich text on screen: the window pixel
    // at the middle of the link's first stretch of text, for scripts that click it.
    void DumpLinks(const Scene& scene);

    // The lines of what the scene made raises on its own objects: the hints shown and the
    // puzzles' lines. Either may be missing.
    void Follow(HintController* hints, PuzzleMode* puzzles);

    // Lines of kind "event": the event's name, then each argument in its text form.
    template <class... Args>
    void Hook(std::string name, Event<Args...>& event) {
        subs_.push_back(event.Subscribe([this, name](Args... args) {
            std::string line = name;
            ((line += " ", line += Text(args)), ...);
            Write("event", line);
        }));
    }

private:
    template <class T>
    static std::string Text(const T& value) {
        using text::ToText;
        return ToText(value);
    }
    void Write(const char* kind, const std::string& details);

    TraceWriter& trace_;
    std::vector<Subscription> subs_;
};
