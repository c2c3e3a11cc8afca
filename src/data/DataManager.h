#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioTypes.h"
#include "data/AudioFile.h"
#include "data/PieceStyleModel.h"
#include "engine/core/TextAsset.h"
#include "engine/prefs/JsonFilePrefsStore.h"
#include "engine/scene/Behaviour.h"
#include "level/LevelCollection.h"
#include "level/LevelModel.h"

class PrefsStore;

// The one place that reads and writes the persisted settings, owns the level catalogue
// and looks up the piece styles and audio files of the scene data. It keeps no copy of a
// setting: every read asks PrefsStore::Instance and every write goes there at once.
class DataManager : public Behaviour {
public:
    static inline DataManager* Instance = nullptr;

    static inline const std::string USER_LEVEL = "UserLevel";
    static inline const std::string SETTINGS_FULLSCREEN = "SettingsFullscreen";
    static inline const std::string SETTINGS_MUSIC = "SettingsMusic";
    static inline const std::string SETTINGS_MUSIC_VOLUME = "SettingsMusicVolume";
    static inline const std::string SETTINGS_SFX = "SettingsEffects";
    static inline const std::string SETTINGS_SFX_VOLUME = "SettingsEffectsVolume";
    static inline const std::string SETTINGS_GRID = "SettingsGrid";
    static inline const std::string LANGUAGE = "Language";

    // Scene data, set before the component wakes.
    TextAsset levelFile;
    std::vector<PieceStyleModel> pieceStyles;
    std::vector<AudioFile> sounds;
    // The system language as the platform reports it: a name ("German") or an ISO code
    // ("de", "de-DE"). Set by the app.
    std::string systemLanguage;

    // System language name to language code; filled when the component wakes.
    std::map<std::string, std::string> languages;
    // The level catalogue; null until a level file has loaded.
    std::unique_ptr<LevelCollection> levelCollection;

    // Registers the singleton (a duplicate destroys its own object), loads the level
    // file and fills the language table.
    void Awake() override;
    void OnDestroy() override;

    // Parses `levelFile` into a new catalogue. On failure it throws and the previous
    // catalogue stays.
    void LoadLevels();
    void SetLevelFile(TextAsset file);
    // The first record with that id; throws std::runtime_error when there is none.
    const LevelModel& GetLevel(int level);
    // The number of levels (a count, not the largest id). Throws without a catalogue.
    int MaxLevel() const;
    // The progress: the highest level the player may open, 1 when nothing is stored.
    // Writes are clamped to 1..MaxLevel, and so are reads of an out-of-range stored value.
    int CurrentLevel() const;
    void SetCurrentLevel(int level);

    // Boolean settings: stored as 1 and 0, true exactly when the stored int is 1, true
    // when nothing is stored.
    bool Fullscreen() const;
    void SetFullscreen(bool on);
    bool MusicOn() const;
    void SetMusicOn(bool on);
    bool EffectsOn() const;
    void SetEffectsOn(bool on);
    bool GridEnabled() const;
    void SetGridEnabled(bool on);

    // Volumes: 1.0 when nothing is stored; written unchanged.
    float MusicVolume() const;
    void SetMusicVolume(float volume);
    float EffectsVolume() const;
    void SetEffectsVolume(float volume);

    // The stored language code; when none is stored, the code of the system language
    // ("en" for a language the game does not have). Writes are stored unchanged.
    std::string Language() const;
    void SetLanguage(const std::string& code);

    // The first style whose code equals `code` exactly (case-sensitive), or nullptr.
    const PieceStyleModel* GetPieceStyle(const std::string& code) const;
    // The first entry of that type's clip / variants; throws when no entry has the type.
    const std::string& GetAudio(AudioTypes type) const;
    const std::vector<std::string>& GetAudioVariants(AudioTypes type) const;

    // The six languages the game is translated into, by system language name.
    static std::map<std::string, std::string> LanguageTable();
    // The stored type and range of each setting above, for the file store to check what it
    // reads: a value that breaks its rule is dropped alone and reads as its default.
    static std::map<std::string, JsonFilePrefsStore::KeyRule> PrefsRules();

private:
    const AudioFile& FindAudio(AudioTypes type) const;
    const LevelCollection& Catalogue() const;
    bool GetBool(const std::string& key) const;
    void SetBool(const std::string& key, bool on);
};
