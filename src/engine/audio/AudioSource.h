#pragma once

// One voice of the mixer: a clip and how it sounds. The settings live here so every backend
// keeps them alike; a backend hears about changes through the two hooks. A muted source
// keeps playing silently, so unmuting resumes it where it has got to. Play() always starts
// the clip from the beginning, cutting off a playback that is still running.

#include <string>

class AudioSource {
public:
    AudioSource() = default;
    virtual ~AudioSource() = default;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // The clip as an asset path relative to the assets folder ("audio/sfx_flip.wav").
    const std::string& Clip() const { return clip_; }
    void SetClip(std::string clip);
    // 0 to 1; values outside are clamped.
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    // Playback speed and pitch together, 0.1 to 3; values outside are clamped.
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    // Read by the next Play.
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    // Whether the owner should start the source when it is enabled; stored, not acted on here.
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    // What the source is for (the sound's name), so observers can say what played.
    const std::string& Label() const { return label_; }
    void SetLabel(std::string label) { label_ = std::move(label); }

    virtual void Play() = 0;
    virtual bool IsPlaying() const = 0;

protected:
    // The clip or the pitch changed.
    virtual void OnClipChanged() {}
    // The volume or the mute flag changed.
    virtual void OnLevelChanged() {}

private:
    std::string clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    std::string label_;
};
