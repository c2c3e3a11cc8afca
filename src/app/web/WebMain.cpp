// The game in a browser page. main returns at once: the game lives on in the browser's
// callbacks, starting once the saved settings are read from IndexedDB.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/RichTextLabel.h"
#include "play/BoardInputGate.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "app/web/WebGame.h"
#include "platform/web/WebServices.h"
#include "screens/editor/controller/LevelEditor.h"
#include "screens/hud/UIManager.h"

namespace {

// "x,y" in CSS pixels of the canvas, or "" when it is not on screen.
std::string Where(const std::optional<Vec2>& at) {
    if (!at) return "";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f,%.1f", at->x, at->y);
    return text;
}

}  // namespace

// For a test driving the page with real clicks: where a control ("control ID") or a board
// square ("square X Y") is on the canvas, and what the game shows: "level" (the level in
// progress), "board" (the board's level), "playable" (the board takes
// moves), "progress" (the furthest level open), "language", "label" (the HUD's level
// label as shown), "mylevels" (how many levels of the player's own are kept), "sounds" (plays that reached
// the sound device), "drawn-size" (WxH of the last drawn frame), "frames" (the frame
// loop's counts).
extern "C" EMSCRIPTEN_KEEPALIVE const char* kingsway_where(const char* what) {
    static std::string answer;
    answer.clear();
    web::WebGame* game = web::WebGame::Instance();
    if (game == nullptr || what == nullptr) return answer.c_str();
    const std::string query = what;
    float x = 0, y = 0;
    if (query.rfind("control ", 0) == 0)
        answer = Where(game->ControlAt(query.substr(8)));
    else if (std::sscanf(what, "square %f %f", &x, &y) == 2)
        answer = Where(game->SquareAt({x, y}));
    else if (query == "level" && DataManager::Instance != nullptr)
        answer = std::to_string(DataManager::Instance->CurrentLevel());
    else if (query == "board" && BoardManager::Instance != nullptr)
        answer = BoardManager::Instance->CurrentLevelFullId();
    else if (query == "playable")
        answer = GameManager::Instance != nullptr && GameManager::Instance->gameplayEnabled &&
                         BoardInputGate::IsOpen()
                     ? "yes"
                     : "no";
    else if (query == "progress" && PrefsStore::Instance != nullptr)
        answer = std::to_string(PrefsStore::Instance->GetInt(DataManager::USER_LEVEL, 1));
    else if (query == "label" && UIManager::Instance != nullptr &&
             UIManager::Instance->levelInfo != nullptr)
        answer = UIManager::Instance->levelInfo->Text();
    else if (query == "mylevels" && LevelEditor::Instance != nullptr)
        answer = std::to_string(LevelEditor::Instance->Mine().Levels().size());
    else if (query == "frames")
        answer = game->FrameCounts();
    else if (query == "sounds")
        answer = std::to_string(game->SoundsPlayed());
    else if (query == "drawn-size") {
        const Vec2 size = game->LastDrawnSize();
        answer = std::to_string(static_cast<int>(size.x)) + "x" +
                 std::to_string(static_cast<int>(size.y));
    } else if (query == "language" && Localization::Instance != nullptr)
        answer = Localization::Instance->CurrentLanguage();
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE double kingsway_frames_drawn() {
    web::WebGame* game = web::WebGame::Instance();
    return game != nullptr ? static_cast<double>(game->FramesDrawn()) : 0.0;
}

// The page's late files: the sounds, written to the file system (ok) or not fetched.
extern "C" EMSCRIPTEN_KEEPALIVE void kingsway_sounds_arrived(int ok) {
    if (web::WebGame* game = web::WebGame::Instance()) game->SoundsArrived(ok != 0);
}

int main() {
    web::Mark("main");
    Log::SetConsoleLevel(LogLevel::Warning);
    // IndexedDB reads the settings while the canvas opens.
    web::MountSettings([](bool loaded) { web::WebGame::Start(loaded); });
    web::WebGame::Prepare();
    return 0;
}
