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
        std::string text;    // what failed, what to do, then the detail
        std::string line;    // the same on one line, for the terminal
        std::string button;  // the box's one button
    };

    // Start: the game's data or the run; Window: the window, for another reason than these:
    // NoDisplay: no screen to open it on; NoOpenGl: a screen without OpenGL 3.3.
    enum class Failure { Start, Window, NoDisplay, NoOpenGl };

    // What failed, in words, then `detail`.
    // `prefs` may be null (the settings could not be opened): the system language then.
    // `text` broken into lines of at most `columns` characters at spaces (a word longer
    // than that keeps its own line); the lines it had stay. A message box draws each line
    // as it is, however wide.
    static std::string Wrap(const std::string& text, size_t columns);

    static Box For(const std::filesystem::path& assetsDir, PrefsStore* prefs,
                   const std::string& systemLanguage, Failure failure, const std::string& detail);
};
