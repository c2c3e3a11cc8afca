/*
 * Checks that a sound device without real output still behaves like one as seen by the game. Time
 * comes from a variable the tests set by hand, so a clip's end is worked out from the clock
 * reading and never waited for. Sources are made by the device, given a clip and settings, and
 * played; the tests then look at IsPlaying, the Played announcements and the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/headless/audio/HeadlessAudioDevice.h"

namespace {

class HeadlessAudioTest : public ::testing::Test {
protected:
    // Stands before the device because the device's clock reads it, so it already has a value when
    // the device is built.
    double now = 0.0;
    HeadlessAudioDevice device{[this] { return now; }, KINGSWAY_SOURCE_DIR "/assets"};
};

TEST_F(HeadlessAudioTest, AnEffectStopsPlayingWhenItsClipRunsOutSoonerWhenPitchedUp) {
    // The menu click is 0.12 s long (read from its file).
    struct Case {
        float pitch;
        bool loop;
        double at;
        bool playing;
    };
    const Case cases[] = {
        {1.0f, false, 0.11, true},  {1.0f, false, 0.13, false}, {2.0f, false, 0.05, true},
        {2.0f, false, 0.07, false}, {1.0f, true, 100.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pitch " << c.pitch << " loop " << c.loop << " at " << c.at);
        auto source = device.CreateSource();
        source->SetClip("audio/sfx_menu_click.wav");
        source->SetPitch(c.pitch);
        source->SetLoop(c.loop);
        // Starts from 10 rather than 0, so the end has to be counted from the moment of Play and
        // not from the clock's zero.
        now = 10.0;
        EXPECT_FALSE(source->IsPlaying());
        source->Play();
        now = 10.0 + c.at;
        EXPECT_EQ(source->IsPlaying(), c.playing);
    }
}

// Muting silences a source but does not hide it from listeners, and a second Play during the first
// counts again. The source has no clip here, so the announcement does not depend on one.
TEST_F(HeadlessAudioTest, EveryPlayIsAnnouncedWithTheSourcesLabelEvenWhenMuted) {
    std::vector<std::string> plays;
    auto sub = device.Played().Subscribe([&](const std::string& l) { plays.push_back(l); });
    auto source = device.CreateSource();
    source->SetLabel("SFX_Flip");
    source->SetMute(true);
    source->Play();
    source->Play();
    EXPECT_EQ(plays, (std::vector<std::string>{"SFX_Flip", "SFX_Flip"}));
}

// Two sources share the missing file, yet the error appears once. Without a length no end can be
// worked out, so the source still counts as playing 1000 s later.
TEST_F(HeadlessAudioTest, AMissingClipIsLoggedOnceAndStaysPlaying) {
    LogCapture log;
    auto a = device.CreateSource();
    auto b = device.CreateSource();
    a->SetClip("audio/nothing.wav");
    b->SetClip("audio/nothing.wav");
    a->Play();
    b->Play();
    now = 1000.0;
    EXPECT_TRUE(a->IsPlaying()) << "length unknown";
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Could not read sound clip audio/nothing.wav"});
}

// Volume is held to 0 to 1 and pitch to 0.1 to 3, and the getters return the held value, not the
// one asked for.
TEST_F(HeadlessAudioTest, SettingsAreClampedToWhatTheMixerCanDo) {
    auto source = device.CreateSource();
    source->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    source->SetPitch(10.0f);
    EXPECT_FLOAT_EQ(source->Pitch(), 3.0f);
    source->SetPitch(0.0f);
    EXPECT_FLOAT_EQ(source->Pitch(), 0.1f);
}

TEST(HeadlessAudio, ASourceOutlivingItsDeviceStaysUsable) {
    std::unique_ptr<AudioSource> source;
    {
        HeadlessAudioDevice device;
        // Set by hand so that the check after the block can show the device's destructor clearing
        // the global pointer, which would otherwise dangle.
        AudioDevice::Instance = &device;
        source = device.CreateSource();
    }
    EXPECT_EQ(AudioDevice::Instance, nullptr);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
