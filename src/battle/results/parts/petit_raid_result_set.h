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

// The score of a petit raid: the damage dealt, its bonus, the score counted up against the best
// one, and the score's grade.
class PetitRaidResultInfo : public UI_InOutObject {
 public:
  NAMED_ENUM(STEP, int32_t, INITIALIZE, SCORE_RANK, DROP, END);
  static constexpr float SCORE_COUNT_SECONDS = 1.0f;
  static constexpr float OPEN_DROP_INTERVAL = 1.0f;

  void Initialize(const Ptr<results::TeamBattleResultData>& res_data);
  void StartDirection() { SetStep(STEP::SCORE_RANK); }
  void SetStep(STEP next_step);
  void UpdateDirection();
  void SkipDirection();
  bool IsEndDirection() const { return m_main_step == STEP::END; }
  // The next closed drop, or all of them; false when none was closed.
  bool OpenDropItem(bool is_all);
  bool IsOpenDropItemEnd() const;
  // The score with its bonus.
  static int64_t scoreOf(int64_t damage, int32_t rate) { return damage * rate / 100; }

 private:
  void showScore(int64_t score);
  void showWholeScore();
  void updateDrops();

  Ref<Label> m_damage_label;
  Ref<Label> m_bonus_label;
  Ref<Label> m_score_label;
  Ref<Label> m_high_score_label;
  Ref<SceneObject> m_new_record_obj;
  Ref<Sprite> m_score_rank_sprite;
  Ref<common::DynamicList> m_dropitem_list;
  Ptr<results::TeamBattleResultData> m_res_data;
  int32_t m_dropitem_open_idx = 0;
  STEP m_main_step = STEP::INITIALIZE;
  float m_direction_time = 0;
  COMPONENT(PetitRaidResultInfo, UI_InOutObject,
            BIND(m_damage_label, m_bonus_label, m_score_label, m_high_score_label, m_new_record_obj,
                 m_score_rank_sprite, m_dropitem_list));
};

// The commander beside the score of a petit raid.
class PetitRaidResultSet : public TComponentSingleton<PetitRaidResultSet> {
 public:
  NAMED_ENUM(STEP, int32_t, INITIALIZE, OPEN_WAIT, DIRECTION, END);

  bool initialize(const Ptr<results::TeamBattleResultData>& res_data);
  // The commander stays when the score goes out.
  void uiInOut(bool is_in);
  bool isAnimEnd() const;
  void updateDirection();
  bool isDirectionEnd() const { return m_step == STEP::END; }

 private:
  Ref<UI_InOutObject> m_dravel_img_inout;
  Ref<common::DravelImage> m_dravel_img;
  Ref<PetitRaidResultInfo> m_petit_raid_result_info;
  STEP m_step = STEP::INITIALIZE;
  COMPONENT(PetitRaidResultSet, OZMComponent,
            BIND(m_dravel_img_inout, m_dravel_img, m_petit_raid_result_info));
};

}  // namespace ui::result
