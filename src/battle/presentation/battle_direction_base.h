#pragma once

#include "battle/commands/battle_events.h"
#include "battle/presentation/battle_direction_names.h"
#include "battle/presentation/stager_table.h"
#include "battle/presentation/wait_callbacks.h"
#include "battle/state/member_data.h"
#include "engine/anim/animation.h"
#include "rules/rules_enums.h"
#include "script/scriptor_base.h"
#include "shared/masterdata/skill_table.h"

class Scriptor;
class ScriptorBase;
class ScriptorVariableResultCmd;
struct CardCsvData;
struct SphrCsvData;

namespace ui::battle {
class Enemy;
}  // namespace ui::battle

namespace ui::common {
class TouchScreen;
}

namespace battle {

namespace staging_values {
struct SkillHead;
}

class BattleDirectionExtendBase;
class BattleScriptor;

// Stages a battle: each phase notice and each batch of result commands that the interpreter raises
// becomes presentation scripts, played one action after another, and the notice's or batch's stage
// is done once nothing of it is left to play. One routine plays everything in the order it
// arrives; what arrives meanwhile waits its turn. A missing script never holds the battle.
class BattleDirectionBase : public Component, public BattleDirectionNames {
  // The field presentations' shared staging works on the queue and the scripts as they do.
  friend class FieldActions;

 public:
  // Where the presentation stands. The HUD and the mode's policy read it.
  NAMED_ENUM(STEP, int32_t, NONE, BATTLESTART, BATTLESTART_END, BATTLEEND, TURN_PHASE_START,
             TURN_PHASE, TURN_PHASE_END, CHARGE, USER_PHASE_START, USER_PHASE_INPUTSTART,
             USER_PHASE_INPUT, USER_PHASE_INPUTEND, USER_PHASE_ATTACK, USER_PHASE_END,
             CHALICE_SPHR_EXEC_USER_PHASE_START, CHALICE_SPHR_EXEC_USER_PHASE,
             CHALICE_SPHR_EXEC_USER_PHASE_END, ENEMY_PHASE_START, ENEMY_PHASE_ATTACK,
             ENEMY_PHASE_END, CHALICE_SPHR_EXEC_ENEMY_PHASE_START, CHALICE_SPHR_EXEC_ENEMY_PHASE,
             CHALICE_SPHR_EXEC_ENEMY_PHASE_END, CONTINUE_PHASE, CONTINUE_PHASE_END, DISCONNECT,
             COMEBACK_FAILED, COMEBACK_WAIT, COMEBACK_READY, COMEBACK_EXEC);

  // Who a skill hit, counted per result command and role, for its messages and hit effects.
  struct SkillDirection {
    struct Target {
      BATTLE5_RESULT_CMD res_cmd = BATTLE5_RESULT_CMD::ERR;
      int32_t role_idx = -1;
      int32_t cnt = -1;
      std::array<int32_t, 12> member_cnt{};
    };

    void clear();
    void initialize(BATTLE5_MEMBER_TYPE member, BATTLE5_MEMBER_TYPE tgt_member, int32_t skill_id,
                    int32_t role_id, SKILL_TARGET skill_tgt, bool passive, bool burst,
                    bool card_buff);
    void addTarget(BATTLE5_RESULT_CMD res_cmd, int32_t role_idx, BATTLE5_MEMBER_TYPE member);
    bool isValid() const { return skill_csvdata && role_csvdata; }
    const Target* getTarget(BATTLE5_RESULT_CMD res_cmd, int32_t role_idx) const;
    bool isAllTarget(int32_t role_idx) const;
    bool judgeDispMsg(BATTLE5_RESULT_CMD res_cmd, int32_t role_idx) const;
    bool judgePlayHitFx() const;
    // The role entry at that index, or none.
    const SkillRoleCsvData::ROLE* role(int32_t role_idx) const;

    BATTLE5_MEMBER_TYPE member_type = BATTLE5_MEMBER_TYPE::NONE;
    BATTLE5_MEMBER_TYPE tgt_member_type = BATTLE5_MEMBER_TYPE::NONE;
    Ptr<const SkillCsvData> skill_csvdata;
    Ptr<const SkillRoleCsvData> role_csvdata;
    SKILL_TARGET tgt = SKILL_TARGET::SELF;
    std::vector<Target> target_list;
    bool is_passive = false;
    bool is_burst = false;
    bool is_card_buff = false;
    bool is_play_hit_fx = false;
    // Whose damage has been voiced in this skill, by member type - 1: each member cries out once.
    // One flag per member of the battle's mode, sized as the presentation is set up for it.
    std::vector<bool> is_play_damage_voices;
  };

  static constexpr std::string_view DIRECT_CMN_HEAD_PATH = "script/battle/";

  ~BattleDirectionBase() override;

  virtual bool initialize(BATTLE5_MODE battle_mode);
  virtual void release();
  // Once a frame: held ends whose wait is over, then the mode's policy.
  virtual void update();

  // What the interpreter raises. Each hold is done once its staging is over.
  void notify(DIRECTION_NOTICE notice, Stage::Hold hold);
  // A batch joins what waits to be staged; its end starts the staging when nothing plays.
  void notifyResultCmd(const ResultCmdGroup& res_cmd_grp, Stage::Hold hold);
  void notifyResultCmdEnd();
  // Staged at once, beside whatever plays; nothing waits for it.
  void notifyResultCmdImmediate(const ResultCmdGroup& res_cmd_grp);
  // The hits that a model action lands, whole, as the damage staging hands them over. Their end
  // shows them at once and ends the action as a batch's end does; the damage staging is told once
  // no script shows anything more.
  void notifyBtlActResultCmd(const ResultCmdGroup& res_cmd_grp);
  void notifyBtlActResultCmdEnd();

  // A wait on the server's reply: ends that come meanwhile are held until it is over.
  void BeginWaitEndCallback() { waitCallbacks->BeginWait(); }
  void EndWaitEndCallback() { waitCallbacks->EndWait(); }
  // Holds the end of the script's action while a wait is open, or while ends released by one have
  // yet to run; the callback is then given the script. False for no script, or when nothing waits.
  bool AddCallbackIfWait(const Ptr<ScriptorBase>& scriptor, ScriptorBase::EndFunc callback);
  // Runs the held ends whose wait is over.
  void ExecuteWaitCallback();
  // The battle state was changed by hand: the hand, the enemies and the commanders show it anew.
  virtual void notifyBtlDebugCmd();

  // The continue window opens, also again after a refused continue; a mode that offers none
  // declines at once.
  virtual void notifyContinue();
  STEP step() const { return m_step; }
  // The presentation moves its step as it stages; a test may stand it anywhere.
  void setStep(STEP step) { m_step = step; }
  bool isDirect() const { return !m_direct_list.empty(); }
  // The presentation scripts that the present action waits for.
  const std::vector<Ptr<ScriptorBase>>& direct_list() const { return m_direct_list; }
  // The music that the battle is fought to.
  int32_t bgm_id() const { return m_bgm_id; }
  // Nothing is being staged, and nothing waits to be.
  bool isIdle() const { return !m_is_playing && m_inbox.empty() && m_direct_list.empty(); }
  bool isExistResCmd(BATTLE5_RESULT_CMD cmd) const;
  // Stages what is queued, as far as the first group that a script holds up; false when nothing
  // is queued.
  bool popActionDirect();
  // The postponed actions up to the next skill join the queue and are staged; false when none
  // are postponed.
  bool popPostponeActionDirect();
  const std::vector<std::string>& head_path_list() const { return m_head_path_list; }
  // Puts a script folder in front of the others: the presentation its own, then the mode's
  // policy its own.
  void insertHeadPath(std::string path);
  const SkillDirection& _skilldirection() const { return m_skilldirection; }
  // Whose damage the skill being staged has voiced; a panel marks the member that it voices.
  auto& damage_voices() { return m_skilldirection.is_play_damage_voices; }
  const Ptr<BattleDirectionExtendBase>& extend_direction() const { return m_extend_direction; }
  // The camera that shows the battle's models; a flat battle has none.
  virtual Ref<SceneObject> getCameraObj() const { return {}; }
  // What battle scripts wait on: the enemies have entered, and charged.
  virtual bool isEntrySetup() const { return _entry_setup; }
  virtual bool isEntryEnd() const { return _entry_end; }
  bool isChargeSetup() const { return _charge_setup; }
  bool isChargeEnd() const { return _charge_end; }
  virtual Ref<Camera> getCamera() const { return {}; }
  // Whether the battle is staged flat, on the battle screen alone; the scripts read it as "is_2d".
  virtual bool is2D() const { return true; }

  // A tap on the catcher skips what is being staged, where the presentation can skip it.
  void showSkipDirect();
  // The player's answers to the continue and retire windows, for the mode's policy.
  void onExecContinue();
  void onCancelContinue();
  void onExecRetire();
  // The skill type that the scripts are given for a command's: the rules' numbering is theirs.
  static int32_t SkillTypeConv(int32_t value) { return value; }
  const Ref<ui::common::TouchScreen>& touch_screen() const { return m_touch_screen; }
  virtual void skipDirect() {}
  virtual void forceExitDirect() {}
  virtual bool isAction() const { return false; }

  // Sets `scriptor` to a script of this name from the first of the script folders that has it, and
  // answers whether one is loading or loaded; `func` hears when that loading ends, and whether it
  // found the script. A load that fails at once is told by the false answer alone. The script is
  // the presentation's to start.
  bool loadScriptor(Ptr<BattleScriptor>& scriptor, std::string_view file_name,
                    ScriptorBase::LoadEndFunc func = {});
  // Sets `scriptor` to a script of that name that does nothing and ends at its first step.
  static void createDummyScriptor(Ptr<BattleScriptor>& scriptor, std::string_view script_name);
  // Sets `scriptor` to a skill's script, and answers whether one is loading or loaded; when it has
  // no name, or fails to load, the group's effects are shown at once without it.
  bool loadSkillScriptor(Ptr<BattleScriptor>& scriptor, std::string_view file_name,
                         const ResultCmdGroup& res_cmd_grp);
  // A burst state's presentation. Without it, or once it turns out to be missing, the gauges still
  // show the states that they entered, every one of the merged group.
  Ptr<BattleScriptor> loadBurstScriptor(std::string_view file_name, const ResultCmdGroup& group);
  // Starts the script, and the action waits for its end.
  void startDirect(const Ptr<ScriptorBase>& scriptor);
  // The group's parts as "resultcmd0", "resultcmd1" ... of the script.
  static void setResultCmdValue(ScriptorBase& scriptor, const ResultCmdGroup& res_cmd_grp);
  // Shows a group's effects on the HUD; with a script, on its behalf.
  void execResultCmdChild(ScriptorBase* scriptor, const ResultCmdGroup& res_cmd_grp);
  // Every child of a run of them that no head leads (burst changes gathered into one), applied
  // without a presentation.
  void execEachResultCmdChild(const ResultCmdGroup& group);
  void execResultCmdChild(ScriptorBase* scriptor, const ResultCmd& res_cmd,
                          const std::vector<ResultCmd>& res_cmd_child_list);
  // The value updates that one effect caused, shown in order; `scriptor`, the script that staged
  // the effect or none, plays no part in them.
  void execResultCmdGrandson(ScriptorBase* scriptor, const ResultCmd* res_cmd_parent,
                             const ResultCmd& res_cmd);
  void execResultCmdGrandson(ScriptorBase* scriptor, const ResultCmd* res_cmd_parent,
                             const std::vector<ResultCmd>& res_cmd_list);
  // The values that the script's "resultcmd0" changed, with that command as their parent; nothing
  // when the script has no such command.
  void notifySignalExecResultCmdGrandson(ScriptorBase& scriptor);

  // Names that a script shows.
  // The words of a battle message: parameters, attributes, skill kinds and costs by their flag
  // bits, and the kinds of buffs and debuffs; and the values of the scripts that show them.
  static std::string getParamMsg(int32_t flags);
  static std::string getAttrMsg(int32_t flags);
  static std::string getSkillKindMsg(int32_t flags);
  static std::string getCostMsg(int32_t flags);
  static std::string getSkillRoleKindBuffMsg(const std::vector<SKILL_ROLE_KIND_BUFF>& buffs);
  static std::string getSkillRoleKindDebuffMsg(const std::vector<SKILL_ROLE_KIND_DEBUFF>& debuffs);
  static void setBuffMsgValue(ScriptorBase& scriptor, BATTLE_BUFF battle_buff,
                              BATTLE_BUFF_KIND buff_kind, int32_t param_flags, int32_t attr_flags,
                              const std::vector<int32_t>& buff_params);
  static void setBuffReleaseMsgValue(ScriptorBase& scriptor,
                                     const std::vector<SKILL_ROLE_KIND_BUFF>& buffs,
                                     const std::vector<SKILL_ROLE_KIND_DEBUFF>& debuffs);
  static void setBuffValueUpMsgValue(ScriptorBase& scriptor, int32_t buff_flags,
                                     int32_t debuff_flags, const std::vector<int32_t>& buff_params);
  static void setHoldReleaseMsgValue(ScriptorBase& scriptor, BATTLE5_CARD_TYPE card_type,
                                     int32_t attr_flags);
  // An added card's extra turns: its kind, attribute and value as the message reads them.
  static void setAppendCardMsgValue(ScriptorBase& scriptor,
                                    BATTLE_APPEND_CARD_TYPE append_card_type, ATTR attr,
                                    int32_t value);
  // A member's first play or plan since its last reset shows on a new row: its hand moves to the
  // shown state, and true tells that the row is to be emptied first.
  static bool showsNewRow(BATTLE5_MEMBER_TYPE member);
  // The member's name, for a member of either side; empty for any other.
  virtual std::string getTargetName(BATTLE5_MEMBER_TYPE member_type) const;
  // What a message names as a skill's target, or a role's; empty where nothing applies.
  virtual std::string getSkillTargetName(SKILL_TARGET target,
                                         BATTLE5_MEMBER_TYPE target_member) const;
  virtual std::string getSkillTargetName(SKILL_TARGET target, SKILL_ROLE_TARGET role_target,
                                         BATTLE5_MEMBER_TYPE member_type,
                                         BATTLE5_MEMBER_TYPE target_member) const;

  // The reconnection of an online battle: each moves the step, then tells the mode's policy.
  virtual void notifyDisconnect();
  virtual void notifyComebackResult();
  virtual void notifyComebackFailed();
  virtual void notifyReadyToComeback();
  // The catch-up begins: the "comeback" script slides the battle screen in, and nothing waits
  // for it.
  virtual void notifyRoomComeback();
  // Just before a comeback is carried out: the battle starts again on the screen.
  virtual void notifyPreExecComeback();
  virtual void notifyOpenSynchroWait();
  virtual void notifyCloseSynchroWait();
  virtual void notifyOpenComeback();
  virtual void notifyCloseComeback();
  // The enemies' attack begins, as the enemy phase's presentation ends.
  virtual void notifyEnemyAttack();
  // A gimmick's phases and a race's message are the mode's policy's to stage; a race stages them
  // itself.
  virtual void notifyGimmickPreview();
  virtual void notifyGimmickFix();
  virtual void notifyGimmickPhase();
  virtual void notifyGimmickPhaseEnd();
  virtual void notifyRaceMessage();
  // The input's time limit has come from the room, the commander-choice countdown starts, and the
  // user attack's end has been sent; the mode's policy shows them.
  virtual void notifyLimitTime();
  virtual void notifySelectDravelTimerStart();
  virtual void notifySelectDravelTimerEnd();

  // Once, when the battle's end has been shown: the battle ends, and the mode's policy decides
  // what follows. An online battle's flow calls it again for a game that ended meanwhile.
  virtual void cbBattleEndDirectEnd();
  // The script between two battles has ended: the next battle comes.
  virtual void cbNextBattleDirectEnd(ScriptorBase& scriptor);

  // Battle phases, which the interpreter's notices call and the scripts' signals reach.
  virtual void input();
  // The player's choice is made, or the computer has chosen. It is staged after what the
  // interpreter has already asked for; its script holds the staging back until it has played.
  virtual void notifyInputEnd();
  // One commander has finished choosing: the next one who has not takes the hand, or else the
  // hand comes back for this one.
  virtual void notifyDravelSelectEnd();
  // The hand's chosen cards play their presentation, or drop back when not decided.
  void notifyCardPlayDirection();
  // The hand was raised or lowered: the hand and the enemies' marks follow it, then the mode flow.
  void notifyUpDownHandSlotSet();
  // What the battle screen tells of the player's plays and settings, for the mode's policy.
  void notifyCardPlay();
  void notifyCardPlayAuto();
  void notifyCardPlayPlan();
  void notifyOperateModeChange();
  void notifyPlayerChange();
  void notifyBurstSkillExec();

 protected:
  // Stages groups from the front of the list until one starts a script that the action must wait
  // for, or the list is empty. Each call takes at least one group.
  virtual void execActionDirect(std::deque<ResultCmdGroup>& list) = 0;
  // The start of the battle proper, once its set-up has been shown.
  virtual void notifyBattleStartEnd();
  // The step of the start's end, and the mode's policy hears of it.
  virtual void battleStartEnd();
  virtual void battleStart();
  // A turn begins: the step and the HUD move to it, and its script plays.
  virtual void notifyTurnPhase();
  virtual void turnphase();
  // The enemy's charge has ended, or had no script: its script, when it had one, is no longer
  // awaited. What it starts here holds the action's end check (`isEndCheckHeld`) until it is over.
  virtual void cbChargeDirectEnd(ScriptorBase* scriptor);
  // Something besides the scripts that the action's end check waits for before it runs.
  virtual bool isEndCheckHeld() const { return false; }
  // The action's end check found nothing more to show: on the field the damage staging hears
  // that the HUD has shown the hit, and takes its next.
  virtual void notifyHudShown() {}
  // The end of a whole action: the step moves on and the policy is told; false when the charge
  // follows, true when the end can be reported.
  virtual bool _cbActionDirectEnd();
  // The step that follows the one that an action ended in.
  void advanceActionStep();
  // The enemy's charge is shown; its end ends the action that brought it. A flat enemy has
  // charged at once.
  virtual void notifyChargeDirection();
  // The "charge" script, whose end, or absence, ends the charge.
  void runChargeScript();
  // Something to stage once the step has moved on after an action, before its end is told.
  virtual Routine stageStepEnd();
  // The turn is over: the battle's parameters, the panels, the enemies and the sphere controls.
  virtual void turnEnd();
  // What comes before the battle's end is shown.
  virtual Routine stageBattleEnd();
  // The battle's end is told: what comes before it, the end itself, and then what the battle no
  // longer needs is let go of.
  virtual Routine notifyBattleEnd();
  // The battle's end: the step, the rewards, the windows that go and the mode's end.
  void battleEnd();
  // The start's scripts have ended: the mode's event, then the mode brings its parts in.
  virtual Routine cbBattleStartDirectEnd();
  // Until no script runs and no model action.
  Routine scriptsEnded();
  // The mode's event, when its policy has one now: at the battle's start, its end, or between
  // actions.
  Ptr<ScriptorBase> loadNPCEventScriptor();
  static bool isOver(const ScriptorBase& scriptor);

  void forget(const ScriptorBase& scriptor);
  // A script whose every candidate file is missing is reported, and no longer awaited.
  void forgetMissingScript(ScriptorBase& script, bool is_loaded);
  bool isSuspendedBy(const Ptr<ScriptorBase>& scriptor) const;

  // The signals that the staging scripts raise.
  void notifySignalGetResultCmdTarget(ScriptorBase& scriptor);
  virtual void notifySignalExecResultCmd(ScriptorBase& scriptor);
  // The result command that a script's hit names, with its index among the script's values, and
  // the command's number; none when the script names none that it holds.
  static Ptr<ScriptorVariableResultCmd> findExecResultCmd(ScriptorBase& scriptor,
                                                          BATTLE5_RESULT_CMD& target,
                                                          int32_t& val_idx);
  // What a hit that names nothing tells its script.
  static void failExecResultCmd(ScriptorBase& scriptor);
  void notifySignalCostHeal(ScriptorBase& scriptor);
  void notifySignalCostAdd(ScriptorBase& scriptor);
  void notifySignalEnemyEntry(ScriptorBase& scriptor);
  // The enemies' entry at a start that brings them in quickly; as a plain entry here.
  virtual void notifySignalFastEnemyEntry(ScriptorBase& scriptor);
  void notifySignalEnemyCharge(ScriptorBase& scriptor);
  // The enemies' panels and their gauges come in with the turn.
  virtual void notifySignalShowEnemyUI(ScriptorBase& scriptor);
  // Shows an enemy and its gauge, and gives the gauge's stopped animation to play its entry.
  static Ref<Animation> showEnemyWithHp(ui::battle::Enemy& enemy);
  void notifySignalDraw(ScriptorBase& scriptor);
  void notifySignalInUI(ScriptorBase&) { inoutUI(true); }
  void notifySignalOutUI(ScriptorBase&) { inoutUI(false); }
  void notifySignalInput(ScriptorBase&) { input(); }
  void notifySignalShowHandSet(ScriptorBase&) { showHandSet(true); }
  void notifySignalHideHandSet(ScriptorBase&) { showHandSet(false); }
  static void showHandSet(bool is_show);
  void notifySignalApplyBuff(ScriptorBase& scriptor);
  // The commander panels show their held cards as they stand.
  static void notifySignalUpdateHoldUI(ScriptorBase& scriptor);
  // The hand comes down from the buddies, so that what happens to the cards is seen.
  static void notifySignalBuddyUIClose(ScriptorBase& scriptor);
  // A summons' panel shows, or goes, as its script says: the member of its "member_type".
  static void notifyShowSummonsPanel(ScriptorBase& scriptor);
  static void notifyRemoveSummonsPanel(ScriptorBase& scriptor);
  // A fallen summons of an alchemist's party falls on its panel, which then goes.
  void stageSummonsDown(BATTLE5_MEMBER_TYPE member);
  void notifySignalBurstCutin(ScriptorBase& scriptor);
  void notifySignalBurstChangeModel(ScriptorBase& scriptor);
  // The buddies of a commander's deck, which its burst cut-in shows: the leader and four more.
  static void setBurstDeckValues(ScriptorBase& scriptor, const MemberData::Dravel& dravel);

  void inoutUI(bool is_in);
  // The chat, speed and auto buttons.
  void fastInOutUI(bool is_in);
  // Shows or hides the battle screen's parts.
  void showUI(bool is_show);
  // What an event between actions is told before it plays: whether the battle is flat, and where
  // each enemy's mark stands on the screen.
  void setNPCEventValues(ScriptorBase& scriptor) const;
  // Finds the n-th command of that kind (and role) among the script's "resultcmd" values.
  static Ptr<ScriptorVariableResultCmd> getScriptorVaribleResultCmd(
      int32_t& val_idx, ScriptorBase& scriptor, BATTLE5_RESULT_CMD target_resultcmd,
      int32_t target_idx, int32_t target_role_idx);
  // Shows a buff on its member's panel, then the values that it changed; `scriptor`, the script
  // that staged it or none, plays no part in it.
  void applyBuff(ScriptorBase* scriptor, const ResultCmd& res_cmd,
                 const std::vector<ResultCmd>& res_cmd_child_list);
  void applyBuffBy(const Ptr<ScriptorBase>& script, const ResultCmd& res_cmd,
                   const std::vector<ResultCmd>& children);
  // A model's damage voice plays once per member in a skill: the first that plays uses it up.
  bool withholdsDamageVoice(BATTLE5_MEMBER_TYPE member) const;
  void damageVoiced(BATTLE5_MEMBER_TYPE member);
  // A script that a panel staged for a child command: it gets the command, the skill's owner and
  // its hit effect, and the action waits for it.
  void registerChildScript(const Ptr<ScriptorBase>& script, const ResultCmd& res_cmd,
                           const std::vector<ResultCmd>& children, bool is_top_down_msg,
                           bool is_owner);
  // The skill's owner and role, as the scripts of its children read them.
  void setSkillOwnerValues(ScriptorBase& script) const;

  // A child of a skill's group being staged: the script that stages the skill, when there is one,
  // and the command with its grandchildren, which the scripts that it starts are given.
  struct ChildStaging {
    ScriptorBase* scriptor = nullptr;
    const ResultCmd& command;
    const std::vector<ResultCmd>& children;
  };
  // The break of an enemy: the card drop that it shows, and its scripts.
  void stageBreak(const ChildStaging& staging, BATTLE5_MEMBER_TYPE member);
  // What follows a child's staging: the values that its grandchildren change are shown, or else
  // its staging has seen to them, or has nothing to show.
  enum class ChildEnd { SHOW_VALUES, DONE };
  // A value that a command changes, and the child command that changed it, if any.
  struct ValueStaging {
    const ResultCmd* parent = nullptr;
    const ResultCmd& command;
  };
  // The stagers of the children of skills, and of the values that change, one for each kind. Each
  // is virtual: a presentation that stages a kind differently overrides that kind's stager.
  using ChildStagers = StagerTable<BattleDirectionBase, ChildStaging, ChildEnd>;
  using ValueStagers = StagerTable<BattleDirectionBase, const ValueStaging, void>;
  static const ChildStagers& childStagers();
  static const ValueStagers& valueStagers();

  // What the message of a skill's effect on a member shows, once the member is counted as reached
  // by the role: whether it is shown, whom it names, and whether a burst skill caused it.
  struct Reach {
    bool shown = false;
    bool burst = false;
    std::string target_name;
  };
  Reach reach(const ChildStaging& staging, BATTLE5_MEMBER_TYPE member, int32_t role_idx);
  // The hit effects of the skill are played as its script last said.
  void markHitFx();
  // A script that a panel staged for the child: the skill's owner and hit effect go with it.
  void registerOwned(const Ptr<ScriptorBase>& script, const ChildStaging& staging, bool is_msg);

  virtual ChildEnd stageDamage(const cmd::DMG& dmg, ChildStaging& staging);
  virtual ChildEnd stageHeal(const cmd::HEAL& heal, ChildStaging& staging);
  virtual ChildEnd stageHpCut(const cmd::HP_CUT& cut, ChildStaging& staging);
  virtual ChildEnd stageRevive(const cmd::SKILL_REVIVE& revive, ChildStaging& staging);
  virtual ChildEnd stageBuff(const cmd::BUFF& buff, ChildStaging& staging);
  virtual ChildEnd stageDebuffFailed(const cmd::DEBUFF_FAILED& failed, ChildStaging& staging);
  virtual ChildEnd stageBuffRelease(const cmd::BUFF_RELEASE& release, ChildStaging& staging);
  virtual ChildEnd stageBuffReleaseFailed(const cmd::BUFF_RELEASE_FAILED& failed,
                                          ChildStaging& staging);
  virtual ChildEnd stagePassiveBuff(const cmd::PASSIVE_BUFF& buff, ChildStaging& staging);
  virtual ChildEnd stageResumedBuff(const cmd::RESUME_BUFF& buff, ChildStaging& staging);
  virtual ChildEnd stageBuffValueUp(const cmd::BUFF_VALUE_UP& up, ChildStaging& staging);
  virtual ChildEnd stageBuffValueUpFailed(const cmd::BUFF_VALUE_UP_FAILED& failed,
                                          ChildStaging& staging);
  virtual ChildEnd stageCardBuff(const cmd::CARD_BUFF& buff, ChildStaging& staging);
  virtual ChildEnd stagePartsBreak(const cmd::PARTS_BREAK& broken, ChildStaging& staging);
  virtual ChildEnd stageEnemyBreak(const cmd::ENEMY_BREAK& broken, ChildStaging& staging);
  virtual ChildEnd stageTranceState(const cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE& change,
                                    ChildStaging& staging);
  virtual ChildEnd stageOverHeat(const cmd::OVER_HEAT_TURN_ADD& added, ChildStaging& staging);
  virtual ChildEnd stageOverHeatFailed(const cmd::OVER_HEAT_TURN_ADD_FAILED& failed,
                                       ChildStaging& staging);
  virtual ChildEnd stageTranceGain(const cmd::TRANCE_GAUGE_ADD& added, ChildStaging& staging);
  virtual ChildEnd stageResumedEnemy(const cmd::RESUME_ENEMY& resumed, ChildStaging& staging);
  virtual ChildEnd stageGameOver(const cmd::GAME_OVER& over, ChildStaging& staging);
  virtual ChildEnd stageResumedGameOver(const cmd::RESUME_GAME_OVER& over, ChildStaging& staging);
  virtual ChildEnd stageBurstGauge(const cmd::BURST_GAUGE_VALUE& gauge, ChildStaging& staging);
  virtual ChildEnd stageBurstRecharge(const cmd::BURST_SKILL_RECHARGE_ADD& added,
                                      ChildStaging& staging);
  virtual ChildEnd stageBurstStateChange(const cmd::USER_BURST_GAUGE_STATE_CHANGE& change,
                                         ChildStaging& staging);
  virtual ChildEnd stageBurstState(const cmd::USER_BURST_GAUGE_STATE& state, ChildStaging& staging);
  virtual ChildEnd stageAppendCardTurns(const cmd::APPEND_CARD_TURN_ADD& added,
                                        ChildStaging& staging);
  virtual ChildEnd stageCardCostUp(const cmd::CARD_NEED_COST_UP& up, ChildStaging& staging);
  virtual ChildEnd stageHoldSet(const cmd::HOLD_SET& hold, ChildStaging& staging);
  virtual ChildEnd stageHoldRelease(const cmd::HOLD_RELEASE& release, ChildStaging& staging);
  virtual ChildEnd stageResumedHold(const cmd::RESUME_HOLD& hold, ChildStaging& staging);
  virtual ChildEnd stageDiscard(const cmd::HAND_DISCARD& discard, ChildStaging& staging);
  virtual ChildEnd stagePlayReset(const cmd::CARD_PLAY_RESET& reset, ChildStaging& staging);
  virtual ChildEnd stageResumedToken(const cmd::RESUME_TOKEN_CARD& token, ChildStaging& staging);
  virtual ChildEnd stageTokenJoin(const cmd::TOKEN_SET& token, ChildStaging& staging);

  virtual void showHp(const cmd::HP& hp, const ValueStaging& staging);
  virtual void showBaseParams(const cmd::BASE_PARAM& base, const ValueStaging& staging);
  virtual void showBattleParams(const cmd::BATTLE_PARAM& param, const ValueStaging& staging);
  virtual void showBuffLost(const cmd::BUFF_LOST& lost, const ValueStaging& staging);
  virtual void showBuffCount(const cmd::BUFF_EFFECT_COUNT& count, const ValueStaging& staging);
  virtual void showHoldLost(const cmd::HOLD_LOST& lost, const ValueStaging& staging);
  virtual void showCardUpdate(const cmd::CARD_UPDATE& update, const ValueStaging& staging);
  virtual void showSphereUpdate(const cmd::SPHR_UPDATE& update, const ValueStaging& staging);
  virtual void showCardState(const cmd::CARD_STATE& state, const ValueStaging& staging);
  virtual void showRewrite(const cmd::REWRITE& rewrite, const ValueStaging& staging);
  virtual void showCardPower(const cmd::CARD_UPDATE2& update, const ValueStaging& staging);
  virtual void showSpherePower(const cmd::SPHR_UPDATE2& update, const ValueStaging& staging);
  virtual void showBurstGauge(const cmd::USER_BURST_GAUGE_REACTION& reaction,
                              const ValueStaging& staging);
  virtual void showTranceGauge(const cmd::ENEMY_TRANCE_GAUGE_REACTION& reaction,
                               const ValueStaging& staging);
  virtual void showOverHeat(const cmd::ENEMY_OVER_HEAT_REMAINDER& remainder,
                            const ValueStaging& staging);
  virtual void showTranceState(const cmd::ENEMY_TRANCE_GAUGE_STATE& state,
                               const ValueStaging& staging);
  virtual void showEnemyDebuff(const cmd::ENEMY_DEBUFF& debuff, const ValueStaging& staging);
  virtual void showAttrDefence(const cmd::BUFF_ATTR_DEF_FIXED& fixed, const ValueStaging& staging);
  // A battle message that a script raises goes to the message strip.
  void notifySignalDispTopdownMessage(ScriptorBase& scriptor);

  // The staging of the card plays and passes of the commanders. Each step that starts a script
  // for the action to wait for gives it in `scriptor`, which it leaves alone otherwise.
  virtual void popActionDirectCardPlay(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
                                       BATTLE5_SPHR_SLOT sphr_slot, int32_t handslotstate_flags,
                                       int32_t state_flags, Ptr<ScriptorBase>& scriptor);
  // A play on its commander's panel, or on the opposing commander's; `is_wait` is handed to the
  // panel. The input's last play is started as the action, and its script comes back; none for
  // an earlier play.
  Ptr<ScriptorBase> playCardOnPanel(BATTLE5_MEMBER_TYPE member, BATTLE5_CARD_TYPE card,
                                    BATTLE5_SPHR_SLOT sphr_slot, int32_t handslotstate_flags,
                                    int32_t state_flags, bool is_wait);
  // The turn's first play of the player's own commander that the recorded log made, which is not
  // shown; its panel and hand are told that nothing was played.
  bool isRecordedFirstPlay(BATTLE5_MEMBER_TYPE member);
  virtual void popActionDirectCardPlayPlan(BATTLE5_MEMBER_TYPE member_type,
                                           BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                                           int32_t handslotstate_flags, int32_t state_flags);
  virtual void popActionDirectCardPass(BATTLE5_MEMBER_TYPE member_type,
                                       Ptr<ScriptorBase>& scriptor);
  // The hand goes back to its plan; nothing is staged, so `scriptor` stays as it came.
  virtual void popActionDirectCardPlayReset(BATTLE5_MEMBER_TYPE member_type,
                                            Ptr<ScriptorBase>& scriptor);
  // The operated commander's input is staged: its hand plays what was chosen.
  static void playChosenCards();
  // How the input's end script plays: holding the staging back until it ends, or beside it.
  enum class InputEndScript { HOLDS, BESIDE };
  // Queues the input's end in turn with what is being staged.
  void deliverInputEnd(InputEndScript script);
  // The player's draw: its script, given in `scriptor`, holds the rest of the list back.
  void popActionDirectCardDeck(BATTLE5_MEMBER_TYPE member_type, int32_t shuffle,
                               Ptr<ScriptorBase>& scriptor, bool& is_suspend);
  // The continue window closes, and the commander's panel stages its return.
  virtual void popActionDirectContinue(BATTLE5_MEMBER_TYPE member_type, Ptr<ScriptorBase>& scriptor,
                                       bool& is_suspend);
  // The sphere reserve window marks a reservation, and learns that a reserved sphere has played.
  virtual void popActionChaliceSphrReserve(BATTLE5_MEMBER_TYPE member_type, BATTLE5_SPHR_SLOT slot);
  virtual void popActionChaliceSphrSkill(BATTLE5_MEMBER_TYPE member_type);

  // One group being staged, and the rest of the list it came from.
  struct Staging {
    ResultCmdGroup group;
    std::deque<ResultCmdGroup>& list;
    bool is_suspend = false;
    // The script that the group's step started for the action to wait for; none when it started
    // nothing.
    Ptr<ScriptorBase> scriptor;
  };
  // What each kind of command stages in a presentation; a kind that it lacks stages nothing.
  template <class T>
  using ActionTable = std::unordered_map<BATTLE5_RESULT_CMD, void (T::*)(Staging&)>;
  template <class T>
  static void addActions(ActionTable<T>& table, std::initializer_list<BATTLE5_RESULT_CMD> kinds,
                         std::type_identity_t<void (T::*)(Staging&)> handler) {
    for (const BATTLE5_RESULT_CMD kind : kinds) table.emplace(kind, handler);
  }
  // The kinds that every presentation stages alike.
  template <class T>
  static ActionTable<T> commonActions();
  // Stages groups through the table, as `execActionDirect` does.
  template <class T>
  void stageThrough(const ActionTable<T>& table, std::deque<ResultCmdGroup>& list);

  // Starts the script, and the rest of the list waits for it.
  void run(Staging& staging, const Ptr<BattleScriptor>& scriptor);
  void stageTurn(Staging& staging);
  void stageValue(Staging& staging);
  void stageMessageWait(Staging& staging);
  void stageCost(Staging& staging);
  void stageCardDeck(Staging& staging);
  void stageCardPlay(Staging& staging);
  void stageCardPlayPlan(Staging& staging);
  void stageCardPass(Staging& staging);
  void stageCardPlayReset(Staging& staging);
  void stageHandDiscard(Staging& staging);
  void stageChildren(Staging& staging);
  void stageInitiative(Staging& staging);
  void stageChargeStart(Staging& staging);
  void stageAttackSign(Staging& staging);
  void stageSphrCondition(Staging& staging);
  void stageChaliceReserve(Staging& staging);
  void stageBurstCondition(Staging& staging);
  void stagePlaylog(Staging& staging);
  // A commander's panel stages these: its held cards, a token joining its hand, a continue.
  void stageHoldStore(Staging& staging);
  void stageTokenSet(Staging& staging);
  void stageContinue(Staging& staging);
  // An alchemist's summons, staged by the script of that name: the summons' panel is made ready
  // for it, and the script is told the card that calls it, its words and its voice; it hears
  // `on_action` at its signal "PlayPreRegistAction", when given. Answers the started script; none
  // when the script or the alchemist is missing, the group then shown without it (and, when the
  // alchemist is there, the summons' panel brought in at once).
  Ptr<BattleScriptor> stageSummonsWith(Staging& staging, std::string_view file_name,
                                       ScriptorBase::SignalFunc on_action = {});
  // What the summons' script is told of the card that calls it.
  static void setSummonsCardValues(ScriptorBase& scriptor, const MemberData& alchemist,
                                   const cmd::SUMMONS_EXEC& summons);
  // Runs `then` once the script has ended, or has turned out to be missing.
  void runAtEnd(const Ptr<ScriptorBase>& scriptor, Action then);

  // The card whose skill a card skill plays: a deck card, a token or the help card. Without a
  // row the skill is not staged.
  struct SkillCard {
    Ptr<const CardCsvData> row;
    int32_t card_id = -1;
    bool is_token = false;
    bool is_help = false;
  };
  static SkillCard skillCardOf(BATTLE5_MEMBER_TYPE member, BATTLE5_CARD_TYPE card);
  // The skill of a group's head begins to be staged: it becomes the skill being staged, and a
  // sphere that it plays is spent. Answers what spends a card that it plays, once it has been
  // shown: that spends it once, and a skill of anything else not at all.
  Action beginSkill(const staging_values::SkillHead& head);
  // The sphere whose skill a sphere skill plays: -1 and no row for a member that is no user.
  struct SkillSphere {
    int32_t sphr_id = -1;
    Ptr<const SphrCsvData> row;
  };
  static SkillSphere skillSphereOf(BATTLE5_MEMBER_TYPE member, BATTLE5_SPHR_SLOT slot);
  // What each kind of skill tells its script of what uses it, and where it stands on its
  // commander's panel.
  static void setCardSkillValues(ScriptorBase& scriptor, const cmd::CARD_SKILL& command,
                                 BATTLE5_MEMBER_TYPE member, const SkillCard& card,
                                 const SkillCsvData& skill);
  // What a card skill tells its script of the party about it: a token, the lead buddy and the
  // summons that plays it.
  static void setCardSkillPartyValues(ScriptorBase& scriptor, BATTLE5_MEMBER_TYPE member,
                                      const SkillCard& card);
  static void setSphereSkillValues(ScriptorBase& scriptor, const cmd::SPHR_SKILL& command,
                                   BATTLE5_MEMBER_TYPE member);
  static void setHoldSkillValues(ScriptorBase& scriptor, const cmd::HOLD_SKILL& command,
                                 BATTLE5_MEMBER_TYPE holder);
  // What a burst skill's script is given beyond a skill's values: the panel and the buddies.
  static void setBurstSkillValues(ScriptorBase& scriptor, BATTLE5_MEMBER_TYPE member);
  // A card skill's script: once it has ended, or has turned out to be missing (its group then
  // shown without it), the card's skill is spent.
  void spendAtEnd(const Ptr<BattleScriptor>& scriptor, const ResultCmdGroup& group, Action spend);
  // A buff's effect takes in the postponed effects of the same number that follow it; answers
  // the name of its script.
  std::string gatherBuffEffect(Staging& staging);

  std::vector<std::string> m_head_path_list;
  std::vector<Ptr<ScriptorBase>> m_direct_list;
  std::deque<ResultCmdGroup> m_rescmdgrp_list;
  std::deque<ResultCmdGroup> m_postpone_rescmdgrp_list;
  Ptr<BattleDirectionExtendBase> m_extend_direction;
  STEP m_step = STEP::NONE;
  int32_t m_bgm_id = -1;
  Ref<SceneObject> m_battle_ui;
  bool m_is_solo = true;
  SkillDirection m_skilldirection;
  // The hit effect that a hitting effect takes into the skill being staged. Only a battle between
  // players sets it, from the skill's script at each hit; elsewhere a skill shows it when it has a
  // single kind of effect.
  bool m_is_play_hit_fx = false;
  bool m_is_directskip = false;
  Ref<ui::common::TouchScreen> m_touch_screen;
  std::unique_ptr<WaitCallbacksBase> waitCallbacks = std::make_unique<DisableWaitCallbacks>();

 public:
  // The handshakes of the enemies' entries, deaths and charges with the scripts that wait on them.
  bool _entry_setup = false;
  bool _entry_end = false;
  bool _death_play = false;
  bool _charge_setup = false;
  bool _charge_end = false;

 protected:
  bool m_is_touch_screen_loading = false;

 private:
  struct Delivery {
    std::optional<DIRECTION_NOTICE> notice;  // a phase notice, or else a batch
    ResultCmdGroup group;
    Stage::Hold hold;
    std::optional<InputEndScript> input_end;  // the player's choice, from the battle screen
    bool is_input_start_end = false;          // the input's opening script has ended
    bool is_input_end_over = false;  // the input's end script, played beside the staging, ended

    bool isBatch() const {
      return !notice && !input_end && !is_input_start_end && !is_input_end_over;
    }
  };

  Routine playInbox();
  Routine stage(DIRECTION_NOTICE notice);
  // The end of a player's or the enemies' phase: its script, when there is one.
  void endPhase(STEP step, std::string_view script);
  // The battle's end: what comes before it, the end itself, the mode's event, and its script.
  Routine stageWholeEnd();
  // Hands a gimmick's notice to its operation.
  void notifyGimmick(DIRECTION_NOTICE notice);
  // The text of the battle's end, which its script shows; a race words its own.
  virtual void setBattleEndMsg(ScriptorBase&) {}
  Routine stageBatch(ResultCmdGroup group);
  // Plays what the action left to play, then ends it: the step moves on, the mode's policy is
  // told, and the charge follows the turn phase.
  Routine cbActionDirectEnd();
  // The mode's event that an action's end brings, played to its end.
  Routine playNPCEvent(Ptr<ScriptorBase> npc);
  // Takes the batches at the front of the inbox into this action's queue, and hands back their
  // holds: a reply that came while an end was held is staged before that end.
  std::vector<Stage::Hold> joinArrivedBatches();
  // The mode's event at the battle's end, before the end's own script.
  Routine battleEndEvent();
  Routine battleEndEnded();
  struct RoomLink {
    bool is_connected = false;
    bool is_comeback = false;
  };
  static std::optional<RoomLink> roomLink();
  void releaseForNextBattle();
  std::string_view nextBattleScriptName(NEXTBATTLE_TYPE next) const;
  void setNextBattleValues(ScriptorBase& scriptor, NEXTBATTLE_TYPE next);
  // Runs the script, or a phase that has none ends at once. True when it runs.
  bool runPhaseScript(const Ptr<BattleScriptor>& scriptor);

  virtual void notifyBattleStart();
  static void fillFirstTurn();
  virtual void notifyTurnPhaseEnd();
  virtual void notifyContinueEnd();
  virtual void notifyUserPhase();
  virtual void notifyInputStart();
  // Waits for the input's opening script, then ends the input's start as any action's end does.
  Routine inputStartScriptEnded(Ptr<BattleScriptor> scriptor);
  Routine inputEnded(InputEndScript script);
  // Plays the input's end script beside the staging; its end ends the input, unless an action
  // staged meanwhile has already ended it.
  void playInputEndBeside(const Ptr<BattleScriptor>& scriptor);
  void inputEndScriptOver(ScriptorBase& scriptor);
  void inputEndScriptLoaded(ScriptorBase& scriptor, bool is_loaded);
  virtual void inputStart();
  // The input is over: the step, the hand, the panels, the enemies and the mode's policy.
  virtual void inputEnd();
  virtual void notifyUserAttack();
  virtual void notifyUserPhaseEnd();
  virtual void notifyChaliceSphrExecUserPhase();
  virtual void notifyChaliceSphrExecUserPhaseEnd();
  virtual void notifyEnemyPhase();
  virtual void notifyEnemyPhaseEnd();
  virtual void notifyChaliceSphrExecEnemyPhase();
  virtual void notifyChaliceSphrExecEnemyPhaseEnd();
  // The end's script by how the battle ended; with none, the end is over at once.
  virtual void _battleEnd();
  // The continue offer, when the mode's policy has made its window.
  static void openContinue();
  static void closeContinue();

  void queue(const ResultCmdGroup& group);
  static void procActionDirectValue(ResultCmdGroup& action);
  static const ResultCmd* findBurstTarget(ScriptorBase& scriptor, int32_t& val_idx,
                                          Ptr<MemberData::Dravel>& dravel);
  void onDirectEnd(ScriptorBase& scriptor);
  void stageMissedBreaks(ScriptorBase& ended);
  bool isScriptRunning();
  Routine handOverShown();
  void makeTouchScreen();

  std::deque<Delivery> m_inbox;
  bool m_is_playing = false;
  bool m_is_hand_over_awaited = false;
  // Hits handed over since the end check last told that the HUD had shown them.
  bool m_is_handed_over = false;
  // The end checks of actions under way, which answer the hand-overs of hits.
  int32_t m_end_checks = 0;
  // Action ends told so far, and their number when the input's end script began.
  uint32_t m_action_ends_told = 0;
  uint32_t m_input_end_mark = 0;
  bool m_is_battle_end_called = false;
  bool m_is_end_staging = false;
  COMPONENT(BattleDirectionBase, Component);
};

template <class T>
BattleDirectionBase::ActionTable<T> BattleDirectionBase::commonActions() {
  using Cmd = BATTLE5_RESULT_CMD;
  ActionTable<T> table;
  addActions<T>(table, {Cmd::TURN}, &T::stageTurn);
  addActions<T>(
      table,
      {Cmd::HP, Cmd::BASE_PARAM, Cmd::BATTLE_PARAM, Cmd::CARD_UPDATE, Cmd::CARD_STATE, Cmd::REWRITE,
       Cmd::BUFF_LOST, Cmd::ENEMY_TRANCE_GAUGE_REACTION, Cmd::ENEMY_OVER_HEAT_REMAINDER,
       Cmd::BUFF_EFFECT_COUNT, Cmd::SPHR_UPDATE, Cmd::CARD_UPDATE2, Cmd::SPHR_UPDATE2,
       Cmd::HOLD_LOST, Cmd::ENEMY_TRANCE_GAUGE_STATE, Cmd::USER_BURST_GAUGE_REACTION,
       Cmd::ENEMY_DEBUFF, Cmd::BUFF_ATTR_DEF_FIXED},
      &T::stageValue);
  addActions<T>(table, {Cmd::WAIT_AND_SEE, Cmd::CHARM, Cmd::STAN}, &T::stageMessageWait);
  addActions<T>(table, {Cmd::COST}, &T::stageCost);
  addActions<T>(table, {Cmd::CARD_DECK}, &T::stageCardDeck);
  addActions<T>(table, {Cmd::CARD_PLAY, Cmd::SPHR_PLAY}, &T::stageCardPlay);
  addActions<T>(table, {Cmd::CARD_PASS}, &T::stageCardPass);
  addActions<T>(table, {Cmd::CHARGE_START}, &T::stageChargeStart);
  addActions<T>(table, {Cmd::ENEMY_ATTACK_SIGN}, &T::stageAttackSign);
  addActions<T>(table, {Cmd::ENEMY_INITIATIVE}, &T::stageInitiative);
  addActions<T>(table, {Cmd::CARD_PLAY_RESET}, &T::stageCardPlayReset);
  addActions<T>(table, {Cmd::HAND_DISCARD}, &T::stageHandDiscard);
  addActions<T>(table, {Cmd::CONTINUE}, &T::stageContinue);
  addActions<T>(table, {Cmd::TOKEN_SET}, &T::stageTokenSet);
  addActions<T>(table, {Cmd::HOLD_STORE}, &T::stageHoldStore);
  addActions<T>(table, {Cmd::SPHR_PLAY_CONDITION}, &T::stageSphrCondition);
  addActions<T>(table, {Cmd::CHALICE_SPHR_RESERVE}, &T::stageChaliceReserve);
  addActions<T>(table, {Cmd::BURST_SKILL_PLAY_CONDITION}, &T::stageBurstCondition);
  addActions<T>(table, {Cmd::PLAY_LOG_RECALL_RESULT}, &T::stagePlaylog);
  return table;
}

template <class T>
void BattleDirectionBase::stageThrough(const ActionTable<T>& table,
                                       std::deque<ResultCmdGroup>& list) {
  while (!list.empty()) {
    Staging staging{.group = std::move(list.front()), .list = list};
    list.pop_front();
    const ResultCmd* front = staging.group.front();
    if (!front) continue;
    const auto found = table.find(front->cmd);
    if (found != table.end()) (static_cast<T&>(*this).*found->second)(staging);
    if (staging.is_suspend) return;
  }
}

}  // namespace battle
