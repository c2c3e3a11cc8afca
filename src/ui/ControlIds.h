/*
 * Gives each on-screen control one constant string, grouped by dots into a panel and a control.
 * The constants are inline constexpr, so including the header from several sources is fine. Two of
 * them are prefixes rather than whole names and need a number or code appended.
 */
#pragma once

// The stable names of the on-screen controls: scripts and tests press them by these.
namespace ControlIds {

inline constexpr const char* kIntro = "intro";
inline constexpr const char* kOutro = "outro";
inline constexpr const char* kConsentAccept = "consent.accept";

inline constexpr const char* kHudUndo = "hud.undo";
inline constexpr const char* kHudRedo = "hud.redo";
inline constexpr const char* kHudRestart = "hud.restart";
inline constexpr const char* kHudSettings = "hud.settings";
inline constexpr const char* kHudLevels = "hud.levels";
inline constexpr const char* kHudLanguage = "hud.language";
inline constexpr const char* kHudHint = "hud.hint";

// "levels.<n>" and "language.<code>" are built from these prefixes.
inline constexpr const char* kLevelPrefix = "levels.";
// The close buttons below share these prefixes: "levels.close" starts with kLevelPrefix and
// "language.close" with kLanguagePrefix. Code that takes a name apart by its prefix has to tell
// "close" from a level number or a language code.
inline constexpr const char* kLanguagePrefix = "language.";
inline constexpr const char* kLevelsClose = "levels.close";
inline constexpr const char* kLanguageClose = "language.close";

inline constexpr const char* kSoundToggle = "sound.toggle";
inline constexpr const char* kSoundMusic = "sound.music";
inline constexpr const char* kSoundEffects = "sound.effects";
inline constexpr const char* kSliderMusic = "slider.music";
inline constexpr const char* kSliderEffects = "slider.effects";
inline constexpr const char* kFeaturesToggle = "features.toggle";
inline constexpr const char* kFeatureMoveDots = "features.movedots";
inline constexpr const char* kFeatureSelection = "features.selection";
inline constexpr const char* kFeatureKeyHelp = "features.keyhelp";
inline constexpr const char* kFeatureTeaching = "features.teaching";
inline constexpr const char* kFullscreen = "fullscreen";
inline constexpr const char* kAdClose = "ad.close";

}  // namespace ControlIds
