#pragma once

#include "net/api/records/card.h"
#include "ui/parts/rewards/presentation.h"

struct CardCsvData;
class SoundData2D;
namespace engine {
class Label;
}
namespace ui::common {
class CardImage;
}

namespace ui::cmn {

// A card has reached its greatest love, and says so: "Cmn_LoyaltyMax".
class CmnLoveMax : public Presentation {
 public:
  static constexpr std::string_view UI_IN00_ANIM_NAME = "Cmn_LoyaltyMax_In_00";
  static constexpr std::string_view IN_FX_NAME = "ef_Cmn_LoyaltyMax00";

  // Prepares nothing for an unknown card.
  bool initialize(const Ptr<proto::CardInfo>& card_info);
  // Announced before the tap.
  void SetHonorIDs(std::vector<int32_t> honor_ids) { m_get_honor_ids = std::move(honor_ids); }
  // False when nothing is prepared. It starts as soon as everything has loaded.
  bool play();
  // `end_callback` runs once at the end, also of a presentation that cannot be shown.
  bool play(Action end_callback);
  bool isValid() const { return m_step != STEP::NONE; }
  // Its entry or its wait for the tap; not while the honors are announced.
  bool isPlay() const { return m_step == STEP::IN || m_step == STEP::WAIT; }
  bool isPlayEnd() const { return m_step == STEP::NONE || m_step == STEP::END; }
  void close();

  void onCreate() override;
  void onFrame() override;
  void onDestroyed() override;

 private:
  enum class STEP { NONE, INIT, INIT_END, IN, HONOR, WAIT, END };
  // What has loaded. Never cleared: a second preparation finds the tap catcher there.
  enum LOADCOMPLETE_FLAG : uint32_t { TOUCH_SCREEN = 1, IN_FX = 2 };
  static constexpr uint32_t ALL_LOADED = TOUCH_SCREEN | IN_FX;
  // Where the parts wait, off the screen, until the entry begins.
  static constexpr Vec3 OFF_SCREEN_POS{1500, 0, 0};

  void onTouchScreenLoaded(bool is_loaded) override;
  void onInFxLoaded(Ref<SceneObject> fx);
  void setLoadComplete(LOADCOMPLETE_FLAG flag);
  void moveAnimObjs(Vec3 position);
  void startIn();
  void onInEnd();
  void onHonorEnd();
  void onTouched();
  void tearDown();

  // Off the screen until the entry begins.
  std::vector<Ref<SceneObject>> m_anim_objs;
  Ref<common::CardImage> m_chr_img;
  Ref<Label> m_name_lbl;
  Ref<Label> m_body_lbl;
  STEP m_step = STEP::NONE;
  uint32_t m_loadcomplete_flags = 0;
  bool m_is_play_start = false;
  Ptr<proto::CardInfo> m_card_info;
  Ptr<const CardCsvData> m_card_csvdata;
  Ptr<SoundData2D> m_sound_data;
  Ref<SceneObject> m_in_fx;
  Action m_on_end_callback;
  std::vector<int32_t> m_get_honor_ids;

 public:
  // It hides itself at the end. Otherwise its owner calls `close`.
  bool mp_is_autoclose = false;

 private:
  bool m_has_wall = false;

  COMPONENT(CmnLoveMax, Presentation, BIND(m_anim_objs, m_chr_img, m_name_lbl, m_body_lbl));
};

}  // namespace ui::cmn
