#pragma once

#include "battle/commands/battle_events.h"
#include "battle/hud/buddies/buddy.h"
#include "battle/hud/buddies/burst_skill.h"
#include "engine/widgets/label.h"
#include "shared/singleton/singleton.h"
#include "ui/dialogs/message_windows.h"
#include "ui/factory/group.h"

namespace ui::battle {

// A slot of the buddy's row: the part it shows, found among its clone's parts by
// `Slot::PARTS_NAME`, and its index in the row.
template <class Part, class Slot>
class PartSlot : public ui::common::GroupClone {
 public:
  bool initialize(int32_t index) {
    release();
    m_index = index;
    if (part()) part()->initialize(Ref<Slot>(static_cast<Slot*>(this)));
    return true;
  }
  void release() {
    if (part()) part()->release();
  }
  void clear() {
    if (part()) part()->clear();
  }
  void update() {
    if (part()) part()->update();
  }
  bool isAnimEnd() const { return !part() || part()->isAnimEnd(); }
  int32_t index() const { return m_index; }

  void onCreate() override {
    GroupClone::onCreate();
    // The last part of that name that holds one.
    for (const auto& each : parts()) {
      if (!each || each->name().find(Slot::PARTS_NAME) == std::string::npos) continue;
      if (const auto found = each->template getComponentInChildren<Part>(Search::All)) {
        part() = found;
      }
    }
  }

 protected:
  // The slot's own field that holds its part.
  Ref<Part>& part() { return static_cast<Slot*>(this)->*Slot::kPart; }
  const Ref<Part>& part() const { return static_cast<const Slot*>(this)->*Slot::kPart; }

  int32_t m_index = 0;
  COMPONENT(PartSlot, ui::common::GroupClone);
};

// The slot of the player's buddy.
class BuddySlot : public PartSlot<Buddy, BuddySlot> {
 public:
  static constexpr std::string_view PARTS_NAME = "Buddy";

  void set();
  Ref<Buddy> buddy() const { return m_buddy; }

 private:
  friend class PartSlot<Buddy, BuddySlot>;
  Ref<Buddy> m_buddy;
  static constexpr Ref<Buddy> BuddySlot::*kPart = &BuddySlot::m_buddy;
  COMPONENT(BuddySlot, PartSlot);
};

// The slot of one burst skill of the buddy.
class BurstSkillSlot : public PartSlot<BurstSkill, BurstSkillSlot> {
 public:
  static constexpr std::string_view PARTS_NAME = "BurstSkill";

  void set();
  void updateSelect();
  void notifyBurstSkillExec();
  void notifyInputStart();
  Ref<BurstSkill> burstskill() const { return m_burstskill; }

 private:
  friend class PartSlot<BurstSkill, BurstSkillSlot>;
  Ref<BurstSkill> m_burstskill;
  static constexpr Ref<BurstSkill> BurstSkillSlot::*kPart = &BurstSkillSlot::m_burstskill;
  COMPONENT(BurstSkillSlot, PartSlot);
};

// The player's buddy and its burst skills, shown while the hand is raised, and the whole choice of
// a burst skill: the skill, its targets among the panels, enemies or hand cards, the confirmation,
// and its hand-over to the battle.
class BuddySlotSet : public TComponentSingleton<BuddySlotSet> {
 public:
  static constexpr std::string_view CONFIRM_TEMPLATE = "Party_BurstSkillConfirm";
  static constexpr std::string_view CONFIRM_SETTING = "IsConfirmBurstSkill";

  struct MSG_GROUP {
    Ref<SceneObject> obj;
    Ref<Label> lbl;
    Vec3 pos{};
    Vec3 recharge_pos{};
    FIELDS(obj, lbl, pos, recharge_pos);
  };

  bool initialize();
  void release();
  void set();
  void update();
  Ref<BurstSkill> getBurstSkill(BATTLE5_BURST_SKILL_SLOT skill_slot) const;
  void selectDecide(Ref<BurstSkill> burstskill);
  void selectCancel(Ref<BurstSkill> burstskill);
  void selectCancelAll();
  void updateBuddySelect();
  void selectTarget(BATTLE5_MEMBER_TYPE target_member_type);
  void selectTarget(BATTLE5_CARD_TYPE target_card_type);
  void removeTarget(BATTLE5_CARD_TYPE target_card_type);
  void confirmBurstSkill();
  void onExecBurstSkill();
  void onCancelBurstSkill();
  void opencloseBurstSkillConfirmDialog(bool is_open);
  bool isOpenBurstSkillConfirmDialog() const;
  void notifyInputStart();
  void notifyInput() { setLockBuddy(false); }
  void notifyInputEnd();
  void notifyRoomComeback();
  void notifySelectCancel() { opencloseBurstSkillConfirmDialog(false); }
  void notifyTargetDecide(::battle::SELECT_KIND) { opencloseBurstSkillConfirmDialog(false); }
  void notifyDisconnect() { opencloseBurstSkillConfirmDialog(false); }
  void setLockBuddy(bool b);

  Ref<ui::cmn::CmnWindow02> _burstSkillConfirmDlg() const { return m_burstskillconfirm_dialog; }
  Ref<BuddySlot> buddyslot() const { return m_buddyslot; }
  const std::vector<Ref<BurstSkillSlot>>& burstskillslots() const { return m_burstskillslots; }
  bool isConfirm() const { return m_is_confirm_burstskill; }
  bool isMessageShown() const { return m_msg_grp.obj->activeSelf(); }
  const std::string& message() const { return m_msg_grp.lbl->text(); }

  void onDestroyed() override;

 private:
  void afterTargetPicked(bool is_member);
  static bool isOwnBurstAnswer(const ::battle::ResultCmdGroup& group);
  void onBatch(const ::battle::CommandBatch& batch);
  void dropWall();

  Ref<BuddySlot> m_buddyslot;
  std::vector<Ref<BurstSkillSlot>> m_burstskillslots;
  MSG_GROUP m_msg_grp;
  Ref<ui::cmn::CmnWindow02> m_burstskillconfirm_dialog;
  bool m_is_confirm_burstskill = true;
  bool m_is_wall = false;

  COMPONENT(BuddySlotSet, OZMComponent, BIND(m_buddyslot, m_burstskillslots, m_msg_grp));
};

}  // namespace ui::battle
