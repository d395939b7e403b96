#pragma once

#include "engine/prelude.h"
#include "net/api/records/reward.h"
#include "shared/singleton/ozm_component.h"
#include "ui/factory/scene_object_mgr.h"
#include "ui/parts/icons/view_mode.h"

namespace engine {
class Animation;
}
namespace proto {
struct CardInfo;
}
struct GachaResultData;

namespace ui::common {

class BuddyIcon10_00;
class BuddyIcon20_00;
class CardIcon10_00;
class CardIcon20_00;
class ChatSelectIcon;
class ItemIcon10_00;
class ItemIcon10_10;
class ItemImage;
class Sphere10_00;
class Sphere20_00;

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
  void setGachaResult(const GachaResultData& result_data);

  const std::optional<proto::RewardInfo>& reward_info() const { return m_reward_info; }
  bool enable_reward_num() const { return m_enable_reward_num; }
  float getIconScale(ICON icon_type) const;
  std::optional<IconCustomParam> getIconCustomParam(ICON icon_type) const;

 protected:
  // Each makes the icon of its kind under the link, and counts its load as ended once it has come,
  // or at once where there is none to make.
  virtual void LoadCardIcon() { countLoadEnd(); }
  virtual void LoadItemIcon() { countLoadEnd(); }
  virtual void LoadSphereIcon() { countLoadEnd(); }
  virtual void LoadChatIcon() { countLoadEnd(); }
  virtual void LoadBuddyIcon() { countLoadEnd(); }
  // Shows the reward; the base scales the link for its kind and sets the new mark.
  virtual void setIcon();
  virtual void setNewIcon(bool /*enable*/) {}

  // Makes the template under the link and hands what came of it, maybe nothing, to `adopt`; the
  // load then counts as ended. Without a link it ends at once.
  void loadIcon(std::string_view template_name, CreateCallback adopt);
  // The kind of icon that the reward is shown with; none for a reward that has no icon.
  std::optional<ICON> rewardKind() const;
  void showItemPicture(ItemImage& icon) const;

 private:
  static constexpr int32_t kKinds = toInt(ICON::sizeof_ICON);

  void showWhenReady();
  void countLoadEnd();
  void onLoadEnd();

  Ref<SceneObject> m_link_icon;
  float m_icon_scale = 1;
  std::vector<IconCustomParam> m_icon_custom_prms;
  bool m_initialized = false;
  int32_t m_load_num = 0;

 public:
  // Raised once, when the icons are there.
  Event<> m_load_end_cb;

 protected:
  std::optional<proto::ResultRewardInfo> m_result_reward_info;
  std::optional<proto::RewardInfo> m_reward_info;
  bool m_enable_reward_num = false;
  bool m_enable_new = false;
  bool m_is_get = false;

 private:
  COMPONENT(RewardIconBase, OZMComponent, BIND_OPTIONAL(m_link_icon),
            BIND(m_icon_scale, m_icon_custom_prms));
};

// The standard reward icon: <RewardSlot side="100"/>, or the template "Reward/Reward_00".
class RewardIcon : public RewardIconBase {
 public:
  // Makes a hidden reward icon under `parent` and calls `loaded` once it has loaded the templates
  // that reward icons are made from (at once when the icon cannot be made). `owner` gone, nothing.
  static void makeHidden(Ref<SceneObject> parent, Action loaded, Ref<Object> owner);

  // An owned card, and a bare item picture, in place of a reward.
  void SetCardInfo(Ptr<proto::CardInfo> card_info, bool enable_reward_num);
  void SetPictID(int32_t pict_id, bool enable_reward_num);

  void SetCardIconViewMode(IconViewMode view_mode);
  // True dims it.
  void SetColor(bool is_enable_color);

  // The icons of each kind go with it, wherever their link is.
  void onDestroyed() override;

 protected:
  void LoadCardIcon() override;
  void LoadItemIcon() override;
  void LoadSphereIcon() override;
  void LoadChatIcon() override;
  void LoadBuddyIcon() override;
  void setIcon() override;
  void setNewIcon(bool enable) override;

 private:
  void hideIcons();
  void showCard();
  void showItem();

  Ref<CardIcon20_00> m_card_icon;
  Ref<ItemIcon10_00> m_item_icon;
  Ref<Sphere20_00> m_sphr_icon;
  Ref<ChatSelectIcon> m_chat_icon;
  Ref<BuddyIcon20_00> m_buddy_icon;
  // Each is used by the next drawing only.
  Ptr<proto::CardInfo> m_card_info;
  IconViewMode m_cardicon_view_mode = IconViewMode::Rarity;
  int32_t m_pict_id = 0;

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

  // The icons of each kind go with it, wherever their link is.
  void onDestroyed() override;

 protected:
  void LoadCardIcon() override;
  void LoadItemIcon() override;
  void LoadSphereIcon() override;
  void LoadBuddyIcon() override;
  void setIcon() override;
  void setNewIcon(bool enable) override;

 private:
  void hideIcons();
  // The first icon that is shown, in the order card, item, sphere, buddy.
  Ref<SceneObject> shownIcon() const;

  Ref<CardIcon10_00> m_card_icon;
  Ref<ItemIcon10_10> m_item_icon;
  Ref<Sphere10_00> m_sphr_icon;
  Ref<BuddyIcon10_00> m_buddy_icon;
  Ref<Animation> m_play_animation;
  std::string m_play_anim_name;

  COMPONENT(RewardIconL, RewardIconBase);
};

}  // namespace ui::common
