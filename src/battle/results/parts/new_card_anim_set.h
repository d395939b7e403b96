#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/records/card.h"
#include "net/api/records/reward.h"
#include "ui/lists/dynamic_list.h"

struct BuddyCsvData;
struct CardCsvData;
class SoundData2D;

namespace ui::common {
class BuddyImage;
class CardImage;
class RewardIcon;
}  // namespace ui::common

namespace ui::result {

// The card of a reward, as the box holds it: that of its first unique id, or none.
Ptr<proto::CardInfo> rewardCard(const proto::ResultRewardInfo& reward);

// The steps of a full-screen reveal.
NAMED_ENUM(REVEAL_STEP, int32_t, NONE, IN, IDLE, HONOR, HONOR_WAIT, OUT);

// What the card and the buddy reveals share: in, a touch, the honors, out, then the callback. The
// background and the picture stay until `hide`.
class RevealBase : public OZMComponent {
 public:
  using STEP = REVEAL_STEP;
  static constexpr std::string_view BG_IN_ANIM_NAME = "Result_Fade_In_00";
  static constexpr std::string_view CHR_IN_ANIM_NAME = "Result_CardChr_In_00";
  static constexpr std::string_view CHR_OUT_ANIM_NAME = "Result_CardChr_Out_00";

  void setHonor(std::vector<int32_t> ids) { getHonorIDs = std::move(ids); }
  void play(Action cb);
  bool isPlay() const { return m_step != STEP::NONE; }
  virtual bool isAnimEnd() const;
  virtual void uiInOut(bool is_in);
  void hide();
  STEP step() const { return m_step; }

  void onFrame() override;

 protected:
  virtual Ref<SceneObject> picture() const = 0;

  Ref<Animation> m_bg_obj;
  STEP m_step = STEP::NONE;
  Action m_cb;
  Ptr<SoundData2D> cutinSound;
  int32_t cutinVoiceID = 0;
  std::optional<std::vector<int32_t>> getHonorIDs;
};

// Reveals a newly obtained card: its picture, rarity and comment, and its greeting.
class NewCardAnimSet : public RevealBase {
 public:
  static constexpr std::string_view RARITY_IN_ANIM_NAME = "Result_CardRarity_In_00";
  static constexpr std::string_view RARITY_OUT_ANIM_NAME = "Result_CardRarity_Out_00";
  static constexpr std::string_view COMMENT_IN_ANIM_NAME = "Result_CardComment_In_00";
  static constexpr std::string_view COMMENT_OUT_ANIM_NAME = "Result_CardComment_Out_00";

  void setInfo(const Ptr<proto::CardInfo>& info);
  void setData(const Ptr<const CardCsvData>& data);
  bool isAnimEnd() const override;
  void uiInOut(bool is_in) override;

  void onCreate() override;

 private:
  Ref<SceneObject> picture() const override;

  Ref<Animation> m_rarity_obj;
  Ref<Sprite> m_rarity_img;
  Ref<Animation> m_comment_obj;
  Ref<Label> m_comment_lbl;
  Ref<common::CardImage> m_chr_img;
  COMPONENT(NewCardAnimSet, RevealBase,
            BIND(m_bg_obj, m_rarity_obj, m_rarity_img, m_comment_obj, m_comment_lbl, m_chr_img));
};

// Reveals a newly obtained buddy.
class NewBuddyAnimSet : public RevealBase {
 public:
  void setInfo(int32_t buddyid);
  void setInfo(const Ptr<proto::BuddyInfo>& info);
  void setData(const Ptr<const BuddyCsvData>& data);

  void onCreate() override;

 private:
  Ref<SceneObject> picture() const override;

  Ref<common::BuddyImage> m_buddy_img;
  COMPONENT(NewBuddyAnimSet, RevealBase, BIND(m_bg_obj, m_buddy_img));
};

// One row of the commander panel's drop list: a cover while unopened, the reward once opened.
class GetItemListItem : public common::DynamicListItem {
 public:
  static constexpr std::string_view OPEN_ANIM_NAME = "Result_GetBonus_Disp_00";

  // The look of a part in the closed state.
  struct DEFAULT_SCALE {
    Ref<SceneObject> target;
    Vec3 scale{1, 1, 1};
    FIELDS(target, scale);
  };

  bool updateItem() override;
  void playOpenAnimation();

 private:
  Ref<Animation> m_anim_obj;
  Ref<common::RewardIcon> m_reward_icon;
  Ref<Sprite> m_cover_img;
  Ref<Sprite> m_base_img;
  std::vector<DEFAULT_SCALE> m_close_scales;
  COMPONENT(GetItemListItem, DynamicListItem,
            BIND(m_anim_obj, m_reward_icon, m_cover_img, m_base_img, m_close_scales));
};

}  // namespace ui::result
