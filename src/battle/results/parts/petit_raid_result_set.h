#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "shared/singleton/singleton.h"
#include "ui/sliding/ui_in_out.h"

namespace results {
class TeamBattleResultData;
}
namespace ui::common {
class DravelImage;
class DynamicList;
}  // namespace ui::common

namespace ui::result {

class NewCardAnimSet;

// The score of a petit raid: the damage dealt, its bonus, the score against the best one and its
// grade, whose effect plays before the grade shows; then the drops open one a second, and a new
// card among them is revealed and shown in the card info window. A touch skips ahead.
class PetitRaidResultInfo : public UI_InOutObject {
 public:
  NAMED_ENUM(STEP, int32_t, INITIALIZE, SCORE_RANK, DROP, END);
  // How long each grade's effect plays before the grade shows.
  static constexpr float SCORE_A_INTERVAL = 0.18f;
  static constexpr float SCORE_S_INTERVAL = 0.5f;
  static constexpr float SCORE_SS_INTERVAL = 0.5f;
  static constexpr float SCORE_SSS_INTERVAL = 1.17f;
  static constexpr float OPEN_DROP_INTERVAL = 1.0f;

  void Initialize(const Ptr<results::TeamBattleResultData>& res_data,
                  const Ref<NewCardAnimSet>& newcardanim_set);
  void StartDirection() { SetStep(STEP::SCORE_RANK); }
  void SetStep(STEP next_step);
  // Once a frame while the panel plays.
  void UpdateDirection();
  void SkipDirection();
  bool IsEndDirection() const { return m_main_step == STEP::END; }
  STEP mainStep() const { return m_main_step; }

  // The next closed drop, or all of them; false when none was closed.
  bool OpenDropItem(bool is_all);
  // The touch skip: opens the drops up to the next new one, which the next frame opens.
  bool OpenNewDropItem();
  bool IsOpenDropItemEnd() const;
  bool IsOpenDropItemNew() const;
  bool IsOpenDropItemInfo() const;

  // The texts of a score's figures.
  static std::string bonusText(int32_t rate);
  static double scoreOf(int64_t damage, int32_t rate);
  static std::string gradeSpriteOf(int32_t grade);

 private:
  bool startGrade();
  void showGrade();
  // The grade's picture with its letter.
  void enableGrade(bool is_enabled);
  void updateDrops();
  void revealLastItem();
  void cbOpenNewCardInfo();
  void cbCloseNewCardInfo();
  int32_t dropCount() const;

  Ref<Label> m_damage_label;
  Ref<Label> m_bonus_label;
  Ref<Label> m_score_label;
  Ref<Label> m_high_score_label;
  Ref<SceneObject> m_new_record_obj;
  Ref<Sprite> m_score_rank_sprite;
  Ref<Label> m_score_rank_label;
  Ref<SceneObject> m_score_rank_link;
  Ref<common::DynamicList> m_dropitem_list;
  Ref<NewCardAnimSet> m_newcardanim_set;
  Ptr<results::TeamBattleResultData> m_res_data;
  int32_t m_dropitem_open_idx = 0;
  int32_t m_dropitem_open_last_idx = -1;
  STEP m_main_step = STEP::INITIALIZE;
  int32_t m_sub_step = 0;
  bool m_is_skip = false;
  float m_direction_rest_time = 0;
  COMPONENT(PetitRaidResultInfo, UI_InOutObject,
            BIND(m_damage_label, m_bonus_label, m_score_label, m_high_score_label, m_new_record_obj,
                 m_score_rank_sprite, m_score_rank_label, m_score_rank_link, m_dropitem_list));
};

// The commander beside the score of a petit raid.
class PetitRaidResultSet : public TComponentSingleton<PetitRaidResultSet> {
 public:
  NAMED_ENUM(STEP, int32_t, INITIALIZE, OPEN_WAIT, DIRECTION, END);

  bool initialize(const Ptr<results::TeamBattleResultData>& res_data);
  void initDirection() { m_step = STEP::OPEN_WAIT; }
  // The commander stays when the score goes out.
  void uiInOut(bool is_in);
  bool isAnimEnd() const;
  void updateDirection();
  bool isDirectionEnd() const { return m_step == STEP::END; }
  const Ref<PetitRaidResultInfo>& info() const { return m_petit_raid_result_info; }

 private:
  Ref<common::DravelImage> m_dravel_img;
  Ref<UI_InOutObject> m_dravel_img_inout;
  Ref<PetitRaidResultInfo> m_petit_raid_result_info;
  Ref<NewCardAnimSet> m_newcardanim_set;
  Ptr<results::TeamBattleResultData> m_res_data;
  STEP m_step = STEP::INITIALIZE;
  COMPONENT(PetitRaidResultSet, OZMComponent,
            BIND(m_dravel_img, m_dravel_img_inout, m_petit_raid_result_info, m_newcardanim_set));
};

}  // namespace ui::result
