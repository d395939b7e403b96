#pragma once

#include "net/api/records/user.h"
#include "ui/parts/rewards/presentation.h"

namespace engine {
class Label;
}
namespace results {
class ResultData;
}
namespace ui::common {
class NaviImage;
}

namespace ui::cmn {

// The navigator congratulates the player on a new level: "Cmn_LevelUp".
class CmnLevelUp : public Presentation {
 public:
  static constexpr std::string_view UI_IN00_ANIM_NAME = "Cmn_LevelUp_In_00";
  static constexpr std::string_view UI_OUT00_ANIM_NAME = "Cmn_LevelUp_Out_00";

  // Each is false, with nothing prepared, when the level is the same. The HP is not shown.
  bool initialize(int32_t now_lv, int32_t old_lv, int32_t now_hp, int32_t old_hp, int32_t now_bp,
                  int32_t old_bp, int32_t now_friend, int32_t old_friend);
  bool initialize(const proto::UserInfo& now_user_info, const proto::UserInfo& old_user_info);
  // The standings after a battle and before it.
  bool initialize(const results::ResultData& res_data);

  // False when nothing is prepared. It starts as soon as everything has loaded.
  bool play();
  bool isValid() const { return m_step != STEP::NONE; }
  bool isPlay() const { return m_step == STEP::IN || m_step == STEP::WAIT || m_step == STEP::OUT; }
  bool isPlayEnd() const { return m_step == STEP::NONE || m_step == STEP::END; }

  void onFrame() override;

 private:
  enum class STEP { NONE, INIT, INIT_END, IN, WAIT, OUT, END };
  // A level, and the caps that come with it.
  struct Standing {
    int32_t lv = 0;
    int32_t bp = 0;
    int32_t friends = 0;
  };

  void fill(Standing now, Standing old);
  void onTouchScreenLoaded(bool is_loaded) override;

  Ref<common::NaviImage> m_navi_img;
  Ref<Label> m_comment_lbl;
  Ref<Label> m_lv_num_lbl;
  Ref<Label> m_lv_upnum_lbl;
  Ref<Label> m_bp_num_lbl;
  Ref<Label> m_bp_upnum_lbl;
  Ref<Label> m_friend_num_lbl;
  Ref<Label> m_friend_upnum_lbl;
  Ref<SceneObject> animWindow;
  STEP m_step = STEP::NONE;
  bool m_is_play_start = false;
  COMPONENT(CmnLevelUp, Presentation,
            BIND(m_navi_img, m_comment_lbl, m_lv_num_lbl, m_lv_upnum_lbl, m_bp_num_lbl,
                 m_bp_upnum_lbl, m_friend_num_lbl, m_friend_upnum_lbl, animWindow));
};

}  // namespace ui::cmn
