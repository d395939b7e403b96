#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "gacha/result/gacha_result_data.h"
#include "net/api/gacha/draw.h"
#include "shared/singleton/singleton.h"

class SoundData2D;

// The parts that reveal a drawn reward: each is the one of its kind in the draw result scene,
// plays the named clips of its own object, and says whether its clip or voice still runs. The
// scene decides when.
namespace ui::gacha {

// What all the parts do with their clips.
template <class T>
class GachaRe_Part : public TComponentSingleton<T> {
 public:
  void onCreate() override {
    TComponentSingleton<T>::onCreate();
    m_anim = this->object()->template getComponent<Animation>();
  }

  // In (`b`) or out; `skip` puts the clip at its end at once.
  void inout(bool b, bool skip) {
    if constexpr (T::kActivatesItself) {
      if (!this->object()->activeSelf()) this->object()->setActive(true);
    }
    playClip(b ? T::ANIM_IN_NAME : T::ANIM_OUT_NAME);
    if (skip && m_anim_state) setAnimCurrentTime(m_anim_state->length());
  }
  void setAnimCurrentTime(float time) {
    if (!m_anim_state) return;
    m_anim_state->time = time;
    m_anim->sample();
  }
  bool isAnim() const { return m_anim && m_anim->isPlaying(); }
  void setVisible(bool b) { this->object()->setActive(b); }
  // Forgets the clip started last; the parts that show more reset that too.
  void clear() { m_anim_state = nullptr; }

 protected:
  void playClip(std::string_view name) {
    if (!m_anim || name.empty()) return;
    m_anim->stop();
    // A clip that the template lacks leaves no state, so a skip cannot move the one before.
    m_anim_state = m_anim->replay(name) ? m_anim->state(name) : nullptr;
  }

  Ref<Animation> m_anim;
  Ref<AnimationState> m_anim_state;
};

// The black backdrop behind the final list.
class GachaRe_Black : public GachaRe_Part<GachaRe_Black> {
 public:
  static constexpr bool kActivatesItself = true;
  static constexpr std::string_view ANIM_IN_NAME = "Cmn_Fade_In_00";
  static constexpr std::string_view ANIM_OUT_NAME = "Cmn_Fade_Out_00";

 private:
  COMPONENT(GachaRe_Black, OZMComponent);
};

// What the character and buddy pictures share: a large picture and a greeting.
template <class T, class Row>
class GachaRe_Figure : public GachaRe_Part<T> {
 public:
  static constexpr bool kActivatesItself = true;
  static constexpr std::string_view ANIM_IN_NAME = "GachaRe_Chr_In_00";
  static constexpr std::string_view ANIM_OUT_NAME = "GachaRe_Chr_Out_00";

  void clear() {
    if (this->m_img) {
      this->m_img->set_texture(nullptr);
      this->m_img->object()->setActive(false);
    }
    this->m_anim_state = nullptr;
    row() = nullptr;
    stopVoice();
  }
  // The result shows when the draw is single, or when it is new.
  void set(const GachaResultData& result_data);
  void playVoice();
  void stopVoice();
  bool hasRow() const { return static_cast<bool>(static_cast<const T*>(this)->shownRow()); }
  void onDestroyed() override {
    stopVoice();
    GachaRe_Part<T>::onDestroyed();
  }

 protected:
  void setRow(Ptr<const Row> shown);
  // The master row shown, which each part keeps under its own name.
  Ptr<const Row>& row() { return static_cast<T*>(this)->shownRow(); }

  Ref<TextureWidget> m_img;
  Ptr<SoundData2D> m_voice;
};

// The large picture of a drawn card.
class GachaRe_Chr : public GachaRe_Figure<GachaRe_Chr, CardCsvData> {
 public:
  void set(Ptr<const CardCsvData> card_csvdata) { setRow(std::move(card_csvdata)); }
  using GachaRe_Figure::set;

 private:
  friend GachaRe_Figure;
  Ptr<const CardCsvData>& shownRow() { return m_card_csvdata; }
  const Ptr<const CardCsvData>& shownRow() const { return m_card_csvdata; }

  Ptr<const CardCsvData> m_card_csvdata;
  COMPONENT(GachaRe_Chr, OZMComponent, BIND(m_img));
};

// The large picture of a drawn buddy.
class GachaRe_Buddy : public GachaRe_Figure<GachaRe_Buddy, BuddyCsvData> {
 public:
  void set(Ptr<const BuddyCsvData> buddy_csvdata) { setRow(std::move(buddy_csvdata)); }
  using GachaRe_Figure::set;

 private:
  friend GachaRe_Figure;
  Ptr<const BuddyCsvData>& shownRow() { return m_buddy_csvdata; }
  const Ptr<const BuddyCsvData>& shownRow() const { return m_buddy_csvdata; }

  Ptr<const BuddyCsvData> m_buddy_csvdata;
  COMPONENT(GachaRe_Buddy, OZMComponent, BIND(m_img));
};

// The words of a drawn card, in a small window.
class GachaRe_Comment : public GachaRe_Part<GachaRe_Comment> {
 public:
  static constexpr bool kActivatesItself = false;
  static constexpr std::string_view ANIM_IN_NAME = "GachaRe_Comment_In_00";
  static constexpr std::string_view ANIM_OUT_NAME = "GachaRe_Comment_Out_00";

  void clear();
  void set(std::string_view text);
  void set(const GachaResultData& result_data);

 private:
  Ref<Label> m_lbl;
  Ref<SceneObject> window_base;
  COMPONENT(GachaRe_Comment, OZMComponent, BIND(m_lbl, window_base));
};

// The picture that the server chose for the whole draw, with its voice.
class GachaRe_CutIn : public GachaRe_Part<GachaRe_CutIn> {
 public:
  NAMED_ENUM(ANIM_TYPE, int32_t, IN, OUT, LOOP);
  static constexpr bool kActivatesItself = true;
  static constexpr std::string_view CUTIN_IMG_PATH = "05_Image_Assets/Gacha/Cutin/Gacha_Cutin{0}";
  static constexpr std::string_view ANIM_IN_NAME = "GachaRe_Img_In_00";
  static constexpr std::string_view ANIM_OUT_NAME = "GachaRe_Img_Out_00";
  static constexpr std::string_view ANIM_LOOP_NAME = "GachaRe_Img_Loop_00";
  using OnTexture = Callback<void(Ptr<Texture>)>;

  void clear();
  void set(const proto::GachaPlay2ReceiveData& receive_data);
  bool isValid() const { return m_info.has_value(); }
  void playAnim(ANIM_TYPE anim_type);
  void addAnimCurrentTime(float time);
  void playVoice();
  void stopVoice();
  bool isPlayVoice() const;
  void loadCutinImage(int32_t pictid, OnTexture callback);
  void loadBuddyImage(int32_t pictid, OnTexture callback);
  void onDestroyed() override {
    stopVoice();
    GachaRe_Part::onDestroyed();
  }

 private:
  void showCutinImage(int32_t pictid);

  Ref<TextureWidget> m_img_cutin;
  Ref<TextureWidget> m_img_buddy;
  Ref<SceneObject> m_bg_obj;
  std::optional<proto::GachaCutinInfo> m_info;
  Ptr<SoundData2D> m_voice;
  COMPONENT(GachaRe_CutIn, OZMComponent, BIND(m_img_cutin, m_img_buddy, m_bg_obj));
};

// The rarity mark of a drawn card or buddy and, once it is revealed, its glow.
class GachaRe_Rarity : public GachaRe_Part<GachaRe_Rarity> {
 public:
  static constexpr bool kActivatesItself = false;
  static constexpr std::string_view ICON_NAME_FMT = "Rarity_{0:d2}";
  static constexpr std::string_view LIMIT_ICON_NAME_FMT = "Rarity_{0:d2}_{1:d2}";
  static constexpr std::string_view ANIM_IN_NAME = "GachaRe_Rarity_In_00";
  static constexpr std::string_view ANIM_OUT_NAME = "GachaRe_Rarity_Out_00";
  // From RARE on, with the limit count.
  static constexpr std::array<std::string_view, 6> ICON_FX_NAMES = {
      "ef_Cmn_RarerityRare{0:d2}",     "ef_Cmn_RareritySuper{0:d2}",
      "ef_Cmn_RarerityUltra{0:d2}",    "ef_Cmn_RarerityQuorvex{0:d2}",
      "ef_Cmn_RarerityMQuorvex{0:d2}", "ef_Cmn_RarerityLegend{0:d2}"};

  void clear();
  void set(RARITY rarity, int32_t limit_count);
  void set(const GachaResultData& result_data);
  void playFX();
  void deleteFX();
  RARITY rarity() const { return m_rarity; }
  Ref<SceneObject> fx() const { return m_fx; }

 private:
  static constexpr size_t kIconCount = 2;

  // The normal marks, then the legend's; the template supplies the real sprites.
  std::vector<Ref<Sprite>> m_icons = std::vector<Ref<Sprite>>(kIconCount);
  RARITY m_rarity = RARITY::NULL_;
  int32_t m_limit_count = 0;
  Ref<SceneObject> m_fx;
  COMPONENT(GachaRe_Rarity, OZMComponent, BIND(m_icons));
};

}  // namespace ui::gacha
