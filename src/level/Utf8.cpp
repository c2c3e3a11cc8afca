/*
 * Splits UTF-8 text into characters by asking, at each position, how long the sequence there is.
 * Malformed bytes count as one character each, so joining the pieces gives the input back.
 */
#include "level/Utf8.h"

namespace {

bool Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

// `at` must be inside the text. "é" is C3 A9 and gives 2; a lone C3 at the end gives 1.
size_t Utf8::SequenceLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 1;
    // C0, C1 and F5 upwards never start a valid sequence and keep length 1.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length == 1 || at + length > text.size()) return 1;
    for (size_t i = 1; i < length; ++i)
        if (!Continuation(static_cast<unsigned char>(text[at + i]))) return 1;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 1;
    return length;
}

std::vector<std::string> Utf8::Characters(std::string_view text) {
    std::vector<std::string> out;
    for (size_t at = 0; at < text.size();) {
        const size_t length = SequenceLength(text, at);
        out.emplace_back(text.substr(at, length));
        // The length is at least 1, so the loop always moves on.
        at += length;
    }
    return out;
}
