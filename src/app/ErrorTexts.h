#pragma once

#include <filesystem>
#include <string>

class PrefsStore;

// The words of an error box in the player's language. The box can come up before the game
// has set up its texts (a level file that does not load), so it reads the language files
// itself; the technical detail stays as it is, for a bug report.
class ErrorTexts {
public:
    struct Box {
        std::string title;
        std::string text;
    };

    enum class Failure { Start, Window };

    // What failed, in words, then `detail`.
    // `prefs` may be null (the settings could not be opened): the system language then.
    static Box For(const std::filesystem::path& assetsDir, PrefsStore* prefs,
                   const std::string& systemLanguage, Failure failure, const std::string& detail);
};
