#pragma once

#include <string>

// Shortcuts on strings.
class StringExtensions {
public:
    // The key's text in the active language (the key itself when no language is set up).
    static std::string Localize(const std::string& key);
};
