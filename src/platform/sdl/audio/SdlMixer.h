#pragma once

// The open SDL_mixer device shared by the device object and its sources: it hands out one
// mixer channel per source, keeps every loaded clip per path and pitch, and streams the
// music. It closes the audio device when the last holder lets go, so sources may outlive
// the device object.
//
// Clips are decoded on a worker thread so the window never waits for them. With deferred
// loading the worker starts only at BeginLoading (after the first frame is on screen);
// a play asked for before then waits in a queue and starts, in the order asked, once its
// clip is ready. Music (a looping source at its own pitch) is never decoded whole: it
// streams from its file, so its size in memory does not grow with its length.
//
// It sees its sources as the engine's AudioSource (what they play, and how), never as
// the SDL source built on it.

#include <SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class AudioSource;

class SdlMixer {
public:
    // Opens the default output; on failure the mixer stays closed and everything is silent.
    SdlMixer(std::string assetsDir, bool initialisedAudio, bool deferLoading = false);
    ~SdlMixer();
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool IsOpen() const { return open_; }
    // A channel for a new source (-1 when closed), and back when the source goes.
    int AcquireChannel(const AudioSource& source);
    void ReleaseChannel(const AudioSource& source, int channel);

    // Starts decoding every effect the sources name, then plays what was asked for so far.
    void BeginLoading();
    bool Loading() const { return loading_; }

    // The clip at `path` (relative to the assets folder) resampled so that it plays `pitch`
    // times faster, or nullptr when it cannot be loaded (logged once per clip and pitch).
    // Waits for the worker when the clip is not decoded yet; only while loading.
    Mix_Chunk* Clip(const std::string& path, float pitch);

    // Queues `source`'s play until loading begins (a play already queued for it moves to
    // the end), when `start` starts it. True when it was queued; false when it may start now.
    bool QueuePlay(const AudioSource& source, std::function<void()> start);
    bool IsQueued(const AudioSource& source) const;
    // Whether `source` plays as music: looping at its own pitch, streamed, not decoded.
    static bool Streams(const AudioSource& source);

    // The music stream: one source at a time owns it. Null when the file cannot be opened.
    Mix_Music* Music(const std::string& path);
    // Whether `source` may stream (no other source owns the stream); makes it the owner.
    bool TakeMusic(const AudioSource& source);
    bool OwnsMusic(const AudioSource& source) const { return musicOwner_ == &source; }

    // Plays that reached the device (a source's clip or the music started), for the
    // game's figures.
    void CountStart() { ++starts_; }
    unsigned long long Starts() const { return starts_; }

private:
    unsigned long long starts_ = 0;
    using Key = std::pair<std::string, float>;
    struct Loaded {
        std::vector<Uint8> samples;  // our own buffer for resampled clips
        Mix_Chunk* chunk = nullptr;
        std::string error;  // why it did not load, reported once by the main thread
        bool done = false;  // false while the worker has it
        bool reported = false;
        ~Loaded();
    };
    void Request(const Key& key);  // with mutex_ held
    void Work();
    // On the worker: decodes the clip (and for another pitch, first the original).
    void Load(const Key& key, Loaded& into);
    Mix_Chunk* Resample(const Mix_Chunk& original, float pitch, std::vector<Uint8>& out);

    std::string assetsDir_;
    bool initialisedAudio_;  // we started SDL's audio subsystem and stop it again
    bool open_ = false;
    bool loading_ = false;
    int frequency_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    int channelCount_ = 0;
    std::vector<int> freeChannels_;
    std::vector<const AudioSource*> sources_;
    struct Queued {
        const AudioSource* source;
        std::function<void()> start;
    };
    std::vector<Queued> queued_;

    std::map<std::string, Mix_Music*> music_;
    const AudioSource* musicOwner_ = nullptr;

    // Shared with the worker.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Key> requests_;
    std::map<Key, std::unique_ptr<Loaded>> clips_;
    bool stop_ = false;
    std::thread worker_;
};
