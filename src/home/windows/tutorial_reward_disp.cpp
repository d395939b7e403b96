/*
 * Shows what a beginner quest gives, as a picture with a caption. Four icons are requested at
 * creation and may arrive in any order; isCompleteInitialize turns true when the last is there,
 * and a call of SetRewardInfo with a reward dereferences all four, so it has to wait for that. The
 * reward's type picks the icon, the area and the label; an unlocked feature then joins that
 * caption or, when there is none, opens an area of its own. RewardDispSetter keeps no state and
 * works on the icons that it is given.
 */
#include "home/windows/tutorial_reward_disp.h"

#include "assets/pictures/texture_mgr.h"
#include "engine/input/box_collider.h"
#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "shared/masterdata/costume_table.h"
#include "shared/masterdata/navi_tables.h"
#include "shared/text/str_table.h"
#include "shop/rewards/reward.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/item_icons.h"
#include "ui/parts/icons/sphere_icons.h"

namespace ui::home {

REGISTER_COMPONENT(TutorialRewardDisp);

namespace {

using namespace common;

constexpr int32_t kPortraitSize = 81;
constexpr int32_t kPortraitTopic = 30;

// The values double as the last index of the unit's text, so BondPoints is 3 and Pieces is 4;
// reordering them would change the words shown.
enum class Unit { Gold = 2, BondPoints, Pieces };

std::string amountLine(int32_t num, Unit unit) {
  // The line break lets a feature's text follow on its own line; SetRewardInfo trims it when
  // nothing follows.
  return fmt::format("{}{}\n", num,
                     StrTable::format(StrTable::COMMON, 10, static_cast<int32_t>(unit)));
}

// Relies on the commanders standing at the start of FEATURE_TYPE, with DRAVEL_SINGER as the last
// of them.
bool isCommander(FEATURE_TYPE feature) { return feature <= FEATURE_TYPE::DRAVEL_SINGER; }

template <class Row>
void showOnlyPicture(ItemImage& icon, const Ptr<Row>& row) {
  // Without a master row the icon keeps its earlier picture and number, although SetItemIcon has
  // already switched it on.
  if (!row) return;
  icon.setImageFromPictID(row->item_pict_id);
  icon.setNumVisible(false);
}

}  // namespace

void RewardDispSetter::SetRewardDisp(const Reward& reward_info, ItemImage& item_icon,
                                     CardIcon20_00& card_icon, Sphere20_00& sphr_icon,
                                     BuddyIcon20_00& buddy_icon, bool is_show_cardnum,
                                     bool is_show_itemnum) {
  // Called within the cases and not ahead of the switch, so that a type without an icon leaves all
  // four as they are.
  const auto hideAll = [&] {
    for (const auto& icon :
         {item_icon.object(), card_icon.object(), sphr_icon.object(), buddy_icon.object()}) {
      icon->setActive(false);
    }
  };
  switch (reward_info.type) {
    using enum REWARD_TYPE;
    case GOLD:
    case ITEM:
    case FP:
    case COIN:
    case NAVI_CHARACTER:
    case COSTUME: hideAll(); return SetItemIcon(reward_info, item_icon, is_show_itemnum);
    case CARD:
    case CARD_STACK: hideAll(); return SetCardIcon(reward_info, card_icon, is_show_cardnum);
    case SPHR: hideAll(); return SetSphrIcon(reward_info, sphr_icon);
    case BUDDY: hideAll(); return SetBuddyIcon(reward_info, buddy_icon);
    default: return;
  }
}

void RewardDispSetter::SetCardIcon(const Reward& reward_info, CardIcon20_00& card_icon,
                                   bool is_show_cardnum) {
  card_icon.object()->setActive(true);
  card_icon.setDataFromID(reward_info.reward_typeid);
  // When the number is not wanted the icon is told 1, so a stack of 5 looks like a single card.
  card_icon.setCardNum(is_show_cardnum ? reward_info.num : 1);
}

void RewardDispSetter::SetSphrIcon(const Reward& reward_info, Sphere20_00& sphr_icon) {
  sphr_icon.object()->setActive(true);
  sphr_icon.setDataFromID(reward_info.reward_typeid);
}

void RewardDispSetter::SetBuddyIcon(const Reward& reward_info, BuddyIcon20_00& buddy_icon) {
  buddy_icon.object()->setActive(true);
  buddy_icon.setDataFromID(reward_info.reward_typeid);
}

void RewardDispSetter::SetItemIcon(const Reward& reward_info, ItemImage& item_icon,
                                   bool is_show_itemnum) {
  item_icon.object()->setActive(true);
  const int32_t id = reward_info.reward_typeid;
  // Gold, bond points and crystals have fixed pictures, and items look theirs up by id; these go
  // on to the number below. Characters and costumes return early, because their number stays
  // hidden whatever is_show_itemnum says.
  switch (reward_info.type) {
    using enum REWARD_TYPE;
    case GOLD: item_icon.setImageFromPictID(GoldIconID); break;
    case FP: item_icon.setImageFromPictID(BondsPointIconID); break;
    case COIN: item_icon.setImageFromPictID(CrystalIconID); break;
    case COMPLETE_ITEM:
    case ITEM: item_icon.setDataFromID(id); break;
    case NAVI_CHARACTER:
      return showOnlyPicture(item_icon, NaviDataContainer::Instance()->getNaviCsvData(id));
    case COSTUME: return showOnlyPicture(item_icon, CostumeContainer::Instance()->getData(id));
    default: return;
  }
  item_icon.setNum(reward_info.num);
  item_icon.setNumVisible(is_show_itemnum);
}

template <class Icon>
void TutorialRewardDisp::createIcon(std::string_view template_name, Ref<SceneObject> link,
                                    Ref<Icon> TutorialRewardDisp::*field) {
  // Runs when the icon has been created, and `field` says which member takes it. An icon that
  // could not be made leaves its member empty, so isCompleteInitialize stays false and the
  // callback is not raised.
  const auto adopt = [this, field](Ref<Icon> icon) {
    if (!icon) return;
    this->*field = icon;
    // The icons are for display here, so the colliders of the icon and its children are turned off
    // and it takes no taps.
    for (const auto& collider : icon->template getComponentsInChildren<BoxCollider>(Search::All)) {
      collider->set_enabled(false);
    }
    isCompleteInitialize = itemIcon && cardIcon && sphrIcon && buddyIcon;
    if (isCompleteInitialize) OnLoadedIconCallback();
  };
  UIMgr::create<Icon>(template_name, link, bind(this, adopt), this);
}

void TutorialRewardDisp::onCreate() {
  createIcon("Item/Item10_00", itemLink, &TutorialRewardDisp::itemIcon);
  // Card, sphere and buddy icons share one link, which works because SetRewardDisp shows at most
  // one of the four icons at a time.
  createIcon("Card/Card20_00", cardLink, &TutorialRewardDisp::cardIcon);
  createIcon("Sphere/Sphere20_00", cardLink, &TutorialRewardDisp::sphrIcon);
  createIcon("Buddy/Buddy20_00", cardLink, &TutorialRewardDisp::buddyIcon);
  for (const auto& area : {dravelObject, itemObject, cardObject, menuObject})
    area->setActive(false);
}

void TutorialRewardDisp::SetRewardInfo(const std::optional<proto::RewardInfo>& reward_info,
                                       int64_t feature_flag) {
  // A reward of 3 items with a feature gives one caption of two lines in the item area. A feature
  // alone starts from an empty caption, and showFeature chooses the area and label.
  Caption caption = reward_info ? showReward(*reward_info) : Caption();
  if (const auto found = QuestUtility::GetFeatureType(feature_flag); found.first())
    showFeature(found.second(), caption);
  if (caption.label) caption.label->set_text(trim(caption.text));
}

TutorialRewardDisp::Caption TutorialRewardDisp::showReward(const proto::RewardInfo& reward) {
  // Cards show their number on the icon, since their caption is just the name; items hide it,
  // since their caption states the amount.
  RewardDispSetter::SetRewardDisp(reward, *itemIcon, *cardIcon, *sphrIcon, *buddyIcon, true, false);
  const auto asItem = [this](std::string text) {
    itemObject->setActive(true);
    return Caption{itemRewardLabel, std::move(text)};
  };
  const auto asPieces = [&](const std::string& name) {
    return asItem(name + " " + amountLine(reward.num, Unit::Pieces));
  };
  switch (reward.type) {
    using enum REWARD_TYPE;
    case GOLD: return asItem(amountLine(reward.num, Unit::Gold));
    case FP: return asItem(amountLine(reward.num, Unit::BondPoints));
    case ITEM: return asPieces(Reward::getName(reward));
    case COIN: return asPieces(StrTable::format(StrTable::TUTORIAL, 100, 0));
    case CARD:
    case CARD_STACK:
    case SPHR:
    case BUDDY:
      cardObject->setActive(true);
      return {cardRewardLabel, Reward::getName(reward) + "\n"};
    // No label means that no area was opened, so a feature that comes along is free to open its
    // own.
    default: return {};
  }
}

void TutorialRewardDisp::showFeature(FEATURE_TYPE feature, Caption& caption) {
  // Features after ITEM in the enumeration add neither picture nor text.
  if (feature > FEATURE_TYPE::ITEM) return;
  // With a reward on show its label is kept and the feature's text is added below; the feature's
  // own area stays closed.
  if (!caption.label) {
    (isCommander(feature) ? dravelObject : menuObject)->setActive(true);
    caption.label = isCommander(feature) ? dravelRewardLabel : menuRewardLabel;
  }
  SetDravelTexture(feature);
  caption.text += StrTable::format(StrTable::TUTORIAL, 1, toInt(feature));
}

void TutorialRewardDisp::SetDravelTexture(FEATURE_TYPE feature_type) {
  if (!isCommander(feature_type)) return;
  const auto show = [this](Ptr<Texture> picture) {
    dravelTexture->set_texture(std::move(picture));
  };
  // The picture arrives later, so the area can be visible before its portrait is set. Portraits
  // are numbered one above the feature: value 0 asks for 1.
  TextureMgr::loadCharIconAsync(kPortraitSize, kPortraitTopic, toInt(feature_type) + 1, 0,
                                TextureMgr::kPlain, bind(this, show));
}

}  // namespace ui::home
