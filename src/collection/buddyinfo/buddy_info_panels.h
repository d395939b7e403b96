#pragma once

#include "engine/widgets/label.h"
#include "net/api/records/card.h"
#include "shared/singleton/ozm_component.h"

struct BuddyCsvData;

namespace ui::common {
class BarBase;
class LabelClip;
class NumberTipSpriteLong;
}  // namespace ui::common

namespace ui::buddyinfo {

// How far the buddy is into its level. Once hidden for want of a buddy, it stays so.
class BuddyInfoExpBar : public OZMComponent {
 public:
  void set(int32_t now_lv_exp, int32_t next_lv_exp, int32_t now_lv, int32_t max_lv);
  // Hidden without a record or its row.
  void set(const Ptr<proto::BuddyInfo>& info);
  void setMax();
  // Where the bar stands, from 0 to 1: full at the level maximum, and for a deck that the deck
  // screen shows of another player or of a cleared boss.
  static float valueOf(int32_t now_lv_exp, int32_t next_lv_exp, int32_t now_lv, int32_t max_lv);

 private:
  Ref<common::BarBase> expBar;
  COMPONENT(BuddyInfoExpBar, OZMComponent, BIND(expBar));
};

// The level shown, and its maximum.
class BuddyInfoLevel : public OZMComponent {
 public:
  void set(int32_t now_lv, int32_t max_lv);
  // Hidden without a record or its row.
  void set(const Ptr<proto::BuddyInfo>& info);
  int32_t lv() const { return m_lv; }
  // 1 when the label holds no number.
  int32_t lv_max() const;

 private:
  Ref<common::NumberTipSpriteLong> nowLevelNumber;
  Ref<Label> maxLevelLabel;
  int32_t m_lv = 1;
  COMPONENT(BuddyInfoLevel, OZMComponent, BIND(nowLevelNumber, maxLevelLabel));
};

// The explanation of the buddy's passive skill, in a scrolling text box.
class BuddyInfoProtect : public OZMComponent {
 public:
  void set(std::string_view text);
  // Hidden without a record or its row.
  void set(const Ptr<proto::BuddyInfo>& buddy_info);
  void set(const Ptr<const BuddyCsvData>& csv_data, int32_t lv);
  std::string text() const;
  // What the passive skill does at a level; the common "no skill" text when it has no row.
  static std::string passiveSkillText(const BuddyCsvData& csv_data, int32_t lv);

 private:
  Ref<common::LabelClip> LabelClip;
  COMPONENT(BuddyInfoProtect, OZMComponent, BIND(LabelClip));
};

}  // namespace ui::buddyinfo
