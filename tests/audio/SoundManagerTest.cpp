/*
 * Tests the sound component against the headless device, with the scene's time as the device's
 * clock, so advancing the scene also ages the playing clips. Make builds a component from a list
 * of records, waking gives each record a source, and the first scene frame starts the music. The
 * tests then call Play or a group operation and look at the sources or at plays, the log of labels
 * that the device announced. Many of them refer to the records of MakeGame by position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "platform/headless/audio/HeadlessAudioDevice.h"
#include "platform/headless/audio/HeadlessAudioSource.h"

namespace {

// Clip paths are made up from the name, so tests that depend on when a clip ends set its length on
// the device themselves.
Sound Record(std::string name, AudioTypes audioType, SoundType type, float volume = 1.0f,
             bool loop = false, float pitch = 1.0f) {
    Sound s;
    s.name = std::move(name);
    s.audioType = audioType;
    s.type = type;
    s.clip = "audio/" + s.name + ".wav";
    s.volume = volume;
    s.pitch = pitch;
    s.loop = loop;
    return s;
}

// A scene with a silent device whose clips last one second, and a sound component made the
// way the scene data makes it: records filled before it wakes.
class SoundManagerTest : public ::testing::Test {
protected:
    // The clock reads the scene, so scene is declared before device. Instance is set here, before
    // a test can call Make, because the component looks for the device when it wakes.
    SoundManagerTest() : device([this] { return scene.Time(); }) {
        AudioDevice::Instance = &device;
        played = device.Played().Subscribe([this](const std::string& l) { plays.push_back(l); });
    }

    // With a parent the component starts out as a child object; without one it starts at the root.
    // The returned reference belongs to the scene and ends when its object is destroyed.
    SoundManager& Make(std::vector<Sound> sounds, SceneObject* parent = nullptr) {
        SoundManager* made = nullptr;
        scene.Build([&] {
            SceneObject& o = parent ? parent->CreateChild("Sound") : scene.CreateObject("Sound");
            made = o.AddComponent<SoundManager>();
            made->sounds = std::move(sounds);
        });
        return *made;
    }

    // The usual list: the music, three effects, and one record nobody assigned a group.
    SoundManager& MakeGame() {
        // Keep this order: the tests use 0 for the music, 1 to 3 for the effects and 4 for the
        // record outside both groups, whose type is 0.
        return Make({Record("theme", AudioTypes::BGM_Theme, SoundType::BGM, 0.6f, true),
                     Record("move", AudioTypes::SFX_PieceMove, SoundType::SFX, 0.5f),
                     Record("pick", AudioTypes::SFX_PiecePick, SoundType::SFX, 0.8f, false, 1.5f),
                     Record("complete", AudioTypes::SFX_LevelComplete, SoundType::SFX),
                     Record("loose", AudioTypes::SFX_Flip, SoundType{}, 0.4f)});
    }

    // Gives access to PlayCount, which the tests read only through the headless type. The record
    // must have a source, so this is not for a duplicate manager or one made without a device.
    static HeadlessAudioSource& Source(const Sound& s) {
        return *dynamic_cast<HeadlessAudioSource*>(s.source);
    }

    Scene scene;
    HeadlessAudioDevice device;
    // Declared before the subscription whose handler appends to it, so it is destroyed after it.
    std::vector<std::string> plays;
    Subscription played;
};

TEST_F(SoundManagerTest, WakingRegistersLiftsToTheTopAndSetsUpOneSourcePerRecord) {
    // Starting below a parent makes the null parent checked further down meaningful: waking must
    // have moved the object to the root.
    auto& holder = scene.CreateObject("Managers");
    SoundManager& manager =
        Make({Record("theme", AudioTypes::BGM_Theme, SoundType::BGM, 0.6f, true),
              Record("pick", AudioTypes::SFX_PiecePick, SoundType::SFX, 0.8f, false, 1.5f)},
             &holder);
    EXPECT_EQ(SoundManager::Instance, &manager);
    EXPECT_EQ(manager.gameObject().Parent(), nullptr);

    const Sound& theme = manager.sounds[0];
    const Sound& pick = manager.sounds[1];
    ASSERT_NE(theme.source, nullptr);
    ASSERT_NE(pick.source, nullptr);
    EXPECT_NE(theme.source, pick.source);
    EXPECT_EQ(theme.source->Clip(), "audio/theme.wav");
    EXPECT_FLOAT_EQ(theme.source->Volume(), 0.6f);
    EXPECT_TRUE(theme.source->Loop());
    // The two records differ both in group and in loop, so this test alone does not show which of
    // them decides that a source plays on awake.
    EXPECT_TRUE(theme.source->PlayOnAwake());
    EXPECT_FALSE(theme.source->Mute());
    // The label comes from the audio type's name, not from the record's name, which is "theme".
    EXPECT_EQ(theme.source->Label(), "BGM_Theme");
    EXPECT_FLOAT_EQ(pick.source->Pitch(), 1.5f);
    EXPECT_FALSE(pick.source->Loop());
    EXPECT_FALSE(pick.source->PlayOnAwake());
    EXPECT_EQ(pick.source->Label(), "SFX_PiecePick");
    EXPECT_TRUE(plays.empty()) << "nothing plays before the first frame";
}

TEST_F(SoundManagerTest, FirstFrameStartsTheMusicOnceAndItKeepsLooping) {
    SoundManager& manager = MakeGame();
    scene.Frame(1.0 / 60);
    scene.Advance(5.0);
    // Looping is not announced as a new play, so five seconds still leave a single entry.
    EXPECT_EQ(plays, std::vector<std::string>{"BGM_Theme"});
    EXPECT_TRUE(manager.sounds[0].source->IsPlaying());
    EXPECT_FLOAT_EQ(manager.sounds[0].source->Volume(), 0.6f);
    EXPECT_FALSE(manager.sounds[0].source->Mute());
}

TEST_F(SoundManagerTest, ReplayingASoundRestartsItsOnePlayback) {
    SoundManager& manager = MakeGame();
    // The end of the playback is measured here, so the clip needs a known length.
    device.SetClipLength("audio/move.wav", 1.0);
    scene.Frame(1.0 / 60);  // the music's start is not what this is about
    plays.clear();
    manager.Play(AudioTypes::SFX_PieceMove);
    scene.Advance(0.5);
    manager.Play(AudioTypes::SFX_PieceMove);
    scene.Advance(0.8);  // 1.3 s after the first start, 0.8 s after the restart
    const auto& move = Source(manager.sounds[1]);
    EXPECT_TRUE(move.IsPlaying());
    EXPECT_EQ(move.PlayCount(), 2);
    // Now 1.1 s after the restart, past the one-second clip. At the check before, the first start
    // alone would already have ended at 1.0 s.
    scene.Advance(0.3);
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_EQ(plays, (std::vector<std::string>{"SFX_PieceMove", "SFX_PieceMove"}));
    // Other sounds have their own sources and were never touched.
    EXPECT_EQ(Source(manager.sounds[2]).PlayCount(), 0);
}

TEST_F(SoundManagerTest, DifferentSoundsPlayTogether) {
    SoundManager& manager = MakeGame();
    device.SetClipLength("audio/move.wav", 1.0);
    device.SetClipLength("audio/complete.wav", 1.0);
    // No time passes between the two calls, so both clips are still within their length when
    // checked.
    manager.Play(AudioTypes::SFX_PieceMove);
    manager.Play(AudioTypes::SFX_LevelComplete);
    EXPECT_TRUE(manager.sounds[1].source->IsPlaying());
    EXPECT_TRUE(manager.sounds[3].source->IsPlaying());
}

TEST_F(SoundManagerTest, PlayingATypeWithoutARecordDoesNothingAndSaysNothing) {
    SoundManager& manager = MakeGame();
    // Capturing starts after the manager is made, so only messages from the two Play calls count.
    // No frame has run either, so the music has not yet added to plays.
    LogCapture log;
    manager.Play(AudioTypes::SFX_Spin);
    manager.Play(AudioTypes::None);
    EXPECT_TRUE(plays.empty());
    EXPECT_TRUE(log.All().empty());
}

TEST_F(SoundManagerTest, NoneNeverPlaysEvenOnARecordLeftWithoutAType) {
    // A search by type alone would find this record, so Play has to turn None away itself.
    SoundManager& manager = Make({Record("unset", AudioTypes::None, SoundType::SFX)});
    manager.Play(AudioTypes::None);
    EXPECT_TRUE(plays.empty());
}

TEST_F(SoundManagerTest, OnlyTheFirstRecordOfATypeIsEverPlayed) {
    SoundManager& manager = Make({Record("a", AudioTypes::SFX_PiecePick, SoundType::SFX),
                                  Record("b", AudioTypes::SFX_PiecePick, SoundType::SFX)});
    manager.Play(AudioTypes::SFX_PiecePick);
    manager.Play(AudioTypes::SFX_PiecePick);
    // Both records get a source, but a lookup by type stops at the first match, so the second
    // stays at zero.
    EXPECT_EQ(Source(manager.sounds[0]).PlayCount(), 2);
    EXPECT_EQ(Source(manager.sounds[1]).PlayCount(), 0);
}

TEST_F(SoundManagerTest, GroupVolumeReplacesEachRecordsOwnVolume) {
    SoundManager& manager = MakeGame();
    // The value is set, not multiplied in: scaling would have given 0.15 for the record at 0.5.
    manager.ChangeSFXVolume(0.3f);
    EXPECT_FLOAT_EQ(manager.sounds[1].source->Volume(), 0.3f);  // was 0.5
    EXPECT_FLOAT_EQ(manager.sounds[2].source->Volume(), 0.3f);  // was 0.8
    EXPECT_FLOAT_EQ(manager.sounds[3].source->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(manager.sounds[0].source->Volume(), 0.6f) << "music is another group";
    EXPECT_FLOAT_EQ(manager.sounds[4].source->Volume(), 0.4f) << "type 0 is in no group";
}

TEST_F(SoundManagerTest, MuteAndVolumeAreIndependentAndMutedMusicKeepsPlaying) {
    SoundManager& manager = MakeGame();
    // The first frame starts the music, so that muting acts on a source that is already playing.
    scene.Frame(1.0 / 60);
    const AudioSource& music = *manager.sounds[0].source;
    manager.MuteBGM(true);
    manager.ChangeBGMVolume(0.7f);
    EXPECT_TRUE(music.Mute()) << "a volume change does not unmute";
    EXPECT_TRUE(music.IsPlaying()) << "muted music runs on silently";
    manager.MuteBGM(false);
    EXPECT_FALSE(music.Mute());
    EXPECT_FLOAT_EQ(music.Volume(), 0.7f);
    EXPECT_EQ(plays, std::vector<std::string>{"BGM_Theme"}) << "unmuting resumes, not restarts";
}

TEST_F(SoundManagerTest, EachGroupsMuteReachesOnlyThatGroup) {
    SoundManager& manager = MakeGame();
    auto muted = [&] {
        std::vector<bool> flags;
        for (const Sound& s : manager.sounds) flags.push_back(s.source->Mute());
        return flags;
    };
    manager.MuteSFX(true);
    // Flags follow the list order. The last record belongs to neither group, so it stays unmuted
    // in both checks.
    EXPECT_EQ(muted(), (std::vector<bool>{false, true, true, true, false}));
    manager.MuteSFX(false);
    manager.MuteBGM(true);
    EXPECT_EQ(muted(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(SoundManagerTest, SoundsByTypeListsAGroupInListOrder) {
    SoundManager& manager = MakeGame();
    auto sfx = manager.SoundsByType(SoundType::SFX);
    ASSERT_EQ(sfx.size(), 3u);
    EXPECT_EQ(sfx[0]->name, "move");
    EXPECT_EQ(sfx[1]->name, "pick");
    EXPECT_EQ(sfx[2]->name, "complete");
    auto bgm = manager.SoundsByType(SoundType::BGM);
    ASSERT_EQ(bgm.size(), 1u);
    // The result points into the manager's own list and holds no copies, so changing the size of
    // that list would leave the pointers dangling.
    EXPECT_EQ(bgm[0], &manager.sounds[0]);
}

TEST_F(SoundManagerTest, GroupOperationsOnAnEmptyGroupDoNothing) {
    SoundManager& manager = Make({Record("move", AudioTypes::SFX_PieceMove, SoundType::SFX)});
    // The only record is an effect, so its unchanged mute and volume show that nothing spilled
    // over from the empty music group.
    manager.MuteBGM(true);
    manager.ChangeBGMVolume(0.2f);
    EXPECT_FALSE(manager.sounds[0].source->Mute());
    EXPECT_FLOAT_EQ(manager.sounds[0].source->Volume(), 1.0f);
}

TEST_F(SoundManagerTest, ADuplicateStaysUnregisteredAndMakesNoSources) {
    SoundManager& first = MakeGame();
    SoundManager& second = Make({Record("move", AudioTypes::SFX_PieceMove, SoundType::SFX)});
    EXPECT_EQ(SoundManager::Instance, &first);
    EXPECT_EQ(second.sounds[0].source, nullptr);
    // Its records have no sources, so these calls must cope with null and stay silent.
    second.Play(AudioTypes::SFX_PieceMove);
    second.MuteSFX(true);
    scene.Frame(1.0 / 60);
    EXPECT_EQ(plays, std::vector<std::string>{"BGM_Theme"}) << "only the first one's music";

    // Destroying the duplicate must not clear Instance, which belongs to the first; only the
    // registered manager's own end resets it. A frame runs after each Destroy before the result is
    // read.
    second.gameObject().Destroy();
    scene.Frame(1.0 / 60);
    EXPECT_EQ(SoundManager::Instance, &first);
    first.gameObject().Destroy();
    scene.Frame(1.0 / 60);
    EXPECT_EQ(SoundManager::Instance, nullptr);
}

TEST_F(SoundManagerTest, WithoutAnAudioDeviceEverythingIsSilentAndSafe) {
    // Cleared before the manager is made, because sources are created on waking. Each later call
    // then meets records whose source is null.
    AudioDevice::Instance = nullptr;
    SoundManager& manager = MakeGame();
    scene.Frame(1.0 / 60);
    manager.Play(AudioTypes::SFX_PieceMove);
    manager.MuteSFX(true);
    manager.ChangeBGMVolume(0.5f);
    EXPECT_EQ(manager.sounds[0].source, nullptr);
    EXPECT_TRUE(plays.empty());
}

}  // namespace
