#include "assets/file_loader.h"
#include "battle/staging/animation_battle_event_call.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_damage_mgr.h"
#include "engine/anim/animation.h"
#include "engine/templates/template.h"
#include "fx/game/effect_mgr.h"
#include "models/body/chr_model.h"
#include "models/chr_loader.h"
#include "models/model_host.h"
#include "models/motion/attach_control.h"
#include "models/motion/model_animation.h"
#include "models/motion/model_control_base.h"
#include "shared/masterdata/avatar_tables.h"
#include "shared/masterdata/battle_voice_table.h"
#include "shared/masterdata/costume_table.h"
#include "shared/masterdata/default_parts_table.h"
#include "support/archive_test.h"

namespace {

using namespace battle;
using Cmd = BATTLE5_RESULT_CMD;
using Member = BATTLE5_MEMBER_TYPE;
using Role = PL3D_SKILL_ROLE;
using animation_event::TargetResultCmd;

int64_t raw(Member member) { return toInt(member); }

// A blow of `args` arguments on a member; the ninth is its damage type.
ResultCmd blow(Member target, size_t args = 10, int64_t kind = 0) {
  std::vector<int64_t> values{raw(target), 0, -120, 880, 0, 0, 100, 0, kind, raw(Member::USER1)};
  values.resize(args);
  return {Cmd::DMG, values};
}

TEST(BattleEvents, AFilterTakesACommandOfItsNumberWhoseArgumentsFitOnePattern) {
  const TargetResultCmd any{Cmd::HEAL, {}};
  EXPECT_TRUE(any.fits({Cmd::HEAL, {}}));
  EXPECT_FALSE(any.fits({Cmd::DMG, {1}}));

  std::vector<std::optional<int64_t>> bless(9);
  std::vector<std::optional<int64_t>> curse(9);
  bless[2] = 22;
  curse[2] = 21;
  const TargetResultCmd appended{Cmd::HOLD_SET, {bless, curse}};
  std::vector<int64_t> card(9, 0);
  for (const auto& [type, fits] : {std::pair{21, true}, {22, true}, {23, false}, {1, false}}) {
    card[2] = type;
    EXPECT_EQ(appended.fits({Cmd::HOLD_SET, card}), fits) << type;
  }
  // A pattern longer than the command's arguments never fits it.
  card[2] = 22;
  card.resize(8);
  EXPECT_FALSE(appended.fits({Cmd::HOLD_SET, card}));
  // A longer pattern before a shorter one that would fit ends the test: the command is not taken.
  const std::vector<std::optional<int64_t>> any_eight(8);
  EXPECT_FALSE((TargetResultCmd{Cmd::HOLD_SET, {bless, any_eight}}).fits({Cmd::HOLD_SET, card}));
  EXPECT_TRUE((TargetResultCmd{Cmd::HOLD_SET, {any_eight, bless}}).fits({Cmd::HOLD_SET, card}));
}

// The role effects are shown on the sub-groups of the staged skill that the role's filters take,
// also on those already shown, and only while a skill is staged.
TEST(BattleEvents, ARoleFindsItsSubGroupsInTheStagedSkill) {
  const Ref<BattleDamageMgr> damage = BattleDamageMgr::Instance();
  damage->initialize();
  EXPECT_TRUE(AnimationBattleEventCall::getRoleResCmdGrpList(Role::DAMAGE).empty());

  ResultCmdGroup skill("skill");
  std::vector<int64_t> curse(9, 0);
  curse[0] = raw(Member::ENEMY2);
  curse[2] = 21;
  std::vector<int64_t> token = curse;
  token[2] = 23;
  for (ResultCmd command :
       {ResultCmd{Cmd::CARD_SKILL,
                  {raw(Member::USER1), 1, 1, raw(Member::ENEMY1), 1, 0, 0, 0, 1, 0, 0, 0}},
        blow(Member::ENEMY1), blow(Member::ENEMY2, 9), blow(Member::ENEMY3, 10, 2),
        ResultCmd{Cmd::HP_CUT, {raw(Member::ENEMY1), 0, -50, 830}}, ResultCmd{Cmd::HOLD_SET, curse},
        ResultCmd{Cmd::HOLD_SET, token}}) {
    skill.res_cmd_list.push_back(std::move(command));
  }
  damage->setDamageData(Member::USER1, 1, &skill);
  const auto members = [](Role role) {
    std::vector<int64_t> found;
    for (const ResultCmdGroup& group : AnimationBattleEventCall::getRoleResCmdGrpList(role))
      found.push_back(group.front()->args.at(0));
    return found;
  };
  // A blow too short for its pattern, or of another damage type, is not the role's.
  EXPECT_THAT(members(Role::DAMAGE), testing::ElementsAre(raw(Member::ENEMY1)));
  EXPECT_THAT(members(Role::DUMMY_ATTACK),
              testing::ElementsAre(raw(Member::ENEMY1), raw(Member::ENEMY1)));
  EXPECT_THAT(members(Role::DEBUFF), testing::ElementsAre(raw(Member::ENEMY2)));
  EXPECT_TRUE(members(Role::TRANCE).empty());
  // Shown, the blow is still found.
  damage->Damage(DAMAGE_TYPE::Upper);
  EXPECT_THAT(members(Role::DAMAGE), testing::ElementsAre(raw(Member::ENEMY1)));
  damage->release();
}

// A model without a commander's body shows and hides its attachments by the events of the clips
// that its body plays.
class AttachmentEvents : public UiTest {
 protected:
  AttachmentEvents() {
    model = Template::parse(R"(
      <Object name="model" component="AttachControl ModelAnimation battle::AnimationBattleEventCall">
        <Object name="body">
          <Clip name="strike">
            <Event at="0.1" call="ShowAttach" text="weapon03/lit"/>
            <Event at="0.3" call="ShowAttach" text="weapon05"/>
            <Event at="0.5" call="HideAttach" text="weapon03"/>
          </Clip>
          <Object name="chr_LeftGrip"/>
        </Object>
      </Object>)")
                ->instantiate();
    torch = Template::parse(R"(
      <Object name="torch_weapon03"><Clip name="lit" z="0, 1: 1"/></Object>)")
                ->instantiate();
    receiver = model->getComponent<AnimationBattleEventCall>();
    EXPECT_TRUE(model->getComponent<ModelAnimation>()->Initialize("body"));
    model->findChild("body")
        ->addComponent<AnimationBattleEventCallBridge>()
        ->setAnimationBattleEventCall(receiver);
    EXPECT_TRUE(model->getComponent<AttachControl>()->AddAttach("chr_LeftGrip", torch, false));
    step();
  }

  Ref<SceneObject> model;
  Ref<SceneObject> torch;
  Ref<AnimationBattleEventCall> receiver;
};

TEST_F(AttachmentEvents, TheClipShowsAnimatesAndHidesTheAttachmentOfItsSlot) {
  EXPECT_EQ(torch->parent()->name(), "chr_LeftGrip");
  model->findChild("body")->getComponent<Animation>()->play("strike");
  stepSeconds(0.2f);
  EXPECT_TRUE(torch->activeSelf());
  EXPECT_TRUE(torch->getComponent<Animation>()->isPlaying("lit"));
  stepSeconds(0.4f);
  EXPECT_FALSE(torch->activeSelf());
  EXPECT_FALSE(torch->getComponent<Animation>()->isPlaying());

  EXPECT_EQ(receiver->mySceneObject(), model);
  EXPECT_FALSE(receiver->chr_model());
  EXPECT_FALSE(receiver->ShowAttach(""));
  EXPECT_FALSE(receiver->HideAttach("/weapon03"));
  // Nothing decides on a next attack until something is set to.
  EXPECT_FALSE(receiver->ChangeNextAttack());
  int32_t asked = 0;
  receiver->SetAttackNext([&asked] { return ++asked > 0; });
  EXPECT_TRUE(receiver->ChangeNextAttack());
  EXPECT_EQ(asked, 1);
}

// A commander's clips reach the battle's receiver through the body they play on: the help skill
// lays the weapon by while both hands are lifted, and takes it up again before it ends or when
// the commander waits.
class CommanderEvents : public ArchiveTest {
 protected:
  CommanderEvents() {
    CostumeContainer::Instance()->initialize();
    DefaultPartsContainer::Instance()->initialize();
    AvatarPartsContainer::Instance()->initialize();
    BattleVoiceCsvDataContainer::Instance()->initialize();
    EffectMgr::Instance()->initialize();
    BattleActionMgr::Instance()->initialize();
    // As the game wires it: a model entering a battle gets the receiver of its clips' events.
    ModelHost::enters_battle += &AnimationBattleEventCall::attachTo;
    EXPECT_TRUE(stepUntil([] { return !fileLoader().isLoading(); }));
  }
  ~CommanderEvents() override {
    ModelHost::enters_battle.clear();
    BattleActionMgr::Instance()->release();
  }

  Ptr<CharaModel> model;
};

TEST_F(CommanderEvents, TheHelpSkillLaysTheWeaponByAndTakesItUpAgain) {
  chr::ChrLoader::Instance()->LoadPlayerModelAsync(
      DRAVEL_TYPE::MERCENARY, -1, std::nullopt, true,
      [this](Ptr<CharaModel> loaded) { model = loaded; });
  ASSERT_TRUE(stepUntil([this] { return bool(model); }));
  const Ref<ModelControlBase> control = model->control();
  control->SetBattleEvent(Member::USER1, model->action_tag());
  const Ref<AnimationBattleEventCall> receiver = control->battle_event_call();
  ASSERT_TRUE(receiver);
  EXPECT_EQ(receiver, control->object()->getComponent<AnimationBattleEventCall>());
  EXPECT_EQ(receiver->model_control, control);
  control->playWaitAnimation();
  step();
  const Ref<SceneObject> weapon = model->chr_model()->GetPartsByName("s_050").object;
  ASSERT_TRUE(weapon);
  ASSERT_TRUE(weapon->activeSelf());

  bool ended = false;
  control->playAnimation("mot_2020_support", "", {}, [&ended] { ended = true; });
  stepSeconds(0.7f);
  EXPECT_FALSE(weapon->activeSelf()) << "while the hands are lifted";
  ASSERT_TRUE(stepUntil([&ended] { return ended; }, 3));
  EXPECT_TRUE(weapon->activeSelf());

  // Cut short, the skill leaves the weapon in hand once the commander waits again.
  control->playAnimation("mot_2020_support");
  stepSeconds(0.6f);
  ASSERT_FALSE(weapon->activeSelf());
  control->playWaitAnimation(true);
  stepSeconds(0.5f);
  EXPECT_TRUE(weapon->activeSelf());
}

}  // namespace
