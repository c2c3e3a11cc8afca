#include "data/DataManager.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <stdexcept>
#include <utility>

#include "data/LevelResults.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "level/FileUtils.h"
#include "rules/LevelValidator.h"

namespace {

PrefsStore& Prefs() {
    if (!PrefsStore::Instance) throw std::runtime_error("DataManager: no preferences store is set");
    return *PrefsStore::Instance;
}

// Platforms report either a language name or an ISO code ("de", "pt-BR", "fr_CA").
std::string NameOfIsoCode(const std::string& code) {
    std::string primary = code.substr(0, code.find_first_of("-_"));
    std::transform(primary.begin(), primary.end(), primary.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::map<std::string, std::string> names = {
        {"en", "English"}, {"es", "Spanish"}, {"pt", "Portuguese"},
        {"de", "German"},  {"fr", "French"},  {"it", "Italian"},
    };
    auto it = names.find(primary);
    return it == names.end() ? std::string() : it->second;
}

}  // namespace

std::map<std::string, std::string> DataManager::LanguageTable() {
    return {{"English", "en"}, {"Spanish", "es"}, {"Portuguese", "pt-BR"},
            {"German", "de"},  {"French", "fr"},  {"Italian", "it"}};
}

std::map<std::string, JsonFilePrefsStore::KeyRule> DataManager::PrefsRules() {
    using Rule = JsonFilePrefsStore::KeyRule;
    const Rule flag{Rule::Int};  // 1 on; any other int reads as off, as stored
    const Rule volume{Rule::Float, 0.0, 1.0};
    return {
        {USER_LEVEL, {Rule::Int, 1, std::numeric_limits<int>::max()}},
        {SETTINGS_FULLSCREEN, flag},
        {SETTINGS_MUSIC, flag},
        {SETTINGS_SFX, flag},
        {SETTINGS_GRID, flag},
        {SETTINGS_MUSIC_VOLUME, volume},
        {SETTINGS_SFX_VOLUME, volume},
        {LANGUAGE, {Rule::String}},
        {LevelResults::OPENED_KEY, {Rule::String}},
        {"GDPR", {Rule::Int}},
        {"IDFA", {Rule::String}},
    };
}

void DataManager::Awake() {
    if (!BecomeSingleInstance(Instance, *this)) return;
    LoadLevels();
    languages = LanguageTable();
}

void DataManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DataManager::LoadLevels() {
    // Built in full before it replaces the old catalogue: a failed load keeps the old one.
    auto loaded =
        std::make_unique<LevelCollection>(FileUtils::LoadJsonFile<LevelCollection>(levelFile));
    // Bad data is refused now, with the file, the level and the square or field, rather
    // than when a player reaches that level.
    LevelValidator::Check(*loaded, levelFile.name);
    levelCollection = std::move(loaded);
}

void DataManager::SetLevelFile(TextAsset file) {
    levelFile = std::move(file);
    LoadLevels();
}

const LevelCollection& DataManager::Catalogue() const {
    if (!levelCollection)
        throw std::runtime_error("No level catalogue: the level file \"" + levelFile.name +
                                 "\" has not loaded");
    return *levelCollection;
}

const LevelModel& DataManager::GetLevel(int level) {
    const LevelModel* model = Catalogue().GetLevel(level);
    if (!model)
        throw std::runtime_error("Level " + std::to_string(level) + " is not in " + levelFile.name);
    return *model;
}

int DataManager::MaxLevel() const {
    return static_cast<int>(Catalogue().levels.size());
}

int DataManager::CurrentLevel() const {
    int level = Prefs().GetInt(USER_LEVEL, 1);
    // A new order of the levels never closes one the progress opened.
    if (levelCollection) level = LevelResults::KeptProgress(*levelCollection, level);
    // A stored value past the catalogue (a shorter level file, an edited store) would make
    // every later GetLevel throw; read it as the last level instead.
    if (levelCollection && !levelCollection->levels.empty()) level = std::min(level, MaxLevel());
    return std::max(level, 1);
}

void DataManager::SetCurrentLevel(int level) {
    // Lower bound last: with no levels at all the progress still reads as level 1.
    const int progress = std::max(1, std::min(level, MaxLevel()));
    Prefs().SetInt(USER_LEVEL, progress);
    LevelResults::RememberProgress(Catalogue(), progress);
}

bool DataManager::GetBool(const std::string& key) const {
    return Prefs().GetInt(key, 1) == 1;
}

void DataManager::SetBool(const std::string& key, bool on) {
    Prefs().SetInt(key, on ? 1 : 0);
}

bool DataManager::Fullscreen() const {
    return GetBool(SETTINGS_FULLSCREEN);
}
void DataManager::SetFullscreen(bool on) {
    SetBool(SETTINGS_FULLSCREEN, on);
}
bool DataManager::MusicOn() const {
    return GetBool(SETTINGS_MUSIC);
}
void DataManager::SetMusicOn(bool on) {
    SetBool(SETTINGS_MUSIC, on);
}
bool DataManager::EffectsOn() const {
    return GetBool(SETTINGS_SFX);
}
void DataManager::SetEffectsOn(bool on) {
    SetBool(SETTINGS_SFX, on);
}
bool DataManager::GridEnabled() const {
    return GetBool(SETTINGS_GRID);
}
void DataManager::SetGridEnabled(bool on) {
    SetBool(SETTINGS_GRID, on);
}

float DataManager::MusicVolume() const {
    return Prefs().GetFloat(SETTINGS_MUSIC_VOLUME, 1.0f);
}
void DataManager::SetMusicVolume(float volume) {
    Prefs().SetFloat(SETTINGS_MUSIC_VOLUME, volume);
}
float DataManager::EffectsVolume() const {
    return Prefs().GetFloat(SETTINGS_SFX_VOLUME, 1.0f);
}
void DataManager::SetEffectsVolume(float volume) {
    Prefs().SetFloat(SETTINGS_SFX_VOLUME, volume);
}

std::string DataManager::Language() const {
    if (Prefs().HasKey(LANGUAGE)) return Prefs().GetString(LANGUAGE);
    auto it = languages.find(systemLanguage);
    if (it == languages.end()) it = languages.find(NameOfIsoCode(systemLanguage));
    // A system language the game has no translation for starts in English.
    return it == languages.end() ? "en" : it->second;
}

void DataManager::SetLanguage(const std::string& code) {
    Prefs().SetString(LANGUAGE, code);
}

const PieceStyleModel* DataManager::GetPieceStyle(const std::string& code) const {
    for (const auto& style : pieceStyles)
        if (style.code == code) return &style;
    return nullptr;
}

const AudioFile& DataManager::FindAudio(AudioTypes type) const {
    for (const auto& entry : sounds)
        if (entry.type == type) return entry;
    throw std::runtime_error("No audio file for sound " + ToText(type));
}

const std::string& DataManager::GetAudio(AudioTypes type) const {
    return FindAudio(type).file;
}

const std::vector<std::string>& DataManager::GetAudioVariants(AudioTypes type) const {
    return FindAudio(type).variants;
}
