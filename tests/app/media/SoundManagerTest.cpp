/*
 * Exercises the effect player against a small pack whose files the tests can rewrite. Each test
 * sets up the pack, loads a scene, asks for effects by button type and compares the mixer's events
 * with the clips expected. One audio source plays the effects, so a new one cuts off the last, and
 * looping has to be set afresh for each. The sound switch and the catalogue are read from outside
 * the manager, so tests change those before the manager is first used.
 */
#include <gtest/gtest.h>

#include "app/media/SoundPack.h"
#include "media/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace brondel {
namespace {

using platform::AudioEventKind;

class SoundManagerTest : public testing::SoundFixture {
protected:
    // Creates the manager on first use and keeps it, so a test can change the pack or the scene
    // beforehand. The pointer must be reset after a restart.
    SoundManager& Manager() {
        if (!m_manager) m_manager = &engine().CreateObject("SoundManager").AddComponent<SoundManager>();
        return *m_manager;
    }
    SoundManager* m_manager = nullptr;
};

TEST_F(SoundManagerTest, EachButtonTypePlaysItsClip) {
    LoadScene("Sound");
    const std::pair<ButtonType, std::string> cases[] = {
        {ButtonType::Normal, "click"},
        {ButtonType::Tab, "click"},
        {ButtonType::Other, "click"},
        {ButtonType::Click, "click"},
        {ButtonType::endCall, "endCall"},
        {ButtonType::message, "message"},
        {ButtonType::ring, "ring"},
        {ButtonType::sendMessage, "sendMessage"},
        {ButtonType::longEndCall, "longEndCall"},
        {ButtonType::WrongAns, "wrongAns"},
        {ButtonType::RightAns, "rightAns"},
        {ButtonType::Conffeti, "conffeti"},
    };
    for (const auto& [type, clip] : cases) {
        // The events are cleared per case so that exactly one start can be required.
        Mixer().ClearEvents();
        Manager().PlaySound(type);
        const auto started = ClipsStarted();
        ASSERT_EQ(started.size(), 1u) << ButtonTypeName(type);
        EXPECT_EQ(started[0], clip) << ButtonTypeName(type);
        // The ring is the one type in the table that loops; for the others the flag must be off
        // again.
        EXPECT_EQ(Manager().audio->Source().Loop(), type == ButtonType::ring) << ButtonTypeName(type);
    }
    std::set<std::string> typing;
    // The typing sound varies between two clips. If both are equally likely, 40 plays miss one of
    // them about once in 2^39 runs, so the check does not fail by chance in practice.
    for (int i = 0; i < 40; ++i) {
        Mixer().ClearEvents();
        Manager().PlaySound(ButtonType::typing);
        typing.insert(ClipsStarted().at(0));
    }
    EXPECT_EQ(typing, (std::set<std::string>{"typing1", "typing2"}));
}

TEST_F(SoundManagerTest, ANewEffectReplacesThePlayingOneAndTheRingLoopsUntilStopped) {
    LoadScene("Sound");
    Manager().PlaySound(ButtonType::Click);
    Advance(0.1);
    // Taken just before the second effect, with no time passing in between, which is why the stop
    // time can be compared exactly.
    const double second = Now();
    Manager().PlaySound(ButtonType::message);
    Advance(0.2);

    const auto stopped = Events(AudioEventKind::Stopped);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].clipName, "click");
    EXPECT_DOUBLE_EQ(stopped[0].time, second) << "the click is cut off when the message sound starts";
    EXPECT_TRUE(Manager().audio->IsPlaying());

    Manager().PlaySound(ButtonType::ring);
    Advance(5.0);  // more than two turns of the 2 s ring
    EXPECT_TRUE(Manager().audio->IsPlaying());
    for (const auto& ended : Events(AudioEventKind::Ended)) EXPECT_NE(ended.clipName, "ring");

    // The next effect after the ring does not loop.
    Manager().PlaySound(ButtonType::endCall);
    // Long enough for the call-end clip to finish. Had the loop flag been left on by the ring, it
    // would still be playing.
    Advance(0.6);
    EXPECT_FALSE(Manager().audio->IsPlaying());
    EXPECT_EQ(Events(AudioEventKind::Ended).back().clipName, "endCall");

    Manager().PlaySound(ButtonType::ring);
    Manager().StopSound();
    EXPECT_FALSE(Manager().audio->IsPlaying());
}

TEST_F(SoundManagerTest, WithSoundOffNothingPlaysAndASkippedRingDoesNotResume) {
    LoadScene("Sound");
    // The call takes no value and flips the switch: the first turns the sound off, the next one on
    // again.
    User().SetSound();
    ASSERT_FALSE(User().HasSound());
    // This includes the looping ring, the one most likely to be noticed if it were merely held
    // back and resumed when the sound returns.
    for (ButtonType type : kAllButtonTypes) Manager().PlaySound(type);
    Advance(0.5);
    User().SetSound();
    Advance(0.5);
    // Covers the time with the sound off and the half second after it came back, as the events are
    // not cleared in between.
    EXPECT_TRUE(ClipsStarted().empty());
    EXPECT_TRUE(Mixer().TakeLevel().IsSilent());

    Manager().PlaySound(ButtonType::Click);
    EXPECT_EQ(ClipsStarted(), std::vector<std::string>{"click"});
}

// The stored switch holds from the next start, before anyone touches it: the mixer's
// effects and ring groups are muted when the record loads.
TEST_F(SoundManagerTest, AStoredSoundOffSilencesTheEffectsFromTheNextStart) {
    LoadScene("Sound");
    User().SetSound();
    Restart();
    // The restart ends the old engine and the manager with it, so the kept pointer must go before
    // Manager() is called again.
    m_manager = nullptr;
    // The restarted engine needs the pack folder set again, before the scene loads.
    engine().services().contentFolder = m_pack.Folder();
    LoadScene("Sound");
    ASSERT_FALSE(User().HasSound());
    Manager().PlaySound(ButtonType::ring);
    Manager().PlaySound(ButtonType::Click);
    EXPECT_TRUE(ClipsStarted().empty());
    EXPECT_TRUE(Mixer().GroupMuted(platform::AudioGroup::Ring));
    // The switch covers effects and ring; music is a separate group and must stay audible.
    EXPECT_FALSE(Mixer().GroupMuted(platform::AudioGroup::Music));

    User().SetSound();
    Manager().PlaySound(ButtonType::ring);
    EXPECT_EQ(ClipsStarted(), std::vector<std::string>{"ring"});
    EXPECT_EQ(Manager().audio->Group(), platform::AudioGroup::Ring);
}

TEST_F(SoundManagerTest, SurvivesSceneLoads) {
    LoadScene("Sound");
    Manager().PlaySound(ButtonType::ring);
    LoadScene("Other");
    Frames(2);
    // Reads the kept pointer rather than calling Manager(), to prove that the very same object
    // outlived the scene.
    ASSERT_EQ(SoundManager::Instance(), m_manager);
    EXPECT_TRUE(m_manager->audio->IsPlaying());
}

TEST_F(SoundManagerTest, BadCatalogueEntriesAreLoggedAndTheRestStillPlays) {
    // Each bad entry is wrong in its own way: a missing file, a path leaving the pack, a number
    // for a path, an absolute path in a list, an unknown type and an unknown sound. The
    // sendMessage clip is left out altogether. The valid entries beside them must still work.
    m_pack.WriteCatalogue("SoundManager", {
                                              {"click", "sounds/call/click.wav"},
                                              {"endCall", "sounds/call/nowhere.wav"},
                                              {"message", "../outside.wav"},
                                              {"ring", 12},
                                              {"typingList", {"sounds/call/typing1.wav", "/etc/passwd"}},
                                              {"byButtonType", {{"Bogus", "click"}, {"message", "sirens"}, {"WrongAns", "click"}}},
                                          });
    LoadScene("Sound");
    Manager();
    EXPECT_TRUE(log().Contains("The clip sounds/call/nowhere.wav of endCall is missing"));
    EXPECT_TRUE(log().Contains("The entry message names \"../outside.wav\""));
    EXPECT_TRUE(log().Contains("The entry ring is not a pack path"));
    EXPECT_TRUE(log().Contains("The entry typingList[1] names \"/etc/passwd\""));
    EXPECT_TRUE(log().Contains("The catalogue has no sendMessage clip"));
    EXPECT_TRUE(log().Contains("unknown ButtonType \"Bogus\""));
    EXPECT_TRUE(log().Contains("gives message the unknown sound \"sirens\""));

    Manager().PlaySound(ButtonType::Click);
    Manager().PlaySound(ButtonType::endCall);
    EXPECT_FALSE(Manager().audio->IsPlaying()) << "a missing clip still replaces the sound playing";
    // Asked for a second time so that the count of one below shows the report is not repeated.
    Manager().PlaySound(ButtonType::endCall);
    EXPECT_EQ(log().Count("No clip for ButtonType endCall"), 1u) << "reported once, not on every click";
    Manager().PlaySound(ButtonType::WrongAns);
    Manager().PlaySound(ButtonType::typing);
    // Four different types were asked for: endCall has no clip and adds nothing, WrongAns is
    // mapped to click, and typing has a single usable clip left, so its result is certain here.
    EXPECT_EQ(ClipsStarted(), (std::vector<std::string>{"click", "click", "typing1"})) << "WrongAns was pointed at the click";
}

TEST_F(SoundManagerTest, WithoutAPackEverythingIsSilent) {
    // Cleared before the scene loads, so the manager is created with no pack at all.
    engine().services().contentFolder.clear();
    LoadScene("Sound");
    for (ButtonType type : kAllButtonTypes) Manager().PlaySound(type);
    Frames(2);
    EXPECT_TRUE(ClipsStarted().empty());
    EXPECT_TRUE(log().Contains("No content pack is set; the SoundManager catalogue is not loaded"));
}

TEST_F(SoundManagerTest, AnUnreadableManifestIsLogged) {
    // Overwrites the manifest before the manager exists. The failure must be logged and leave the
    // effects silent without ending the test.
    m_pack.WriteFile("pack.json", "{ not json");
    LoadScene("Sound");
    Manager().PlaySound(ButtonType::Click);
    EXPECT_TRUE(ClipsStarted().empty());
    EXPECT_TRUE(log().Contains("pack.json is not valid JSON"));
}

}  // namespace
}  // namespace brondel
