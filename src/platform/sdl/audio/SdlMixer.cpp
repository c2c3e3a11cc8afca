/*
 * Owns the SDL_mixer output, its channels, and the decoded clips and music that sources play.
 * Effects go through a request queue to one worker thread, which fills entries in a map keyed by
 * path and pitch; Clip waits until its entry is done. The mutex guards that map, the queue and the
 * done flags, and is released while a clip is decoded. Plays asked for before loading begins are
 * held as callbacks and run by BeginLoading.
 */
#include "platform/sdl/audio/SdlMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/core/BackgroundTask.h"
#include "engine/core/Log.h"

// The body runs before the members are destroyed, so a resampled chunk is freed while the samples
// it points into still exist.
SdlMixer::Loaded::~Loaded() {
    if (chunk) Mix_FreeChunk(chunk);
}

SdlMixer::SdlMixer(std::string assetsDir, bool initialisedAudio, bool deferLoading)
    : assetsDir_(std::move(assetsDir)), initialisedAudio_(initialisedAudio) {
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info("No audio device, the game runs silently: {0}", Mix_GetError());
        // With open_ still false no worker starts and AcquireChannel returns -1, which keeps the
        // sources silent.
        return;
    }
    open_ = true;
    loading_ = !deferLoading;
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    // Drops SDL_mixer's default channels; AcquireChannel then adds them one at a time as sources
    // need them.
    Mix_AllocateChannels(0);
    // Without threads (a page served without isolation) each clip is decoded when it is
    // first played.
    if (BackgroundTask::kThreaded) worker_ = std::thread([this] { Work(); });
}

SdlMixer::~SdlMixer() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock so that the worker cannot miss the wake-up between testing its
            // condition and going to sleep. A decode already under way finishes before join
            // returns, and only then are the clips freed.
            stop_ = true;
        }
        changed_.notify_all();
        worker_.join();
    }
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, music] : music_)
            if (music) Mix_FreeMusic(music);
        // Chunks and music have to be freed before Mix_CloseAudio.
        clips_.clear();
        Mix_CloseAudio();
    }
    if (initialisedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixer::AcquireChannel(const AudioSource& source) {
    if (!open_) return -1;
    sources_.push_back(&source);
    if (!freeChannels_.empty()) {
        const int channel = freeChannels_.back();
        freeChannels_.pop_back();
        return channel;
    }
    Mix_AllocateChannels(channelCount_ + 1);
    // The new channel's number is the old count: with 3 channels, 4 are allocated and 3 is
    // returned.
    return channelCount_++;
}

void SdlMixer::ReleaseChannel(const AudioSource& source, int channel) {
    if (!open_ || channel < 0) return;
    std::erase(sources_, &source);
    // The queued callback and the lists refer to the source by address, so all of them must be
    // gone before it is destroyed.
    std::erase_if(queued_, [&](const Queued& q) { return q.source == &source; });
    if (musicOwner_ == &source) {
        Mix_HaltMusic();
        musicOwner_ = nullptr;
    }
    Mix_HaltChannel(channel);
    freeChannels_.push_back(channel);
}

void SdlMixer::BeginLoading() {
    if (!open_ || loading_) return;
    {
        std::lock_guard lock(mutex_);
        loading_ = true;
        // What was asked for first is decoded first; then every other effect, so that a
        // player's first click finds its sound ready.
        for (const Queued& q : queued_)
            if (!Streams(*q.source) && !q.source->Clip().empty())
                Request({q.source->Clip(), q.source->Pitch()});
        for (const AudioSource* source : sources_)
            if (!Streams(*source) && !source->Clip().empty())
                Request({source->Clip(), source->Pitch()});
    }
    changed_.notify_all();
    std::vector<Queued> queued;
    // Emptied first, so these sources no longer count as queued when they start. The starts run
    // outside the lock because Clip takes it again.
    queued.swap(queued_);
    for (const Queued& q : queued) q.start();
}

bool SdlMixer::QueuePlay(const AudioSource& source, std::function<void()> start) {
    if (loading_) return false;
    // Repeated plays before loading leave one entry, moved to the end, so the clip starts once.
    std::erase_if(queued_, [&](const Queued& q) { return q.source == &source; });
    queued_.push_back({&source, std::move(start)});
    return true;
}

bool SdlMixer::IsQueued(const AudioSource& source) const {
    return std::any_of(queued_.begin(), queued_.end(),
                       [&](const Queued& q) { return q.source == &source; });
}

bool SdlMixer::Streams(const AudioSource& source) {
    return source.Loop() && source.Pitch() == 1.0f;
}

// Call with the mutex held. An existing entry means the clip is queued, being decoded or done, so
// a duplicate request adds nothing.
void SdlMixer::Request(const Key& key) {
    auto& entry = clips_[key];
    if (entry) return;
    entry = std::make_unique<Loaded>();
    requests_.push_back(key);
}

// Blocks until the clip is decoded or has failed. Where there is a worker, loading must have
// begun, since the worker takes no request before that and the wait would not end.
Mix_Chunk* SdlMixer::Clip(const std::string& path, float pitch) {
    if (!open_ || path.empty()) return nullptr;
    const Key key(path, pitch);
    Loaded* loaded = nullptr;
    {
        std::unique_lock lock(mutex_);
        Request(key);
        // The pointer stays valid after the lock is released: entries are held by unique_ptr and
        // stay in the map until the mixer is destroyed.
        loaded = clips_[key].get();
        if (!worker_.joinable() && !loaded->done) {
            std::erase(requests_, key);
            // Load locks the mutex itself for a pitched clip, so it must not be held here.
            lock.unlock();
            Load(key, *loaded);
            lock.lock();
            loaded->done = true;
        }
        changed_.notify_all();
        changed_.wait(lock, [&] { return loaded->done; });
    }
    if (!loaded->chunk && !loaded->reported) {
        // A failed entry stays in the map and is not tried again; its error is logged on the first
        // request only.
        loaded->reported = true;
        Log::Error("{0}", loaded->error);
    }
    return loaded->chunk;
}

void SdlMixer::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || (loading_ && !requests_.empty()); });
        if (stop_) return;
        // Copied, because pop_front destroys the queued key while Load still needs it.
        const Key key = requests_.front();
        requests_.pop_front();
        Loaded& loaded = *clips_[key];
        lock.unlock();
        Load(key, loaded);
        lock.lock();
        loaded.done = true;
        changed_.notify_all();
    }
}

void SdlMixer::Load(const Key& key, Loaded& into) {
    const auto& [path, pitch] = key;
    if (pitch == 1.0f) {
        const auto file = (std::filesystem::path(assetsDir_) / path).string();
        // Opened here so a missing file reports its own error, not the loader's.
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        // The 1 makes SDL_mixer close the file, also when loading fails.
        if (rw) into.chunk = Mix_LoadWAV_RW(rw, 1);
        if (!into.chunk) into.error = "Could not load sound clip " + path + ": " + Mix_GetError();
        return;
    }
    // The original first: from the map when it is there, else decoded here (one worker, so
    // an original still in the queue is taken out of it rather than waited for).
    Loaded* original = nullptr;
    // True when this call has to decode the original itself. An entry that is not done can only be
    // waiting in the queue; left there, it would be decoded a second time over the chunk in use.
    bool mine = false;
    {
        std::lock_guard lock(mutex_);
        const Key base(path, 1.0f);
        auto& entry = clips_[base];
        if (!entry) {
            entry = std::make_unique<Loaded>();
            mine = true;
        } else if (!entry->done) {
            std::erase(requests_, base);
            mine = true;
        }
        original = entry.get();
    }
    if (mine) {
        // Recurses one level at most, since pitch 1 returns from the branch above.
        Load({path, 1.0f}, *original);
        std::lock_guard lock(mutex_);
        original->done = true;
    }
    // Wakes a Clip call that may be waiting for the original rather than for this pitch.
    changed_.notify_all();
    if (!original->chunk) {
        into.error = original->error;
        return;
    }
    into.chunk = Resample(*original->chunk, pitch, into.samples);
    if (!into.chunk)
        into.error = "Could not change the pitch of sound clip " + path + ": " + SDL_GetError();
}

// Reads the clip as if it had been recorded at `pitch` times the output rate and converts it
// to the output rate: `pitch` times fewer frames, so it plays that much faster and higher.
Mix_Chunk* SdlMixer::Resample(const Mix_Chunk& original, float pitch, std::vector<Uint8>& out) {
    // At an output rate of 44100, pitch 1.5 gives 66150, so 3000 frames become about 2000.
    const int from = static_cast<int>(std::lround(frequency_ * double(pitch)));
    SDL_AudioStream* stream =
        SDL_NewAudioStream(format_, Uint8(channels_), from, format_, Uint8(channels_), frequency_);
    if (!stream) return nullptr;
    // The flush releases the samples the converter holds back for more input; without it the clip
    // would lose its end.
    bool ok = SDL_AudioStreamPut(stream, original.abuf, int(original.alen)) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        out.resize(size_t(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, out.data(), int(out.size()));
        ok = got >= 0;
        // 16-bit stereo has 16 / 8 * 2 = 4 bytes a frame, so 4003 bytes are cut to 4000 and no
        // partial frame is played.
        const int frame = SDL_AUDIO_BITSIZE(format_) / 8 * channels_;
        out.resize(ok ? size_t(got - got % frame) : 0);
    }
    SDL_FreeAudioStream(stream);
    if (!ok || out.empty()) return nullptr;
    // The chunk refers to these bytes without copying them, so `out` must stay unchanged for as
    // long as the chunk lives.
    return Mix_QuickLoad_RAW(out.data(), Uint32(out.size()));
}

Mix_Music* SdlMixer::Music(const std::string& path) {
    if (!open_ || path.empty()) return nullptr;
    auto it = music_.find(path);
    if (it != music_.end()) return it->second;
    const auto file = (std::filesystem::path(assetsDir_) / path).string();
    Mix_Music* music = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) music = Mix_LoadMUS_RW(rw, 1);
    if (!music) Log::Error("Could not load sound clip {0}: {1}", path, Mix_GetError());
    // A failure is stored as null too, so a missing file is tried and logged once. The worker does
    // not touch this map, which is why no lock is taken.
    music_.emplace(path, music);
    return music;
}

bool SdlMixer::TakeMusic(const AudioSource& source) {
    // The first source to ask keeps the stream until ReleaseChannel, even when its music is not
    // playing.
    if (musicOwner_ && musicOwner_ != &source) return false;
    musicOwner_ = &source;
    return true;
}
