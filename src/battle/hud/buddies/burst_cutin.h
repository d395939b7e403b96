#pragma once

#include "engine/anim/animation.h"
#include "shared/singleton/ozm_component.h"

class SoundData2D;
class WidgetChildColorChange;

namespace ui::common {
class BuddyImage;
}

namespace ui::battle {

// One buddy's portrait in the burst cut-in: it slides in and out, with its effects and its burst
// voice.
class BurstCutinItem : public OZMComponent {
 public:
  NAMED_ENUM(AnimSlide, int32_t, None, InFromTopToCenter, OutFromCenterToBottom,
             InFromBottomToCenter, OutFromCenterToTop);
  static constexpr std::string_view ANIM_FROM_TOP_TO_CENTER = "Battle_BurstCutinItem_In_00";
  static constexpr std::string_view ANIM_FROM_CENTER_TO_BOTTOM = "Battle_BurstCutinItem_Out_00";
  static constexpr std::string_view ANIM_FROM_BOTTOM_TO_CENTER = "Battle_BurstCutinItem_In_10";
  static constexpr std::string_view ANIM_FROM_CENTER_TO_TOP = "Battle_BurstCutinItem_Out_10";

  void Initilaze();
  // Shows the buddy `id` (none for 0), and calls back once its picture is there.
  void LoadImage(int32_t id, Action end_callback);
  void PlaySlide(AnimSlide slide_type);
  void PlaySlideStr(std::string_view name);
  void PlaySlideStartEffect();
  void PlaySlideEndEffect();
  void PlayVoice(float vol);
  void OnLoadEnd();
  // Stops the voices it still plays, and forgets them.
  void ClearSound();
  Ref<ui::common::BuddyImage> buddy_image() const { return image; }

  void onDestroyed() override;

 private:
  bool shows() const;

  Ref<Animation> animSlide;
  Ref<ui::common::BuddyImage> image;
  Ref<SceneObject> linkEffect;
  Ref<SceneObject> baseSprite;
  Action loadEndCallback;
  std::vector<Ptr<SoundData2D>> soundList;
  Ref<SceneObject> fxSlideStart;
  Ref<SceneObject> fxSlideEnd;
  COMPONENT(BurstCutinItem, OZMComponent, BIND(animSlide, image, linkEffect),
            BIND_OPTIONAL(baseSprite));
};

// The full-screen cut-in of a burst skill: a backdrop fades in and up to five buddy portraits, the
// leader in the middle, slide in and out in formation. Battle scripts drive it.
class BurstCutin : public OZMComponent {
 public:
  static constexpr int32_t ITEM_MAX = 5;
  static constexpr std::string_view ANIM_FADE_IN_NAME = "Battle_BurstFade_In_00";
  static constexpr std::string_view ANIM_FADE_OUT_NAME = "Battle_BurstFade_Out_00";
  static constexpr std::string_view ANIM_SLIDE_IN_NAME = "Battle_BurstCutin_In_{0:d2}";
  static constexpr std::string_view ANIM_SLIDE_OUT_NAME = "Battle_BurstCutin_Out_{0:d2}";

  // The places of the portraits in one formation: portrait k stands at `GetLink(k)`.
  // A formation without places: no link, and no portrait for any name.
  struct NumberObjBase {
    Ref<SceneObject> mainObj;
    virtual ~NumberObjBase() = default;
    virtual Ref<SceneObject> GetLink(int32_t /*idx*/) const { return nullptr; }
    virtual int32_t GetIndex(std::string_view /*name*/) const { return -1; }
    bool ActiveSelf() const { return mainObj && mainObj->activeSelf(); }
    void SetActive(bool active) const {
      if (mainObj) mainObj->setActive(active);
    }
  };
  struct OddNumberObj : NumberObjBase {
    Ref<SceneObject> linkLeft, linkLeftCenter, linkCenter, linkRightCenter, linkRight;
    Ref<SceneObject> GetLink(int32_t idx) const override;
    int32_t GetIndex(std::string_view name) const override;
    FIELDS(mainObj, linkLeft, linkLeftCenter, linkCenter, linkRightCenter, linkRight);
  };
  struct EvenNumberObj : NumberObjBase {
    Ref<SceneObject> linkLeft, linkLeftCenter, linkRightCenter, linkRight;
    Ref<SceneObject> GetLink(int32_t idx) const override;
    int32_t GetIndex(std::string_view name) const override;
    FIELDS(mainObj, linkLeft, linkLeftCenter, linkRightCenter, linkRight);
  };

  void LoadImage(int32_t leader_id, int32_t sub_id1, int32_t sub_id2, int32_t sub_id3,
                 int32_t sub_id4, Action end_callback);
  void PlayFadeIn() { fadeAnim->play(ANIM_FADE_IN_NAME); }
  void PlayFadeOut() { fadeAnim->play(ANIM_FADE_OUT_NAME); }
  // -1 picks a variant at random.
  void PlaySlideIn(int32_t play_idx);
  void PlaySlideOut();
  void PlaySlideEndEffect();
  void PlayVoice(float vol);
  // Raised by the slide clips: a portrait slide, then the places that make it, joined by "/".
  void OnSlideAnimPlay(std::string params_str);
  void OnLoadItemEnd();
  void ReleaseItem();
  const std::array<Ref<BurstCutinItem>, ITEM_MAX>& cutin_items() const { return items; }
  bool isOddShown() const { return oddNumberObj.ActiveSelf(); }
  bool isPlaying() const { return fadeAnim->isPlaying() || cutinAnim->isPlaying(); }

  void onCreate() override;
  void onDestroyed() override;

 private:
  // The formation that is shown now, or none.
  const NumberObjBase* shownLayout() const;

  Ref<Animation> fadeAnim;
  Ref<Animation> cutinAnim;
  std::vector<int32_t> animIdxs;
  EvenNumberObj evenNumberObj;
  OddNumberObj oddNumberObj;
  Ref<BurstCutinItem> itemOriginal;
  Ref<SceneObject> linkSlideEffect;
  Ref<SceneObject> linkBgEffect;
  Ref<WidgetChildColorChange> fadeGameObj;
  std::array<Ref<BurstCutinItem>, ITEM_MAX> items;
  int32_t playAnimIdx = 0;
  int32_t loadCount = 0;
  Action loadEndCallback;
  Ref<SceneObject> fxSlideEnd;
  Ref<SceneObject> fxBg;
  COMPONENT(BurstCutin, OZMComponent,
            BIND(fadeAnim, cutinAnim, animIdxs, evenNumberObj, oddNumberObj, itemOriginal,
                 linkSlideEffect, fadeGameObj),
            BIND_OPTIONAL(linkBgEffect), HANDLERS(OnSlideAnimPlay));
};

}  // namespace ui::battle
