#include "platform/sdl/audio/SdlMixer.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"

SdlMixer::Loaded::~Loaded() {
    if (chunk) Mix_FreeChunk(chunk);
}

SdlMixer::SdlMixer(std::string assetsDir, bool initialisedAudio)
    : assetsDir_(std::move(assetsDir)), initialisedAudio_(initialisedAudio) {
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info("No audio device, the game runs silently: {0}", Mix_GetError());
        return;
    }
    open_ = true;
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(0);
}

SdlMixer::~SdlMixer() {
    if (open_) {
        Mix_HaltChannel(-1);
        clips_.clear();
        Mix_CloseAudio();
    }
    if (initialisedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixer::AcquireChannel() {
    if (!open_) return -1;
    if (!freeChannels_.empty()) {
        const int channel = freeChannels_.back();
        freeChannels_.pop_back();
        return channel;
    }
    Mix_AllocateChannels(channelCount_ + 1);
    return channelCount_++;
}

void SdlMixer::ReleaseChannel(int channel) {
    if (!open_ || channel < 0) return;
    Mix_HaltChannel(channel);
    freeChannels_.push_back(channel);
}

Mix_Chunk* SdlMixer::Clip(const std::string& path, float pitch) {
    if (!open_ || path.empty()) return nullptr;
    auto key = std::make_pair(path, pitch);
    auto it = clips_.find(key);
    if (it != clips_.end()) return it->second->chunk;

    auto loaded = std::make_unique<Loaded>();
    if (pitch == 1.0f) {
        const auto file = (std::filesystem::path(assetsDir_) / path).string();
        // Opened here so a missing file reports its own error, not the loader's.
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (rw) loaded->chunk = Mix_LoadWAV_RW(rw, 1);
        if (!loaded->chunk) Log::Error("Could not load sound clip {0}: {1}", path, Mix_GetError());
    } else if (Mix_Chunk* original = Clip(path, 1.0f)) {
        loaded->chunk = Resample(*original, pitch, loaded->samples);
        if (!loaded->chunk)
            Log::Error("Could not change the pitch of sound clip {0}: {1}", path, SDL_GetError());
    }
    Mix_Chunk* chunk = loaded->chunk;
    clips_.emplace(std::move(key), std::move(loaded));
    return chunk;
}

// Reads the clip as if it had been recorded at `pitch` times the output rate and converts it
// to the output rate: `pitch` times fewer frames, so it plays that much faster and higher.
Mix_Chunk* SdlMixer::Resample(const Mix_Chunk& original, float pitch, std::vector<Uint8>& out) {
    const int from = static_cast<int>(std::lround(frequency_ * double(pitch)));
    SDL_AudioStream* stream =
        SDL_NewAudioStream(format_, Uint8(channels_), from, format_, Uint8(channels_), frequency_);
    if (!stream) return nullptr;
    bool ok = SDL_AudioStreamPut(stream, original.abuf, int(original.alen)) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        out.resize(size_t(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, out.data(), int(out.size()));
        ok = got >= 0;
        const int frame = SDL_AUDIO_BITSIZE(format_) / 8 * channels_;
        out.resize(ok ? size_t(got - got % frame) : 0);
    }
    SDL_FreeAudioStream(stream);
    if (!ok || out.empty()) return nullptr;
    return Mix_QuickLoad_RAW(out.data(), Uint32(out.size()));
}
