#pragma once

#include "battle/state/hands_data.h"
#include "engine/anim/animation.h"
#include "engine/widgets/sprite.h"
#include "rules/battle_enums.h"
#include "shared/singleton/singleton.h"
#include "ui/parts/icons/buddy_icons.h"

namespace ui::battle {

class BuddySlot;

// The buddy in the player's buddy slot: its icon, and on a long press what the deck's buddies
// lend the commander.
class Buddy : public OZMComponent {
 public:
  bool initialize(Ref<BuddySlot> parentslot);
  void release();
  // The buddy of that slot of the hand, none for no slot.
  void set(const Ptr<::battle::HandsData::BuddySlot>& buddyslot);
  void clear();
  void update();
  void setLock(bool b) { m_is_lock = b; }
  bool isEmpty() const { return m_buddy_type == BATTLE5_BUDDY_TYPE::NONE; }
  bool isAnimEnd() const;
  void showSkillInfo(bool is_show);

  void onMouseOver();
  void onMouseOut();

  Ref<ui::common::BattleBuddyIcon> icon() const { return m_icon; }
  // The icon's buddy master row and the server's record of it.
  const auto& buddy_data() const { return m_icon->data(); }
  const auto& buddy_info() const { return m_icon->info(); }
  BATTLE5_BUDDY_TYPE buddy_type() const { return m_buddy_type; }

  void onFrame() override;

 private:
  Ref<ui::common::BattleBuddyIcon> m_icon;
  Vec3 m_skillinfo_revise_pos{};
  Ref<BuddySlot> m_parentslot;
  BATTLE5_BUDDY_TYPE m_buddy_type = BATTLE5_BUDDY_TYPE::NONE;
  bool m_update_skillinfo = false;
  bool m_is_lock = true;

  COMPONENT(Buddy, OZMComponent, BIND(m_icon), BIND_OPTIONAL(m_skillinfo_revise_pos),
            HANDLERS(onMouseOver, onMouseOut));
};

// Raises the hand to show the buddy and its burst skills, and lowers it again.
class BuddyBtn : public TComponentSingleton<BuddyBtn> {
 public:
  static constexpr std::string_view IN_ANIM_NAME = "Battle_BuddyBtn_In_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Battle_BuddyBtn_Out_00";

  void updateShow();
  void updownHandSlotSet(bool is_up);
  void update();
  void inout(bool is_in);
  bool isAnimEnd() const;
  void SetBuddy(bool is_buddy);
  void setLock(bool b) { m_is_lock = b; }
  bool is_up() const { return m_is_up; }
  bool isLock() const { return m_is_lock; }
  void notifyInputStart();
  void notifyInputEnd();
  void notifyChangeDisplay() { updownHandSlotSet(false); }

  void onClick();
  void onCreate() override;

 private:
  Ref<Sprite> m_btn_img;
  Ref<Sprite> m_btn_buddy_img;
  bool m_is_up = false;
  bool m_is_lock = true;
  Ref<Animation> m_anim;

  COMPONENT(BuddyBtn, OZMComponent, BIND(m_btn_img, m_btn_buddy_img), BIND_OPTIONAL(m_anim),
            HANDLERS(onClick));
};

}  // namespace ui::battle
