/*
 * Turns JSON text into a SceneData, section by section, with strict checks on names and types.
 * Parse wraps each object in a Fields reader that records the keys asked for and, when it goes out
 * of scope, rejects any key nobody asked for. Missing keys leave the target as it was, which is
 * how defaults survive. Errors are thrown as runtime_error with the source name in front, so a
 * caller gets either a complete result or an exception.
 */
#include "app/SceneData.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/core/RegularFile.h"

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& what) {
    throw std::runtime_error(source + ": " + what);
}

// Reads the fields of one object, refusing names it does not know.
class Fields {
public:
    // Keeps a reference to the JSON object, so the parsed document must outlive the reader.
    Fields(const json& object, std::string source, std::string path)
        : object_(object), source_(std::move(source)), path_(std::move(path)) {
        if (!object_.is_object()) Fail(source_, path_ + " must be an object");
    }
    // The check for unknown fields runs here because only now have all the reads been made.
    // Destructors are noexcept by default, so without noexcept(false) this throw would end the
    // program. The same would happen if it threw during unwinding, hence the early return when
    // another exception is already in flight.
    ~Fields() noexcept(false) {
        if (std::uncaught_exceptions() > 0) return;
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!seen_.contains(it.key())) Fail(source_, "unknown field '" + Name(it.key()) + "'");
    }
    template <class T>
    void Get(const std::string& key, T& out) {
        // Recorded before the lookup and the type check, so asking for a key is what makes it
        // known.
        seen_.insert(key);
        auto it = object_.find(key);
        if (it == object_.end()) return;
        try {
            // The types are checked by hand because the library converts between numbers:
            // get<int>() on 2.5 would quietly give 2. Here an int field refuses 2.5 and even 3.0,
            // while a float field accepts 3.
            if constexpr (std::is_same_v<T, float>) {
                if (!it->is_number()) throw std::runtime_error("a number");
                out = it->get<float>();
            } else if constexpr (std::is_same_v<T, int>) {
                if (!it->is_number_integer()) throw std::runtime_error("an integer");
                out = it->get<int>();
            } else if constexpr (std::is_same_v<T, bool>) {
                if (!it->is_boolean()) throw std::runtime_error("true or false");
                out = it->get<bool>();
            } else if constexpr (std::is_same_v<T, std::string>) {
                if (!it->is_string()) throw std::runtime_error("a string");
                out = it->get<std::string>();
            } else if constexpr (std::is_same_v<T, ColorRGBA>) {
                out = Color(*it);
            } else {
                // Types without a branch above use the library's conversion, and its error text
                // ends up in the message below.
                out = it->get<T>();
            }
        } catch (const std::exception& e) {
            // The inner exceptions carry only the end of the sentence, giving for example
            // "scene.json: field 'board.minSize': expected a number".
            Fail(source_, "field '" + Name(key) + "': expected " + e.what());
        }
    }
    template <class T>
    void Get(const std::string& key, std::optional<T>& out) {
        // An absent key leaves the optional untouched, so "not given" stays distinct from a given
        // zero or false. A key present with null is not absent and goes on to the type check.
        if (!object_.contains(key)) {
            seen_.insert(key);
            return;
        }
        T value{};
        // Resolves to the plain overload, as value is a T; out is assigned only once that has
        // succeeded.
        Get(key, value);
        out = value;
    }
    // Returns null for an absent section, and otherwise a pointer into the parsed document. The
    // section's type is not checked here: the Fields built on it does that, or the list check in
    // Parse.
    const json* Sub(const std::string& key) {
        seen_.insert(key);
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    std::string Name(const std::string& key) const {
        return path_.empty() ? key : path_ + "." + key;
    }

private:
    // "#RRGGBB" or "#RRGGBBAA".
    static ColorRGBA Color(const json& value) {
        if (!value.is_string()) throw std::runtime_error("a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        const std::string s = value.get<std::string>();
        // Checking every character after the # means stoi below sees only hex digits, so it cannot
        // fail or accept a sign or a space.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            throw std::runtime_error("a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Two hex digits become 0 to 1: "#FF8000" gives 1, 128/255 (about 0.502) and 0, with alpha
        // 1 because there is no fourth pair.
        auto channel = [&](size_t at) {
            return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        return {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    }

    const json& object_;
    std::string source_;
    std::string path_;
    std::set<std::string> seen_;
};

}  // namespace

SceneData SceneData::Load(const std::filesystem::path& file) {
    return Parse(RegularFile::ReadText(file, RegularFile::SETTINGS_FILE_LIMIT), file.string());
}

SceneData SceneData::Parse(const std::string& text, const std::string& source) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        Fail(source, std::string("not valid JSON: ") + e.what());
    }
    SceneData d;
    // Lives until the function returns, so an unknown section name is reported only after the
    // known sections have been read. Each section's own reader ends with its if block and reports
    // its unknown fields there.
    Fields top(root, source, "");
    if (const json* game = top.Sub("game")) {
        Fields f(*game, source, "game");
        f.Get("playTestMode", d.playTestMode);
        f.Get("enable3dMode", d.enable3dMode);
        f.Get("testLevel", d.testLevel);
    }
    if (const json* board = top.Sub("board")) {
        Fields f(*board, source, "board");
        f.Get("maxBoardHeight", d.maxBoardHeight);
        f.Get("minSize", d.minSize);
        f.Get("maxSize", d.maxSize);
        f.Get("kingStepDelay", d.kingStepDelay);
        f.Get("movableTime", d.movableTime);
        f.Get("endLevelStartDelay", d.endLevelStartDelay);
        f.Get("endLevelCompleteDelay", d.endLevelCompleteDelay);
        // Checked only when given. The throw unwinds through f, whose destructor then stays
        // silent, so this message is the one that gets out.
        if (d.maxBoardHeight && *d.maxBoardHeight <= 0)
            Fail(source, "board.maxBoardHeight must be greater than 0");
    }
    if (const json* board3d = top.Sub("board3d")) {
        Fields f(*board3d, source, "board3d");
        // The same key names as in the board section, stored in separate fields, so 2D and 3D
        // sizes can be set independently.
        f.Get("minSize", d.minSize3d);
        f.Get("maxSize", d.maxSize3d);
        f.Get("fieldOfView", d.fieldOfView3d);
        f.Get("pitch", d.pitch3d);
    }
    if (const json* screens = top.Sub("screens")) {
        Fields f(*screens, source, "screens");
        f.Get("loadingFadeInTime", d.loadingFadeInTime);
        f.Get("loadingFadeOutTime", d.loadingFadeOutTime);
        f.Get("levelTxtKey", d.levelTxtKey);
    }
    if (const json* colors = top.Sub("colors")) {
        Fields f(*colors, source, "colors");
        f.Get("background", d.background);
        f.Get("evenTile", d.evenTile);
        f.Get("oddTile", d.oddTile);
        f.Get("piece", d.pieceColor);
        f.Get("king", d.kingColor);
        f.Get("glow", d.glowColor);
        f.Get("triggerIcon", d.triggerIconColor);
        f.Get("triggerActive", d.triggerActiveColor);
        f.Get("goalLocked", d.goalLocked);
        f.Get("goalUnlocked", d.goalUnlocked);
        f.Get("goalIcon", d.goalIcon);
    }
    if (const json* styles = top.Sub("pieceStyles")) {
        if (!styles->is_array()) Fail(source, "pieceStyles must be a list");
        for (size_t i = 0; i < styles->size(); ++i) {
            Fields f((*styles)[i], source, "pieceStyles[" + std::to_string(i) + "]");
            // A fresh model for each entry, so a field left out takes the model's default and not
            // the previous entry's value.
            PieceStyleModel style;
            f.Get("name", style.name);
            f.Get("code", style.code);
            f.Get("sprite", style.sprite);
            f.Get("pieceModel", style.pieceModel);
            f.Get("pieceIcon", style.pieceIcon);
            f.Get("movableIcon", style.movableIcon);
            d.pieceStyles.push_back(std::move(style));
        }
    }
    if (const json* sounds = top.Sub("sounds")) {
        if (!sounds->is_array()) Fail(source, "sounds must be a list");
        for (size_t i = 0; i < sounds->size(); ++i) {
            // A sound is converted as a whole instead of through Fields, so the list index is
            // added to the error here.
            try {
                Sound sound = (*sounds)[i].get<Sound>();
                // Each sound also yields an audio file entry, pushed in step so that equal indexes
                // belong together. The clip is copied before the sound is moved away.
                AudioFile file;
                file.type = sound.audioType;
                file.file = sound.clip;
                d.audioFiles.push_back(file);
                d.sounds.push_back(std::move(sound));
            } catch (const std::exception& e) {
                Fail(source, "sounds[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    return d;
}
