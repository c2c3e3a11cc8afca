/*
 * Builds the title, body, terminal line and button label of an error box directly from the
 * language files, and breaks long text into lines. For finds the language through a temporary
 * DataManager, loads its texts, picks the message for the failure and appends the detail. While it
 * asks for the language it swaps the global PrefsStore pointer, so nothing else may use that
 * pointer at the same time. Wrap works on its arguments alone.
 */
#include "app/ErrorTexts.h"

#include "data/DataManager.h"
#include "engine/i18n/Localization.h"
#include "engine/prefs/MemoryPrefsStore.h"

namespace {

// A detail may span lines (a parser's message); the terminal gets it on one.
std::string OneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // The trailing newlines are gone by now, so "a\nb\n" gives "a b" with no space at the end.
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return text;
}

}  // namespace

ErrorTexts::Box ErrorTexts::For(const std::filesystem::path& assetsDir, PrefsStore* prefs,
                                const std::string& systemLanguage, Failure failure,
                                const std::string& detail) {
    // The stored pick, else the system's language, as the game itself would choose.
    MemoryPrefsStore nothingStored;
    PrefsStore* const previous = PrefsStore::Instance;
    // With null prefs an empty store in memory answers instead, so no stored pick is found.
    PrefsStore::Instance = prefs ? prefs : &nothingStored;
    DataManager settings;
    settings.languages = DataManager::LanguageTable();
    settings.systemLanguage = systemLanguage;
    const std::string code = settings.Language();
    // Restored before any return below, so the caller finds the global as it left it.
    PrefsStore::Instance = previous;

    Localization texts(assetsDir / "lang");
    if (!texts.SwitchLanguage(code)) texts.SwitchLanguage("en");
    if (texts.CurrentLanguage().empty()) {
        // Not even English could be read: the box must still say something.
        return {"Kingsway", detail, "kingsway: " + OneLine(detail), "Close"};
    }
    std::string what;
    switch (failure) {
        case Failure::Start: what = texts.GetText("error_start"); break;
        case Failure::Window: what = texts.GetText("error_window"); break;
        case Failure::NoDisplay: what = texts.GetText("error_no_display"); break;
        case Failure::NoOpenGl: what = texts.GetText("error_no_gl"); break;
    }
    Box box{texts.GetText("error_title"), what, {}, texts.GetText("error_close")};
    // Copied before the detail joins the text: with text "T" and detail "a\nb" the line is
    // "kingsway: T (a b)", while the box keeps the blank line and the break.
    box.line = "kingsway: ";
    box.line += box.text;
    if (!detail.empty()) {
        box.text += "\n\n" + detail;
        box.line += " (" + OneLine(detail) + ")";
    }
    return box;
}

std::string ErrorTexts::Wrap(const std::string& text, size_t columns) {
    // Characters, not bytes: a UTF-8 continuation byte adds none.
    auto width = [](const std::string& s) {
        size_t n = 0;
        // Continuation bytes look like 10xxxxxx, so the two bytes of "é" count as one.
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    std::string out, line, word;
    auto endWord = [&] {
        if (word.empty()) return;
        // The 1 is the joining space: "hello" and "world" need 11 columns, so at 10 they part. An
        // empty line takes a word of whatever width, which avoids a blank line before a long one.
        if (!line.empty() && width(line) + 1 + width(word) > columns) {
            out += line;
            out += '\n';
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') {
            endWord();
        } else if (c == '\n') {
            endWord();
            // Written even when the line is empty, so blank lines survive; runs of spaces do not,
            // since endWord ignores an empty word.
            out += line;
            out += '\n';
            line.clear();
        } else {
            word += c;
        }
    }
    // The last word has no space or newline after it to end it.
    endWord();
    out += line;
    return out;
}
