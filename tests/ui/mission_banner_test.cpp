/*
 * Queues messages on the mission banner, plays them and watches what a player would see. The
 * banner's tests pass time through a player whose frame function also drives the scriptor, which
 * the fixture initializes first.
 */
#include "script/scriptor_mgr.h"
#include "support/window_test.h"
#include "ui/messages/mission_progress_message.h"

using ui::cmn::MissionProgressMessage;

namespace {

class MissionBanner : public WindowTest {
 protected:
  MissionBanner() {
    ScriptorMgr::Instance()->initialize();
    show("<Backdrop/>");
    banner->object()->setParent(Global::getAnchor(Global::ANCHOR::T), Keep::Local);
  }

  const Ref<MissionProgressMessage> banner = create<MissionProgressMessage>("Cmn_MissionInfo");
  // Hides the player of the base fixture. A plain step() would leave the scriptor standing, so
  // waits and taps go through this one.
  Player player{[] {
    ScriptorMgr::Instance()->update(kFrameSeconds, kFrameSeconds);
    step();
  }};
};

TEST_F(MissionBanner, ShowsEachMessageScrollsALongOneAndLeaves) {
  banner->AddMessage("Win three battles", false, 1, 3);
  banner->AddMessage("Cleared: defeat the wyrm of the northern pass without losing a commander",
                     true);
  banner->Play();
  player.sees("Win three battles (1/3)");
  player.sees("Cleared");
  player.screenshot("mission_banner");
  EXPECT_EQ(center->root()->findDescendant("dravelIcon")->getComponent<Sprite>()->spriteName(),
            "Cmn_MissionInfoIcon01");
  const Ref<SceneObject> line = banner->object()->findDescendant("scrollBase");
  // The long text moves to the left, so its x falls as it scrolls.
  player.waitFor([&] { return line->localPosition().x < -100; }, "the text to scroll");
  player.waitFor([&] { return !banner->isPlay(); });
  EXPECT_FALSE(player.canSee("Cleared"));
}

TEST_F(MissionBanner, ATapSkipsExactlyOneMessage) {
  for (const char* text : {"First", "Second", "Third"}) banner->AddMessage(text, false);
  banner->Play();
  player.tap("First");
  // One tap must leave "Second" on show. Skipping two would already have brought "Third".
  player.wait(0.3);
  EXPECT_TRUE(player.canSee("Second"));
}

}  // namespace
