#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "net/api/records/fusion_result.h"
#include "shared/singleton/ozm_component.h"

namespace fusion {

// The card's status before and after an experience fusion, one page at a time, with the fame-max
// page first when its caller asks; a touch moves on. Materials that came back are told last.
class CardFusionResult : public OZMComponent {
 public:
  NAMED_ENUM(PlayType, int32_t, NONE, FAME, FUSION, ALL);
  NAMED_ENUM(StateType, int32_t, NONE, FAME, FUSION);
  using StateEnd = Callback<void(StateType)>;

  void initialize(Action callback = {});
  void startEffect(PlayType play_type, const proto::FusionResultCardInfo& result, bool is_return,
                   StateEnd on_state_end, Action on_effect_end);
  bool isPlaying() const { return m_state != StateType::NONE; }

  void onCreate() override;

 private:
  void OnTouch();
  void showFame();
  void showStatus();
  void finish();

  proto::FusionResultCardInfo m_result;
  PlayType m_play_type = PlayType::NONE;
  StateType m_state = StateType::NONE;
  bool m_is_return = false;
  StateEnd m_on_state_end_callback;
  Action m_on_effect_end_callback;

  Ref<SceneObject> m_background, m_fame_page, m_status_page;
  Ref<Animation> m_status_anim, m_fame_anim;
  Ref<Label> m_fame_lbl, m_level_before, m_level_after, m_hp_before, m_hp_after, m_atk_before,
      m_atk_after, m_int_before, m_int_after, m_mnd_before, m_mnd_after, m_growth_lbl,
      m_comment_lbl;
  COMPONENT(CardFusionResult, OZMComponent,
            BIND(m_background, m_fame_page, m_status_page, m_status_anim, m_fame_anim, m_fame_lbl,
                 m_level_before, m_level_after, m_hp_before, m_hp_after, m_atk_before, m_atk_after,
                 m_int_before, m_int_after, m_mnd_before, m_mnd_after, m_growth_lbl, m_comment_lbl),
            HANDLERS(OnTouch));
};

}  // namespace fusion
