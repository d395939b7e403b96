#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/records/card.h"
#include "shared/masterdata/card_csv_data.h"
#include "shared/singleton/ozm_component.h"

namespace engine {
class Texture;
class TextureWidget;
}  // namespace engine
namespace ui::common {
class BarBase;
class LabelClip;
class LoveSet;
class NumberTipSpriteLong;
}  // namespace ui::common
namespace ui::cmn {
class CmnWindowFusion;
}

namespace ui::cardinfo {

// The status side of the card info window: the card's picture, level, experience, fame, cost and
// love, the skill of the chosen view with its explanation, and the four parameters of that view.
// A layout may leave the picture out.
class CardInfoStatus : public OZMComponent {
 public:
  NAMED_ENUM(DISP_TYPE, int32_t, NONE, NORMAL, BONUS, SUPPORT, SUMMON);
  static constexpr int32_t kPictureSize = 20;

  // The card's picture, level, experience, fame, cost and love. A layout may leave the picture
  // out. The level's mark stands just left of the level, however wide that is.
  struct STATUS_GROUP {
    Ref<TextureWidget> card_img;
    Ref<Sprite> lv_icon;
    Ref<ui::common::NumberTipSpriteLong> lv_num;
    Ref<Label> lvmax_lbl;
    Ref<ui::common::BarBase> exp_bar;
    Ref<Label> fame_lbl, cost_lbl;
    // The love gauge, with its own percentage.
    Ref<ui::common::LoveSet> love_set;
    FIELDS(card_img, lv_icon, lv_num, lvmax_lbl, exp_bar, fame_lbl, cost_lbl, love_set);
  };
  // The skill of cards without a summon.
  struct SKILL_GROUP {
    Ref<SceneObject> skill_obj;
    Ref<Sprite> skill_font_img, base_img;
    Ref<Label> name_lbl, subname_lbl;
    Ref<ui::common::LabelClip> explan_lbl;
    FIELDS(skill_obj, skill_font_img, base_img, name_lbl, subname_lbl, explan_lbl);
  };
  // The skill of cards with a summon.
  struct SKILL_GROUP2 {
    Ref<SceneObject> skill_obj2;
    Ref<Sprite> base_img;
    Ref<Label> name_lbl, subname_lbl;
    Ref<ui::common::LabelClip> explan_lbl;
    FIELDS(skill_obj2, base_img, name_lbl, subname_lbl, explan_lbl);
  };
  // Hit points, attack, intelligence and mind.
  struct PARAM_GROUP {
    Ref<SceneObject> gameObject;
    Ref<Sprite> title_icon;
    Ref<Label> hp_lbl, atk_lbl, int_lbl, mnd_lbl;
    FIELDS(gameObject, title_icon, hp_lbl, atk_lbl, int_lbl, mnd_lbl);
  };
  // A summon's hit points, damage by attack or by intelligence, and defences.
  struct SUMMONS_PARAM_GROUP {
    Ref<SceneObject> gameObject;
    Ref<Label> hp_lbl;
    Ref<Sprite> damage_title_atk, damage_title_int;
    Ref<Label> damage_lbl, def_lbl, mdef_lbl;
    FIELDS(gameObject, hp_lbl, damage_title_atk, damage_title_int, damage_lbl, def_lbl, mdef_lbl);
  };

  void set(Ptr<proto::CardInfo> card_info, DRAVEL_TYPE dravel_type, JOB_TYPE job_type);
  void set(int32_t card_id, int32_t card_lv, int32_t fame, int32_t love);
  // Another form of the shown card, for the maximum-level previews; level, fame and love stay.
  void set(int32_t card_id, bool is_max_lv);
  // After the held record has changed.
  void update();
  void clear();
  void setSkillDispType(DISP_TYPE disp_type);
  DISP_TYPE disp_type() const { return m_disp_type; }

  int32_t GetLevel() const;
  int32_t GetLove() const;

  void onClickNormalSkill() { setSkillDispType(DISP_TYPE::NORMAL); }
  void onClickBonusSkill() { setSkillDispType(DISP_TYPE::BONUS); }
  void onClickSupportSkill() { setSkillDispType(DISP_TYPE::SUPPORT); }
  void onClickSummonSkill() { setSkillDispType(DISP_TYPE::SUMMON); }
  void onClickLove();
  void onClickMoveExpFusion();
  // The two buttons of the fusion choice window.
  void onMoveExpFusion();
  void onMoveEvoFusion();

 private:
  void clearLabels();
  void updateStatus();
  void loadOwnedPicture();
  // The picture of a card by id, one load at a time.
  void onLoadCardImage(int32_t cardid);
  void onLoadCardImageEnd(Ptr<Texture> texture);
  // The card whose picture the panel shows: an owned record's own, else the row's.
  int32_t pictureCardId() const;
  void placeLevelIcon();
  void updateSkill();
  void updateParam();
  bool hasSummon() const;
  bool isRealCommander() const;
  int32_t lovePerOf(int32_t love) const;
  static void setSuffix(const Ref<Sprite>& sprite, int32_t number);

  STATUS_GROUP m_status_grp;
  SKILL_GROUP m_skill_grp;
  SKILL_GROUP2 m_skill_grp2;
  PARAM_GROUP m_param_grp;
  SUMMONS_PARAM_GROUP m_summons_param_grp;
  Ptr<proto::CardInfo> m_card_info;
  Ptr<const CardCsvData> m_card_csvdata;
  int32_t m_card_lv = 1;
  int32_t m_fame = 1;
  int32_t m_love = 0;
  int32_t m_love_per = 0;
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  bool m_is_max_lv = false;
  // No picture of a card by id is on its way; else the card whose picture is.
  bool m_load_end = true;
  int32_t m_load_cardid = 0;
  // Made on first use and kept.
  Ref<ui::cmn::CmnWindowFusion> m_move_fusion_window;
  DISP_TYPE m_disp_type = DISP_TYPE::NORMAL;

  COMPONENT(CardInfoStatus, OZMComponent,
            BIND(m_status_grp, m_skill_grp, m_skill_grp2, m_param_grp, m_summons_param_grp),
            HANDLERS(onClickNormalSkill, onClickBonusSkill, onClickSupportSkill, onClickSummonSkill,
                     onClickLove, onClickMoveExpFusion));
};

}  // namespace ui::cardinfo
