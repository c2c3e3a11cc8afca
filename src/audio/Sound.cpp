/*
 * Reads sound records from JSON with strict checks and passes their settings to an audio source. A
 * record is parsed first and given its source later through AddSource; until then playing, muting
 * and volume changes do nothing.
 */
#include "audio/Sound.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/TextForm.h"

// Copies the record's values into the source once. Later edits to the fields do not reach it, and
// ChangeVolume changes the source but leaves `volume` at its configured value.
void Sound::AddSource(AudioSource& newSource) {
    source = &newSource;
    source->SetLabel(ToText(audioType));
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->SetLoop(loop);
    source->SetPlayOnAwake(loop);
}

void Sound::Play() {
    if (source) source->Play();
}

void Sound::ChangeVolume(float newVolume) {
    if (source) source->SetVolume(newVolume);
}

void Sound::Mute(bool isMuted) {
    if (source) source->SetMute(isMuted);
}

namespace {

std::string Describe(const Sound& sound) {
    return sound.name.empty() ? std::string("Sound record") : "Sound \"" + sound.name + "\"";
}

// The key must be present, so callers check with contains() first. Both limits are inclusive.
float ReadNumber(const nlohmann::json& j, const char* key, const Sound& sound, double low,
                 double high) {
    const auto& v = j.at(key);
    if (!v.is_number())
        throw std::runtime_error(Describe(sound) + ": " + key + " must be a number");
    const double value = v.get<double>();
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused as well.
    if (!(value >= low && value <= high))
        throw std::runtime_error(Describe(sound) + ": " + key + " " + v.dump() + " is outside " +
                                 text::ToText(low) + " to " + text::ToText(high));
    return static_cast<float>(value);
}

}  // namespace

void from_json(const nlohmann::json& j, Sound& sound) {
    if (!j.is_object())
        throw std::runtime_error("A sound record must be an object, not " + j.dump());
    // Starts from the defaults, so fields left out do not keep old values; this also clears
    // `source`. A later error leaves the record partly filled.
    sound = Sound{};
    // The name is read before the other fields because Describe puts it into their error messages.
    if (j.contains("name")) {
        if (!j["name"].is_string()) throw std::runtime_error("Sound record: name must be a string");
        sound.name = j["name"].get<std::string>();
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key != "name" && key != "audioType" && key != "type" && key != "clip" &&
            key != "volume" && key != "pitch" && key != "loop")
            throw std::runtime_error(Describe(sound) + ": unknown field \"" + key + "\"");
    }
    try {
        if (j.contains("audioType")) sound.audioType = j["audioType"].get<AudioTypes>();
        if (j.contains("type")) sound.type = j["type"].get<SoundType>();
    } catch (const std::runtime_error& e) {
        // The enum readers do not know which record they are in, so their message is passed on
        // with the record's name in front.
        throw std::runtime_error(Describe(sound) + ": " + e.what());
    }
    if (j.contains("clip")) {
        if (!j["clip"].is_string())
            throw std::runtime_error(Describe(sound) + ": clip must be a string");
        sound.clip = j["clip"].get<std::string>();
    }
    if (j.contains("volume")) sound.volume = ReadNumber(j, "volume", sound, 0.0, 1.0);
    if (j.contains("pitch")) sound.pitch = ReadNumber(j, "pitch", sound, 0.1, 3.0);
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean())
            throw std::runtime_error(Describe(sound) + ": loop must be true or false");
        sound.loop = j["loop"].get<bool>();
    }
}
