#include "battle/hud/commanders/param_panel.h"
#include "battle/session/battle_param_mgr.h"
#include "engine/input/box_collider.h"
#include "engine/render/material.h"
#include "shared/masterdata/buddy_tables.h"
#include "support/window_test.h"
#include "ui/factory/scene_object_mgr.h"

using ui::battle::ParamPanel;

namespace {

// The parameter panel of a commander, shown, with the values that the rules report.
class ParamPanelValues : public WindowTest {
 protected:
  void SetUp() override {
    // It lies beside the commander panels that hold it.
    std::optional<Ref<SceneObject>> made;
    SceneObjectMgr::create2DAsync("Party_ParamPanel", "03_UI_Assets/Battle/Party_ParamPanel",
                                  {Global::ANCHOR::C, Global::LAYER::N},
                                  [&made](Ref<SceneObject> obj) { made = obj; });
    player.waitFor([&] { return made.has_value(); }, "the panel");
    ASSERT_TRUE(*made);
    panel = (*made)->getComponent<ParamPanel>();
    panel->initialize();
    panel->show(true);
    // Before the battle: maximum HP, attack, intelligence, mind, defence, magic defence and the
    // three limits.
    panel->setParam(900, 300, 200, 100, 50, 40, 300, 200, 100);
  }
  // The value of "Hp", "Atk" and so on.
  std::string value(std::string_view name) const {
    const auto param = panel->object()->findDescendant(fmt::format("{}Param", name));
    return param->findChild("Value")->getComponent<Label>()->text();
  }
  bool plays(std::string_view name, std::string_view clip) const {
    return panel->object()->findDescendant(name)->getComponent<Animation>()->isPlaying(clip);
  }
  bool shown(std::string_view name) const {
    return panel->object()->findDescendant(name)->activeSelf();
  }
  Ref<ParamPanel> panel;
};

TEST_F(ParamPanelValues, BattleValuesPlayAgainstTheirBaseAndALimitThatMovedShowsItsGauge) {
  for (const auto* param : {"HpParam", "AtkParam", "IntParam", "MndParam", "DefParam", "MdefParam"})
    EXPECT_TRUE(plays(param, ParamPanel::PARAM_NORMAL_ANIM_NAME)) << param;
  EXPECT_EQ(value("Atk"), "300");
  EXPECT_FALSE(shown("AtkLimit"));

  // A raised attack past a raised limit, a lowered intelligence, the rest as they were.
  panel->setBattleParam(900, 450, 150, 100, 50, 40, 400, 200, 100);
  EXPECT_EQ(value("Atk"), "450");
  EXPECT_EQ(value("Int"), "150");
  EXPECT_EQ(value("Hp"), "900");
  EXPECT_TRUE(plays("AtkParam", ParamPanel::PARAM_UP_ANIM_NAME));
  EXPECT_TRUE(plays("IntParam", ParamPanel::PARAM_DOWN_ANIM_NAME));
  EXPECT_TRUE(plays("MndParam", ParamPanel::PARAM_NORMAL_ANIM_NAME));
  // The values before the battle stay.
  EXPECT_EQ(panel->battle_param().atkp.base_param, 300);
  EXPECT_EQ(panel->battle_param().atkp.param, 450);
  EXPECT_TRUE(shown("AtkLimit"));
  EXPECT_FALSE(shown("IntLimit"));
  EXPECT_EQ(panel->object()->findDescendant("AtkLimitBar")->getComponent<Sprite>()->spriteName(),
            "Battle_LimitBar_01_uv_anim");

  // Plain values again: every value back to its normal look, the gauge gone.
  panel->setParam(900, 300, 200, 100, 50, 40, 300, 200, 100);
  EXPECT_TRUE(plays("AtkParam", ParamPanel::PARAM_NORMAL_ANIM_NAME));
  EXPECT_TRUE(plays("IntParam", ParamPanel::PARAM_NORMAL_ANIM_NAME));
  EXPECT_FALSE(shown("AtkLimit"));
}

// The leader buddy's square picture fills the round frame of the burst row.
TEST_F(ParamPanelValues, TheLeaderBuddyShowsThroughTheRoundMask) {
  BuddyCsvData row;
  row.pict_id.normal = 30001001;
  panel->setLeaderBuddy(makePtr<const BuddyCsvData>(row));
  const auto picture = panel->object()->findDescendant("BurstBuddy")->getComponent<TextureWidget>();
  ASSERT_TRUE(stepUntil([&] { return picture->texture() != nullptr; }));
  EXPECT_EQ(picture->texture()->name(), "buddy20_30001001");
  const Ptr<Material> material = picture->material();
  ASSERT_TRUE(material) << "a plain picture";
  EXPECT_EQ(material->shader()->name(), Shader::kMask);
  EXPECT_EQ(material->mainTexture(), picture->texture());
  EXPECT_EQ(material->getTexture("_AlphaTex")->name(), "Buddy_MaskRound");

  // Another buddy's picture takes the place of the first, through the same mask.
  row.pict_id.normal = 30001003;
  panel->setLeaderBuddy(makePtr<const BuddyCsvData>(row));
  ASSERT_TRUE(stepUntil(
      [&] { return picture->texture() && picture->texture()->name() == "buddy20_30001003"; }));
  EXPECT_EQ(picture->material(), material);
  EXPECT_EQ(material->mainTexture(), picture->texture());
}

// The commander's conditions show as icons, which take no touch from the panel beneath.
TEST_F(ParamPanelValues, TheConditionIconsShowWithoutTakingTouches) {
  const Ref<SceneObject> list = panel->object()->findDescendant("buffIconList");
  ASSERT_TRUE(list);
  panel->setCondIcon(std::vector<ui::battle::BattleCondIcon::Cond>{{.cond = 210, .count = 2}});
  EXPECT_TRUE(list->activeInHierarchy());
  const auto collider = list->getComponentInChildren<BoxCollider>(Search::All);
  ASSERT_TRUE(collider) << "the list takes its touches through one";
  EXPECT_FALSE(collider->enabled());
}

// A commander with a first buddy sits the panel at the burst height, except that four or more
// attribute items under the player's own panel bring it down to the normal height.
using ParamPanelPlace = WindowTest;

TEST_F(ParamPanelPlace, FourAttributeItemsUnderThePlayersOwnPanelSitAtTheNormalHeight) {
  const auto params = ::battle::BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::STORY);
  const auto member = params->getMemberData(BATTLE5_MEMBER_TYPE::USER1);
  member->dravel->deck_data->getBuddyBattleData(BATTLE5_BUDDY_TYPE::BUDDY1)->data.buddyid = 1;
  auto& values = member->battle_param;
  values.attr_def_fire = values.attr_def_ice = values.attr_def_wind = values.attr_def_light = 5;
  const auto root = show(R"(<Object>
    <Object name="Party_DravelPanel">
      <Include template="03_UI_Assets/Battle/Party_ParamPanel" burstPosInterval="120"/>
    </Object>
    <Object name="Party_MemberPanel">
      <Include template="03_UI_Assets/Battle/Party_ParamPanel" burstPosInterval="120"/>
    </Object>
  </Object>)");
  const auto heights = [&](int32_t items) {
    values.attr_def_light = items > 3 ? 5 : 0;
    std::vector<float> found;
    for (const auto& panel : root->getComponentsInChildren<ParamPanel>(Search::All)) {
      panel->initialize();
      panel->SetAttrBuffValue(BATTLE5_MEMBER_TYPE::USER1);
      found.push_back(panel->object()->findDescendant("m_base_anim")->localPosition().y);
    }
    return found;
  };
  EXPECT_EQ(heights(4), (std::vector<float>{43, 120}));
  EXPECT_EQ(heights(3), (std::vector<float>{120, 120}));
  params->release();
}

}  // namespace
