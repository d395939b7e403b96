#pragma once

#include "models/motion/model_control_base.h"
#include "rules/result_cmd.h"
#include "shared/singleton/singleton.h"

namespace battle {

NAMED_ENUM(DAMAGE_TYPE, int32_t, Upper, Lower);

// Shows a staged skill's hits in time with the attacker's motion. An action hands over the skill's
// group; each hit event of the motion takes the sub-groups of its role, plays the targets'
// reactions and hands the sub-groups to the presentation, which shows them and reports back.
class BattleDamageMgr : public TSingleton<BattleDamageMgr> {
 public:
  using Cmd = BATTLE5_RESULT_CMD;

  // The skill being staged: sub-groups not yet taken by a role, and those that were.
  struct DamageData {
    BATTLE5_MEMBER_TYPE member_type = BATTLE5_MEMBER_TYPE::NONE;
    int32_t role_id = -1;
    std::optional<std::vector<ResultCmdGroup>> rescmdgrp_list;
    std::vector<ResultCmdGroup> old_rescmdgrp_list;

    void clear();
    bool isValid() const { return rescmdgrp_list.has_value(); }
    bool isEmpty() const { return !rescmdgrp_list || rescmdgrp_list->empty(); }
  };

  // Sub-groups that are shown together.
  struct ExecData {
    NAMED_ENUM(TYPE, int32_t, NONE, DUMMYATTACK, DAMAGE, BREAK, HEAL, BUFF, HPCUT, BUFFRELEASE,
               BUFFEFFECT, TRANCE);
    TYPE type = TYPE::NONE;
    int32_t role_id = -1;
    DAMAGE_TYPE damage_type = DAMAGE_TYPE::Lower;
    bool is_dummy = false;
    std::vector<ResultCmdGroup> rescmdgrp_list;
  };

  bool initialize();
  void release() { delete_(); }

  void clearDamageData();
  void setDamageData(BATTLE5_MEMBER_TYPE member_type, int32_t role_id,
                     const ResultCmdGroup* res_cmd_grp);

  void DummyAttack(DAMAGE_TYPE damage_type);
  void Damage(DAMAGE_TYPE damage_type);
  void Heal(DAMAGE_TYPE damage_type);
  void Buff(DAMAGE_TYPE damage_type);
  void HpCut(DAMAGE_TYPE damage_type);
  void BuffRelease(DAMAGE_TYPE damage_type);
  void BuffEffect(DAMAGE_TYPE damage_type);
  void Trance(DAMAGE_TYPE damage_type);

  void addExecDataTheDummyAttack(DAMAGE_TYPE damage_type);
  void addExecDataTheDamage(DAMAGE_TYPE damage_type);
  void addExecDataTheHeal(DAMAGE_TYPE damage_type);
  void addExecDataTheBuff(DAMAGE_TYPE damage_type);
  void addExecDataTheHpCut(DAMAGE_TYPE damage_type);
  void addExecDataTheBuffRelease(DAMAGE_TYPE damage_type);
  void addExecDataTheBuffEffect(DAMAGE_TYPE damage_type);
  void addExecDataTheTrance(DAMAGE_TYPE damage_type);

  // Shows the front of the queue; the four message kinds strictly one after another.
  void execResultCommand();
  // The presentation has shown what it was handed.
  void notifyUIDirectEnd();

  static DAMAGE_TYPE cnvDamageType(std::string_view name);
  BATTLE5_MEMBER_TYPE getTargetTop() const;
  std::vector<BATTLE5_MEMBER_TYPE> getTargetList() const;
  // The current sub-groups with that head, then the taken ones.
  std::vector<ResultCmdGroup> getResultCmdGroupList(Cmd cmd) const;
  bool isDummy() const { return m_is_dummy; }
  bool isExec() const { return m_is_exec; }
  const DamageData& damage_data() const { return m_damage_data; }
  size_t queued() const { return m_execdata_list.size(); }

  void set_anim_start_callback(ModelControlBase::StartCallback callback) {
    m_anim_start_callback = std::move(callback);
  }
  void set_anim_end_callback(Action callback) { m_anim_end_callback = std::move(callback); }

  // One hit reaction on the member's model; every enemy's on the one enemy model of the field.
  void playAction(BATTLE5_MEMBER_TYPE member_type, const ResultCmd* res_cmd_parent,
                  const ResultCmd& res_cmd, int32_t role_id, DAMAGE_TYPE damage_type,
                  bool is_dummy);

 private:
  struct Heads {
    std::initializer_list<Cmd> single;
    std::initializer_list<Cmd> merged;
  };
  void take(ExecData::TYPE type, const Heads& heads, DAMAGE_TYPE damage_type);

  DamageData m_damage_data;
  std::deque<ExecData> m_execdata_list;
  bool m_is_exec = false;
  bool m_is_disp_sysmsg = false;
  bool m_is_dummy = false;
  bool m_is_play_hit_fx = true;
  ModelControlBase::StartCallback m_anim_start_callback;
  Action m_anim_end_callback;
};

}  // namespace battle
