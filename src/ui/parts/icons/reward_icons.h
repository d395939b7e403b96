#pragma once

#include "engine/prelude.h"
#include "net/api/records/reward.h"
#include "shared/singleton/ozm_component.h"
#include "ui/parts/icons/view_mode.h"

namespace engine {
class Animation;
}
namespace proto {
struct CardInfo;
}

namespace ui::common {

class CardIcon20_00;
class ItemIcon10_00;
class ItemImage;

// Shows a reward with the icon that suits its type. It makes one icon of each kind on first use,
// and what it is given meanwhile shows once they are all there. It takes no touches.
class RewardIconBase : public OZMComponent {
 public:
  // The item pictures of rewards that are no items.
  static constexpr int32_t BONDS_POINT_ICON_ID = 10020;
  static constexpr int32_t GOLD_ICON_ID = 10030;
  static constexpr int32_t CRYSTAL_ICON_ID = 10050;
  static constexpr int32_t SECURE_COIN_ICON_ID = 10051;
  static constexpr int32_t HONOR_ICON_ID = 10180;

  NAMED_ENUM(ICON, int32_t, ICON_CARD, ICON_ITEM, ICON_SPHR, ICON_CHAT, ICON_BUDDY, sizeof_ICON);

  // The scale of one kind of icon, where it is not `m_icon_scale`.
  struct IconCustomParam {
    ICON type = ICON::ICON_CARD;
    float scale = 1;
    FIELDS(type, scale);
  };

  // Raised once, when the icons are there.
  Event<> m_load_end_cb;

  void initialize(Action end_callback = {});
  // Every kind of icon has reported, also one that could not be made.
  bool isInitialized() const { return m_initialized; }

  // Nothing empties the icon. `is_get` marks the reward as obtained.
  void setReward(std::optional<proto::RewardInfo> reward_info, bool enable_reward_num = true,
                 bool is_get = false);
  // Also shows whether it is new, and how much of it was used up as material.
  void setReward(const proto::ResultRewardInfo& result_reward, bool enable_reward_num = true,
                 bool is_get = false);
  void setNew(bool enable);
  // A drawn reward: a card shows no count.
  void setGachaResult(const proto::RewardInfo& reward_info, bool is_card, bool is_new);

  const std::optional<proto::RewardInfo>& reward_info() const { return m_reward_info; }
  bool enable_reward_num() const { return m_enable_reward_num; }
  float getIconScale(ICON icon_type) const;
  std::optional<IconCustomParam> getIconCustomParam(ICON icon_type) const;

  // The icons of each kind go with it, wherever their link is.
  void onDestroyed() override;

 protected:
  // Empty when it has no icon of that kind.
  virtual std::string_view templateOf(ICON kind) const = 0;
  virtual void prepareIcon(ICON /*kind*/) {}
  // Fills the icon of that kind, which exists and is shown.
  virtual void fillIcon(ICON kind) = 0;
  virtual void setNewIcon(ICON kind, bool enable) = 0;

  // The kind that the reward is shown with, when there is such an icon.
  std::optional<ICON> shownKind() const;
  void showItemPicture(ItemImage& icon) const;

  Ref<SceneObject> iconObject(ICON kind) const { return m_icons.at(toInt(kind)); }
  template <class Icon>
  Ref<Icon> iconOf(ICON kind) const {
    return iconObject(kind) ? iconObject(kind)->template getComponent<Icon>() : nullptr;
  }

  std::optional<proto::RewardInfo> m_reward_info;
  std::optional<proto::ResultRewardInfo> m_result_reward_info;
  bool m_enable_reward_num = false;
  bool m_is_get = false;

 private:
  static constexpr int32_t kKinds = toInt(ICON::sizeof_ICON);

  void showWhenReady();
  void adoptIcon(ICON kind, Ref<SceneObject> icon);
  void onLoadEnd();
  void setIcon();

  Ref<SceneObject> m_link_icon;
  float m_icon_scale = 1;
  std::vector<IconCustomParam> m_icon_custom_prms;
  std::array<Ref<SceneObject>, kKinds> m_icons;
  int32_t m_load_num = 0;
  bool m_initialized = false;
  bool m_enable_new = false;

  COMPONENT(RewardIconBase, OZMComponent, BIND_OPTIONAL(m_link_icon),
            BIND(m_icon_scale, m_icon_custom_prms));
};

// The standard reward icon: <RewardSlot side="100"/>, or the template "Reward/Reward_00".
class RewardIcon : public RewardIconBase {
 public:
  // Loads the sub-icon templates of these icons once and keeps them, so that a list of rewards
  // fills without each icon waiting for its own. The callback runs once they are there, at once
  // when they are already.
  static void loadSharedTemplates(Action end_callback);

  // An owned card, and a bare item picture, in place of a reward.
  void SetCardInfo(Ptr<proto::CardInfo> card_info, bool enable_reward_num);
  void SetPictID(int32_t pict_id, bool enable_reward_num);

  void SetCardIconViewMode(IconViewMode view_mode);
  // True dims it.
  void SetColor(bool is_enable_color);

 protected:
  std::string_view templateOf(ICON kind) const override;
  void fillIcon(ICON kind) override;
  void setNewIcon(ICON kind, bool enable) override;

 private:
  void fillCard(CardIcon20_00& icon);
  void fillItem(ItemIcon10_00& icon);

  // Each is used by the next drawing only.
  Ptr<proto::CardInfo> m_card_info;
  int32_t m_pict_id = 0;
  IconViewMode m_cardicon_view_mode = IconViewMode::Rarity;

  COMPONENT(RewardIcon, RewardIconBase);
};

// A reward as large as a card, with its name: the template "Reward/RewardL_00", 360 by 460.
class RewardIconL : public RewardIconBase {
 public:
  enum class ANIM { IN, OUT, MACHINE };

  // False when it shows nothing.
  bool PlayAnim(ANIM anim);
  // Jumps to the clip's end.
  void EndAnim();
  bool IsPlayAnim() const;

 protected:
  std::string_view templateOf(ICON kind) const override;
  void prepareIcon(ICON kind) override;
  void fillIcon(ICON kind) override;
  void setNewIcon(ICON kind, bool enable) override;

 private:
  Ref<Animation> m_play_animation;
  std::string m_play_anim_name;

  COMPONENT(RewardIconL, RewardIconBase);
};

}  // namespace ui::common
