/*
 * Checks the torch blinking for calls and messages against a torch that records the requests it
 * gets. The torch is installed before the Loading scene is loaded, and the manager under test is
 * the one found after that load. The blink tests set the user's flash setting first, then trigger
 * a flash, advance time and look at the recorded requests.
 */
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/DataUser.h"
#include "media/FlashManager.h"
#include "platform/media/TorchService.h"
#include "platform/media/synthetic/RecordingTorch.h"
#include "scenes/SceneList.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

class FlashManagerTest : public testing_support::EngineFixture {
protected:
    void RegisterScenes(platform::SceneManager& scenes) override { brondel::RegisterScenes(scenes); }
    void SetUp() override {
        platform::TorchService::Of(engine()).torch = &torch;
        LoadScene("Loading");
        flash = FlashManager::Instance();
        ASSERT_NE(flash, nullptr);
    }
    void SetFlashSetting(bool on) {
        DataUser& user = *DataManager::Instance()->GetData<DataUser>();
        // SetFlash takes no value and flips the stored setting, so it is called just when the
        // setting differs from the wanted one.
        if (user.HasFlash() != on) user.SetFlash();
    }
    // How many times the torch went on.
    int Blinks() const {
        int count = 0;
        for (bool on : torch.Requests()) count += on ? 1 : 0;
        return count;
    }

    platform::RecordingTorch torch;
    FlashManager* flash = nullptr;
};

TEST_F(FlashManagerTest, RingingBlinksFiveTimesOverFiveSecondsAndEndsDark) {
    SetFlashSetting(true);
    flash->PressFlash(true);
    EXPECT_TRUE(torch.IsOn());
    // Blinks start once a second, at 0, 1, 2, 3 and 4 s, so 2.75 s has seen three and 5.25 s all
    // five.
    Advance(2.75);
    EXPECT_EQ(Blinks(), 3);
    Advance(2.5);
    EXPECT_EQ(Blinks(), 5);
    EXPECT_FALSE(torch.IsOn());
    Advance(3);
    EXPECT_EQ(Blinks(), 5);
}

TEST_F(FlashManagerTest, AcceptStopsAtOnceAndASecondCallRestartsTheBlinks) {
    SetFlashSetting(true);
    flash->PressFlash(true);
    Advance(2.1);
    EXPECT_TRUE(torch.IsOn());
    flash->PressFlash(false);
    EXPECT_FALSE(torch.IsOn());
    Advance(3);
    EXPECT_EQ(Blinks(), 3);

    flash->PressFlash(true);
    Advance(1.2);
    flash->PressFlash(true);  // a second call while blinking starts over
    Advance(5.1);
    // Three blinks before the stop, two in the 1.2 s before the second call, then a full five
    // because the new call starts from zero.
    EXPECT_EQ(Blinks(), 3 + 2 + 5);
    EXPECT_FALSE(torch.IsOn());
}

TEST_F(FlashManagerTest, WithTheSettingOffCallsAndMessagesLeaveTheTorchDark) {
    SetFlashSetting(false);
    flash->PressFlash(true);
    flash->FlashMessage();
    Advance(6);
    EXPECT_TRUE(torch.Requests().empty());
}

TEST_F(FlashManagerTest, AMessageFlashesForAQuarterSecond) {
    SetFlashSetting(true);
    flash->FlashMessage();
    EXPECT_TRUE(torch.IsOn());
    Advance(0.2);
    EXPECT_TRUE(torch.IsOn());
    // Now 0.3 s after the message, past the quarter second.
    Advance(0.1);
    EXPECT_FALSE(torch.IsOn());
}

TEST_F(FlashManagerTest, ATorchFailureIsLoggedAndIgnored) {
    SetFlashSetting(true);
    torch.SetBehaviour(platform::RecordingTorch::Behaviour::Fails);
    flash->PressFlash(true);
    Advance(6);
    EXPECT_GE(log().Count("torch could not be switched"), 1);
}

TEST_F(FlashManagerTest, ASecondManagerGivesWayToTheFirst) {
    engine().CreateObject("FlashManager2").AddComponent<FlashManager>();
    Frames(1);
    EXPECT_EQ(FlashManager::Instance(), flash);
    EXPECT_EQ(engine().FindObjectsOfType<FlashManager>().size(), 1u);
}

}  // namespace
}  // namespace brondel
