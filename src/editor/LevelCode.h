#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "editor/EditableLevel.h"

// A level as a short text to share: a compact binary form (a tag, a version, the length,
// the board as four bits a square, the triggers) with a CRC-32 behind it, written in the
// URL-safe base64 alphabet without padding. A shipped 4 x 4 level is some 30 characters.
class LevelCode {
public:
    static constexpr int VERSION = 1;
    // Longer text is refused before any decoding: the largest level we can write is far
    // shorter, and a pasted book should cost nothing.
    static constexpr std::size_t MAX_TEXT = 8192;

    enum class Error {
        None,
        Empty,      // nothing but white space
        TooLong,    // longer than MAX_TEXT
        NotACode,   // characters outside the alphabet, or not one of our codes at all
        Truncated,  // shorter than its own length says
        Damaged,    // the checksum does not match, or bytes after the end
        Version,    // a version this game does not read
        Invalid,    // well-formed, but not a level the editor can hold
    };

    struct Decoded {
        Error error = Error::None;
        std::optional<EditableLevel> level;
        std::string detail;  // for Invalid: what is wrong, in English
    };

    static std::string Encode(const EditableLevel& level);
    // White space around the code (a pasted line break) is ignored.
    static Decoded Decode(std::string_view text);

    // One line in English for the level tool and the log.
    static std::string ToText(Error error);
    // The language file key of the message the player reads.
    static std::string TextKey(Error error);
};
