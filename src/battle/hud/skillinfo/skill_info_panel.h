#pragma once

#include "battle/state/deck_data.h"
#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "raid/race/gimmick_skill_container.h"
#include "rules/battle_enums.h"
#include "rules/records.h"
#include "shared/masterdata/skill_table.h"
#include "shared/singleton/ozm_component.h"

struct BuddyCsvData;
struct SummonsCsvData;

namespace ui::battle {

// What a held card, sphere, buddy or burst skill does, in a small panel by the finger: its names
// and the explanation with the skill's values, the background growing with its lines. It hides
// once the finger is lifted, and keeps itself inside the screen.
class SkillInfoPanelBase : public OZMComponent {
 public:
  static constexpr std::string_view IN_ANIM_NAME = "Party_ParamPanel_In_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Party_ParamPanel_Out_00";
  static constexpr float POSITION_MIN_MAX = 5000;

  void onCreate() override;
  bool is_show() const { return m_is_show; }
  virtual void clear();
  // Once a frame: a shown panel hides when nothing is pressed.
  virtual void update();
  virtual void show(bool is_show);
  void initPos();
  void addRevisePos();
  void notifyUserAttack() { show(false); }
  const std::string& explanation() const { return m_skillexplan_lbl->text(); }
  Vec3 revise_pos() const { return m_revise_pos; }
  float bg_height() const;
  // The lines of a label's wrapped text.
  static int32_t lineCount(const Label& label);
  static void setHeight(const Ref<SceneObject>& obj, float h);
  // A skill icon's sprite ends in two digits that name the kind of skill.
  static void setIconKind(const Ref<Sprite>& icon, int32_t kind);

 protected:
  void _setExplan(const Ptr<const SkillCsvData>& skill_csvdata, int32_t skill_lv);
  void _setExplan(const SkillCsvData& skill_csvdata, const ::battle::SkillData& skill_data);
  virtual void _setExplan(const std::string& explan);
  virtual Ptr<const SkillCsvData> _getSkillCsvData(int32_t skill_id) const;
  // The shift that brings the background inside the screen.
  virtual void _positionAdustment();
  // Moves the panel so that a rectangle of that size, hanging from the background's top left
  // corner, lies inside the screen; a vertical shift beyond the limit is dropped.
  Vec3 keepInScreen(Vec3 size);
  // The height that the explanation adds to the background, and its lines.
  float explanHeight(int32_t& lines) const;

  Ref<SceneObject> m_connect;
  Ref<SceneObject> m_bg;
  Ref<Label> m_skillexplan_lbl;
  float m_skillexplan_lbl_line_h = 20;
  int32_t m_skillexplan_lbl_line_subcount = 2;
  Ref<Animation> m_anim;
  bool m_is_show = false;
  Vec3 m_base_pos{};
  Vec3 m_revise_pos{};
  float m_bg_base_h = 0;

  COMPONENT(SkillInfoPanelBase, OZMComponent, BIND(m_bg, m_skillexplan_lbl),
            BIND_OPTIONAL(m_connect, m_skillexplan_lbl_line_h, m_skillexplan_lbl_line_subcount,
                          m_anim));
};

// A card of the hand or of a panel, a sphere of the deck: the card's names, the skill and its kind.
class SkillInfoPanel : public SkillInfoPanelBase {
 public:
  void onCreate() override;
  void clear() override;
  void set(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
           BATTLE5_SPHR_SLOT sphr_slot);
  // A gimmick of the team race, by its name and what it does; nothing for a type beyond the last.
  void set(TEAMBATTLE_GIMMICK_TYPE type);
  const std::string& card_name() const { return m_cardname_lbl->text(); }
  const std::string& skill_name() const { return m_skillname_lbl->text(); }

 protected:
  void _setExplan(const std::string& explan) override;
  using SkillInfoPanelBase::_setExplan;
  void _positionAdustment() override;

 private:
  void _set(const SummonsCsvData& smn_data, int32_t skill_lv);
  void _set(const ::battle::CardData& card_data, DRAVEL_TYPE dravel_type);
  void _set(const ::battle::SphrData& sphr_data);
  void _setIconCardSkill(int32_t type);
  void _setIconSphrSkill();
  void _setIconSummonSkill() { _setIconCardSkill(2); }

  Ref<Label> m_cardname_lbl;
  Ref<Label> m_cardsubname_lbl;
  Ref<Label> m_skillname_lbl;
  Ref<Label> m_skillsubname_lbl;
  Ref<Sprite> m_skill_icon;
  Vec3 m_skill_icon_base_pos{};

  COMPONENT(SkillInfoPanel, SkillInfoPanelBase,
            BIND(m_cardname_lbl, m_cardsubname_lbl, m_skillname_lbl, m_skillsubname_lbl),
            BIND_OPTIONAL(m_skill_icon));
};

// A held curse or bless card.
class HoldSkillInfoPanel : public SkillInfoPanelBase {
 public:
  void set(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE card_type,
           BATTLE5_SPHR_SLOT sphr_slot, int32_t append_card_index);
  void set(BATTLE5_CARD_TYPE card_type, int32_t skill_id, int32_t skill_lv);

 protected:
  Ptr<const SkillCsvData> _getSkillCsvData(int32_t skill_id) const override;

 private:
  void _set(int32_t skill_id, int32_t skill_lv);

  COMPONENT(HoldSkillInfoPanel, SkillInfoPanelBase);
};

// One burst skill of the first buddy: its name and what it does.
class BurstSkillInfoPanel : public SkillInfoPanelBase {
 public:
  void onCreate() override;
  void clear() override;
  void set(BATTLE5_MEMBER_TYPE member_type, BATTLE5_BURST_SKILL_SLOT skill_slot);
  void set(int32_t buddy_id, BATTLE5_BURST_SKILL_SLOT skill_slot, int32_t skill_lv);
  const std::string& title() const { return m_title_lbl->text(); }

 protected:
  void _setExplan(const std::string& explan) override;
  using SkillInfoPanelBase::_setExplan;

 private:
  void _set(const ::battle::SkillData& skill_data);
  void _set(int32_t skill_id, int32_t skill_lv);

  Ref<Label> m_title_lbl;
  Ref<Sprite> m_skill_icon;
  Vec3 m_skill_icon_base_pos{};

  COMPONENT(BurstSkillInfoPanel, SkillInfoPanelBase, BIND(m_title_lbl),
            BIND_OPTIONAL(m_skill_icon));
};

// A line of the burst buff panel: one buddy's icon and its passive skill.
class BurstBuffSkillInfoPanelItem : public OZMComponent {
 public:
  void onCreate() override;
  void set(const Ptr<const BuddyCsvData>& row, int32_t index);
  void setExplan(const std::string& text, float line_h, int32_t subcount);
  float h() const { return m_h; }
  float base_h() const { return m_base_h; }
  const std::string& info() const { return m_info_lbl->text(); }

 private:
  Ref<SceneObject> m_line_obj;
  Ref<SceneObject> m_imgpos_obj;
  Ref<TextureWidget> m_img;
  Ref<Label> m_info_lbl;
  float m_base_h = 60;
  float m_h = 60;
  Vec3 m_base_imgpos_pos{};
  Vec3 m_base_info_pos{};
  // The icon load that the item waits for; each refill asks anew.
  int32_t m_icon_request = 0;

  COMPONENT(BurstBuffSkillInfoPanelItem, OZMComponent, BIND(m_imgpos_obj, m_img, m_info_lbl),
            BIND_OPTIONAL(m_line_obj, m_base_h));
};

// The passive skills of the deck's buddies, one line each.
class BurstBuffSkillInfoPanel : public SkillInfoPanelBase {
 public:
  void onCreate() override;
  void clear() override;
  void set(BATTLE5_MEMBER_TYPE member_type);
  int32_t lineCount() const { return m_index; }
  const std::array<Ref<BurstBuffSkillInfoPanelItem>, Const::DECK_BUDDY_MAX>& items() const {
    return m_items;
  }

 protected:
  void _setExplan(const std::string& explan) override;
  using SkillInfoPanelBase::_setExplan;

 private:
  void _set(const ::battle::DeckData::BuddyBattleData& buddy);

  Ref<Label> m_title_lbl;
  Ref<BurstBuffSkillInfoPanelItem> m_item;
  std::array<Ref<BurstBuffSkillInfoPanelItem>, Const::DECK_BUDDY_MAX> m_items{};
  int32_t m_index = 0;

  COMPONENT(BurstBuffSkillInfoPanel, SkillInfoPanelBase, BIND(m_title_lbl, m_item));
};

}  // namespace ui::battle
