#pragma once

#include "app/session/session_types.h"
#include "net/api/records/reward.h"
#include "shared/singleton/ozm_component.h"

namespace engine {
class Label;
class TextureWidget;
}  // namespace engine

namespace ui::common {
class BuddyIcon20_00;
class CardIcon20_00;
class ItemIcon10_00;
class ItemImage;
class Sphere20_00;
}  // namespace ui::common

namespace ui::home {

// Puts a reward into the one of four icons that suits it.
struct RewardDispSetter {
  static constexpr int32_t BondsPointIconID = 10020;
  static constexpr int32_t GoldIconID = 10030;
  static constexpr int32_t CrystalIconID = 10050;
  using Reward = proto::RewardInfo;

  // Hides the other three. A reward that suits none changes nothing.
  static void SetRewardDisp(const Reward& reward_info, common::ItemImage& item_icon,
                            common::CardIcon20_00& card_icon, common::Sphere20_00& sphr_icon,
                            common::BuddyIcon20_00& buddy_icon, bool is_show_cardnum,
                            bool is_show_itemnum);
  static void SetCardIcon(const Reward& reward_info, common::CardIcon20_00& card_icon,
                          bool is_show_cardnum);
  static void SetSphrIcon(const Reward& reward_info, common::Sphere20_00& sphr_icon);
  static void SetBuddyIcon(const Reward& reward_info, common::BuddyIcon20_00& buddy_icon);
  static void SetItemIcon(const Reward& reward_info, common::ItemImage& item_icon,
                          bool is_show_itemnum);
};

// What a beginner quest gives, a reward and a feature: the tag <QuestRewardDisp>.
class TutorialRewardDisp : public OZMComponent {
 public:
  // Raised once, when the icons are there. That may be before anyone has subscribed.
  Event<> OnLoadedIconCallback;
  bool isCompleteInitialize = false;

  // Only once the icons are there. Of the features, the first counts.
  void SetRewardInfo(const std::optional<proto::RewardInfo>& reward_info, int64_t feature_flag);
  void SetDravelTexture(FEATURE_TYPE feature_type);

  void onCreate() override;

 private:
  // What is written beside the picture, and where.
  struct Caption {
    Ref<Label> label;
    std::string text;
  };

  template <class Icon>
  void createIcon(std::string_view template_name, Ref<SceneObject> link,
                  Ref<Icon> TutorialRewardDisp::*field);
  Caption showReward(const proto::RewardInfo& reward);
  void showFeature(FEATURE_TYPE feature, Caption& caption);

  Ref<SceneObject> dravelObject;
  Ref<TextureWidget> dravelTexture;
  Ref<Label> dravelRewardLabel;
  Ref<SceneObject> itemObject;
  Ref<SceneObject> itemLink;
  Ref<Label> itemRewardLabel;
  Ref<SceneObject> cardObject;
  Ref<SceneObject> cardLink;
  Ref<Label> cardRewardLabel;
  Ref<SceneObject> menuObject;
  Ref<Label> menuRewardLabel;
  Ref<common::ItemIcon10_00> itemIcon;
  Ref<common::CardIcon20_00> cardIcon;
  Ref<common::Sphere20_00> sphrIcon;
  Ref<common::BuddyIcon20_00> buddyIcon;
  COMPONENT(TutorialRewardDisp, OZMComponent,
            BIND(dravelObject, dravelTexture, dravelRewardLabel, itemObject, itemLink,
                 itemRewardLabel, cardObject, cardLink, cardRewardLabel, menuObject,
                 menuRewardLabel));
};

}  // namespace ui::home
