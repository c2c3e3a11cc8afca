// The real mixer on SDL's dummy output (no sound card needed): clips load, play, loop,
// stay playing while muted, and a missing clip leaves its source silent, not the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "platform/sdl/audio/SdlAudioDevice.h"

namespace {

class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        device = SdlAudioDevice::Open(std::string(KINGSWAY_SOURCE_DIR) + "/assets");
        ASSERT_NE(device, nullptr);
        if (!device->IsOpen()) GTEST_SKIP() << "no audio output, not even SDL's dummy one";
    }
    void TearDown() override { device.reset(); }
    std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudio, ALoopingMusicKeepsPlayingWhileMutedAndAnEffectEnds) {
    auto music = device->CreateSource();
    music->SetClip("audio/bgm_theme.wav");
    music->SetLoop(true);
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    music->SetMute(true);
    SDL_Delay(50);
    EXPECT_TRUE(music->IsPlaying()) << "a muted source plays on silently";
    music->SetMute(false);
    EXPECT_TRUE(music->IsPlaying());

    auto click = device->CreateSource();
    click->SetClip("audio/sfx_menu_click.wav");
    click->SetPitch(2.0f);  // resampled at load: half as long
    click->Play();
    EXPECT_TRUE(click->IsPlaying());
    for (int i = 0; i < 200 && click->IsPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(click->IsPlaying()) << "a short effect ends on its own";
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(SdlAudio, AMissingClipIsReportedAndStaysSilent) {
    LogCapture log;
    auto source = device->CreateSource();
    source->SetClip("audio/no_such_clip.wav");
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(log.Errors().empty());
}

// Before loading begins (the game's first frame) nothing is decoded: the music streams at
// once, an effect waits and starts when loading begins, and one that cannot load is silent.
TEST(SdlAudioDeferred, MusicStreamsAtOnceAndEffectsStartWhenLoadingBegins) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = SdlAudioDevice::Open(std::string(KINGSWAY_SOURCE_DIR) + "/assets", true);
    if (!device->IsOpen()) GTEST_SKIP() << "no audio output, not even SDL's dummy one";
    LogCapture log;
    auto music = device->CreateSource();
    music->SetClip("audio/bgm_theme.wav");
    music->SetLoop(true);
    auto click = device->CreateSource();
    click->SetClip("audio/sfx_menu_click.wav");
    auto missing = device->CreateSource();
    missing->SetClip("audio/no_such_clip.wav");

    music->Play();
    missing->Play();
    click->Play();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(click->IsPlaying()) << "a play waiting for its clip counts as playing";
    EXPECT_TRUE(log.Errors().empty()) << "nothing is loaded yet";

    device->BeginLoading();
    EXPECT_TRUE(click->IsPlaying());
    EXPECT_FALSE(missing->IsPlaying());
    EXPECT_EQ(log.Errors().size(), 1u);
    for (int i = 0; i < 200 && click->IsPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(click->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
}

}  // namespace
