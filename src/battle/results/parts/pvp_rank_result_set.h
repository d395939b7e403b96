#pragma once

#include "arena/pvp_rank_star.h"
#include "engine/widgets/sprite.h"
#include "shared/masterdata/pvp_rank_table.h"
#include "shared/singleton/singleton.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/sliding/ui_in_out.h"

namespace results {
class PvPResultData;
}
namespace ui::common {
class DravelImage;
}  // namespace ui::common

namespace ui::result {

// The arena rank after a battle: the number and stars count a point at a time from the points
// before it to those after, with an effect when the rank changes, beside the win or loss.
class PvPRank : public UI_InOutObject {
 public:
  static constexpr std::string_view WIN_SPRITENAME = "Result_PvpFont08";
  static constexpr std::string_view LOSE_SPRITENAME = "Result_PvpFont09";

  void setRankPoint(int32_t bf_pvp_point, int32_t af_pvp_point, bool is_playanim);
  void setWin(bool is_win);
  // One point counted.
  void update();
  bool isBusy() const;
  bool isEnd() const { return m_add_point == 0; }
  void startFx() { m_stop = false; }
  // Shows the points after at once.
  void end();
  int32_t shownPoints() const { return m_pvp_point; }
  int32_t shownRank() const { return m_rank_data ? m_rank_data->rank : 0; }
  // The verdict shown is a win.
  bool showsWin() const { return winLoseSprite && winLoseSprite->spriteName() == WIN_SPRITENAME; }

  void onFrame() override;
  void onDestroyed() override;

 private:
  void updateDisp(bool is_play);
  void playRankEffect();

  Ref<common::NumberTipSpriteLong> m_rank_num;
  Ref<PvP_RankStar> m_rank_star;
  Ref<Sprite> winLoseSprite;
  Ptr<const PvPRankCsvData> m_rank_data;
  int32_t m_pvp_point = 0;
  int32_t m_add_point = 0;
  Ref<zorbe::zobFX> m_rakn_up_dwon_fx;
  bool m_is_star_wait = false;
  // Counting waits for the scene's animations; a component that is made inactive is created only
  // when it first shows, so this starts true rather than in its creation.
  bool m_stop = true;
  COMPONENT(PvPRank, UI_InOutObject, BIND(m_rank_num, m_rank_star), BIND_OPTIONAL(winLoseSprite));
};

// The commander beside the arena rank of a battle.
class PvPRankResultSet : public TComponentSingleton<PvPRankResultSet> {
 public:
  NAMED_ENUM(STEP, int32_t, RANK, RANK_WAIT, END);
  static constexpr float RANK_UP_INTERVAL = 0.3f;

  bool initialize(const Ptr<results::PvPResultData>& res_data, bool is_playanim);
  void startRankAnim() { m_pvp_rank->startFx(); }
  // Called once a frame until the direction has ended.
  void updateDirection();
  bool isDirectionEnd() const { return m_step == STEP::END; }
  void uiInOut(bool is_in);
  bool isAnimEnd() const;
  Ref<PvPRank> rank() const { return m_pvp_rank; }

 private:
  Ref<UI_InOutObject> m_dravel_img_inout;
  Ref<common::DravelImage> m_dravel_img;
  Ref<PvPRank> m_pvp_rank;
  Ptr<results::PvPResultData> m_res_data;
  STEP m_step = STEP::RANK;
  float m_rank_update_time = 0;
  COMPONENT(PvPRankResultSet, OZMComponent, BIND(m_dravel_img_inout, m_dravel_img, m_pvp_rank));
};

}  // namespace ui::result
