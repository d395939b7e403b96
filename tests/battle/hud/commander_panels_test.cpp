#include "battle/hud/commanders/dravel_member_panel.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/presentation/battle_scriptor.h"
#include "script/scriptor_mgr.h"
#include "support/window_test.h"

using namespace ui::battle;

namespace {

using Member = BATTLE5_MEMBER_TYPE;

// A team-mate's panel on its own, with the commander panel set around it.
class CommanderPanels : public WindowTest {
 protected:
  void SetUp() override {
    ScriptorMgr::Instance();
    const auto root = show(R"(<Object>
      <Object component="DravelPanelSet" m_dravelpanels="Mate">
        <Include name="Mate" template="03_UI_Assets/Battle/Battle_MemberPanel"/>
      </Object>
    </Object>)");
    mate = root->getComponentInChildren<DravelMemberPanel>(Search::All);
    mate->initialize(Member::USER2, DRAVEL_TYPE::THIEF, "Lio", 2900, 0, false);
  }

  Ref<DravelMemberPanel> mate;
};

// The user attack closes a row whose opening is still under way, so it never opens during it.
TEST_F(CommanderPanels, TheUserAttackStopsARowThatIsStillOpening) {
  mate->openSelectCards(true, false);
  player.wait(0.05);
  ASSERT_FALSE(mate->isRowOpen());
  mate->notifyUserAttack();
  player.wait(1);
  EXPECT_FALSE(mate->isRowOpen());

  mate->openSelectCards(true, false);
  player.wait(1);
  EXPECT_TRUE(mate->isRowOpen());
}

// A script that no folder has is none, so nobody waits for it; one that exists loads.
TEST_F(CommanderPanels, APanelScriptWithoutAFileIsNone) {
  EXPECT_FALSE(mate->_loadScriptor("no_such_presentation"));
  EXPECT_TRUE(mate->_loadScriptor("damage"));
  mate->release();
  EXPECT_FALSE(mate->_loadScriptor("damage"));  // a released panel has no script folders
}

}  // namespace
