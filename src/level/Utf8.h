#pragma once

#include <string>
#include <string_view>
#include <vector>

// Layouts count squares by characters, not bytes: "é" is one square.
class Utf8 {
public:
    // The characters of `text`, each as its own string. A byte that does not start a
    // well-formed sequence stands for itself, so every byte belongs to exactly one entry.
    static std::vector<std::string> Characters(std::string_view text);
    // The length of the well-formed sequence that starts at text[at], or 1.
    static size_t SequenceLength(std::string_view text, size_t at);
};
