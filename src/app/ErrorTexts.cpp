#include "app/ErrorTexts.h"

#include "data/DataManager.h"
#include "engine/i18n/Localization.h"
#include "engine/prefs/MemoryPrefsStore.h"

ErrorTexts::Box ErrorTexts::For(const std::filesystem::path& assetsDir, PrefsStore* prefs,
                                const std::string& systemLanguage, Failure failure,
                                const std::string& detail) {
    // The stored pick, else the system's language, as the game itself would choose.
    MemoryPrefsStore nothingStored;
    PrefsStore* const previous = PrefsStore::Instance;
    PrefsStore::Instance = prefs ? prefs : &nothingStored;
    DataManager settings;
    settings.languages = DataManager::LanguageTable();
    settings.systemLanguage = systemLanguage;
    const std::string code = settings.Language();
    PrefsStore::Instance = previous;

    Localization texts(assetsDir / "lang");
    if (!texts.SwitchLanguage(code)) texts.SwitchLanguage("en");
    if (texts.CurrentLanguage().empty()) {
        // Not even English could be read: the box must still say something.
        return {"Kingsway", detail};
    }
    Box box{texts.GetText("error_title"), failure == Failure::Window
                                              ? texts.GetText("error_window")
                                              : texts.GetText("error_start")};
    if (!detail.empty()) box.text += "\n\n" + detail;
    return box;
}
