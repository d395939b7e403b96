/*
 * Shows one reward as the icon that fits its type, in a small or a large form. The first call that
 * needs the icons starts loading their templates under m_link_icon; until the last one arrives the
 * setters only store their values, and onLoadEnd then draws from them. After that setReward draws
 * at once through the subclass's setIcon, which picks and fills an icon and ends in the base
 * version for the scale and the new mark. Icons are reused from one reward to the next, so a draw
 * also has to clear what an earlier one left.
 */
#include "ui/parts/icons/reward_icons.h"

#include "engine/input/box_collider.h"
#include "gacha/result/gacha_result_data.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/costume_table.h"
#include "shared/masterdata/navi_tables.h"
#include "shop/rewards/reward.h"
#include "ui/factory/ui_mgr.h"
#include "ui/looks/color_change.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/chat_icons.h"
#include "ui/parts/icons/item_icons.h"
#include "ui/parts/icons/sphere_icons.h"

namespace ui::common {
namespace {

using ICON = RewardIconBase::ICON;
using enum RewardIconBase::ICON;

std::optional<ICON> kindOf(REWARD_TYPE type) {
  using enum REWARD_TYPE;
  switch (type) {
    case CARD:
    case CARD_STACK: return ICON_CARD;
    case GOLD:
    case ITEM:
    case FP:
    case COIN:
    case NAVI_CHARACTER:
    case COSTUME:
    case HONOR: return ICON_ITEM;
    case SPHR: return ICON_SPHR;
    case STAMP: return ICON_CHAT;
    case BUDDY: return ICON_BUDDY;
    // A reward of such a type leaves all the icons hidden.
    default: return std::nullopt;
  }
}

// For the rewards that look like an item but are none; 0 when no table knows it.
int32_t itemPictureOf(const proto::RewardInfo& reward) {
  // A missing row gives picture 0 instead of a null access.
  const auto pictureOf = [](const auto& row) { return row ? row->item_pict_id : 0; };
  switch (reward.type) {
    case REWARD_TYPE::GOLD: return RewardIconBase::GOLD_ICON_ID;
    case REWARD_TYPE::FP: return RewardIconBase::BONDS_POINT_ICON_ID;
    case REWARD_TYPE::COIN: return RewardIconBase::CRYSTAL_ICON_ID;
    case REWARD_TYPE::HONOR: return RewardIconBase::HONOR_ICON_ID;
    case REWARD_TYPE::NAVI_CHARACTER:
      return pictureOf(NaviDataContainer::Instance()->getNaviCsvData(reward.reward_typeid));
    case REWARD_TYPE::COSTUME:
      return pictureOf(CostumeContainer::Instance()->getData(reward.reward_typeid));
    default: return 0;
  }
}

// A navigator or costume that its table knows shows its picture without a count.
bool isCounted(const proto::RewardInfo& reward) {
  switch (reward.type) {
    case REWARD_TYPE::NAVI_CHARACTER:
      return !NaviDataContainer::Instance()->getNaviCsvData(reward.reward_typeid);
    case REWARD_TYPE::COSTUME: return !CostumeContainer::Instance()->getData(reward.reward_typeid);
    default: return true;
  }
}

// The new mark is shown while the colour changer lists the widgets, so that it is tinted with the
// rest of the icon when it shows later.
template <class Icon>
void collectWithNewMark(Icon& icon) {
  icon.setNewIconVisible(true);
  if (const auto tint = icon.template getComponent<WidgetChildColorChange>())
    tint->updateWidgetList(true, false);
  // A fresh icon starts without the mark; setNewIcon turns it on when the reward calls for it.
  icon.setNewIconVisible(false);
}

// Gives null both for a missing object and for one without the wanted component, so the loaders
// need only one test.
template <class Icon>
Ref<Icon> adopted(Ref<SceneObject> obj) {
  return obj ? obj->getComponent<Icon>() : nullptr;
}

template <class Icon>
void destroyIcon(Ref<Icon>& icon) {
  // The reference is cleared before the object goes, so a second call does nothing. The whole
  // object is destroyed, not just its icon component.
  if (icon) destroy(std::exchange(icon, nullptr)->object());
}

// The loaders of the standard icon read this by position: 0 card, 1 item, 2 sphere, 3 chat, 4
// buddy. In another order a loader would get a template without its component and end up with no
// icon.
constexpr std::array<std::string_view, 5> kSmallIconTemplates{
    "Card/Card20_00", "Item/Item10_00", "Sphere/Sphere20_00", "Chat/Chat_00", "Buddy/Buddy20_00"};

}  // namespace

REGISTER_COMPONENT(RewardIcon);
REGISTER_COMPONENT(RewardIconL);

// May be called any number of times: the first call starts the loads, calls made during them only
// add their callback, and later ones run it at once.
void RewardIconBase::initialize(Action end_callback) {
  if (m_initialized) return end_callback();
  if (end_callback) m_load_end_cb += std::move(end_callback);
  // A count above 0 means that loads are under way. The callback is queued before this test so
  // that a caller who comes in the middle is still told of the end.
  if (m_load_num > 0) return;

  // Set in full before the first load, since a load without m_link_icon ends within the call.
  // Counting up one by one would reach 0 after the first kind and report the end too early.
  m_load_num = kKinds;
  LoadCardIcon();
  LoadItemIcon();
  LoadSphereIcon();
  LoadChatIcon();
  LoadBuddyIcon();
}

void RewardIconBase::setReward(std::optional<proto::RewardInfo> reward_info, bool enable_reward_num,
                               bool is_get) {
  // The counts of an older result would otherwise show on a plain reward.
  m_result_reward_info.reset();
  m_reward_info = std::move(reward_info);
  m_enable_reward_num = enable_reward_num;
  m_is_get = is_get;
  // Comes last, as it may draw at once from the fields set above.
  showWhenReady();
}

void RewardIconBase::setReward(const proto::ResultRewardInfo& result_reward, bool enable_reward_num,
                               bool is_get) {
  // The whole result is kept beside its reward because the amounts used up as material are read
  // from it when the icon is drawn.
  m_result_reward_info = result_reward;
  m_reward_info = result_reward.reward;
  m_enable_new = result_reward.is_new == 1;
  m_enable_reward_num = enable_reward_num;
  m_is_get = is_get;
  showWhenReady();
}

void RewardIconBase::setNew(bool enable) {
  m_enable_new = enable;
  // The flag is already stored, so the draw at the end of the loads applies it.
  if (!m_initialized) return initialize();
  setNewIcon(enable);
}

void RewardIconBase::setGachaResult(const GachaResultData& result_data) {
  // A card is shown without its count. A plain reward does not touch the new flag, so setNew has
  // to set it for this result.
  setReward(result_data.reward_info, !result_data.isCard(), false);
  setNew(result_data.is_new);
}

float RewardIconBase::getIconScale(ICON icon_type) const {
  const std::optional<IconCustomParam> custom = getIconCustomParam(icon_type);
  return custom ? custom->scale : m_icon_scale;
}

// The first entry for the kind wins; without one, getIconScale falls back to the common
// m_icon_scale.
std::optional<RewardIconBase::IconCustomParam> RewardIconBase::getIconCustomParam(
    ICON icon_type) const {
  const auto found = std::ranges::find(m_icon_custom_prms, icon_type, &IconCustomParam::type);
  return found == m_icon_custom_prms.end() ? std::nullopt : std::optional(*found);
}

// The subclasses call this after filling their icon, so the new mark is set last, on top of
// whatever the data did.
void RewardIconBase::setIcon() {
  if (!m_reward_info) return;
  const std::optional<ICON> kind = rewardKind();
  const float scale = kind ? getIconScale(*kind) : 1;
  // The scale goes on the parent that the icons share, so it has to be set again for each reward:
  // a custom scale of one kind would otherwise stay on for the next.
  if (m_link_icon) m_link_icon->set_localScale({scale, scale, 1});
  setNewIcon(m_enable_new);
}

void RewardIconBase::loadIcon(std::string_view template_name, CreateCallback adopt) {
  // With nowhere to put an icon the load still counts as ended; otherwise the callbacks would wait
  // forever.
  if (!m_link_icon) return countLoadEnd();
  const auto arrived = [this, adopt](Ref<SceneObject> obj) {
    // The icon is stored before the load is counted, because the last count draws the reward and
    // must find it. A null object counts too, so one failed icon does not hold up the others.
    adopt(obj);
    countLoadEnd();
  };
  UIMgr::create2DAsync(template_name, m_link_icon, bind(this, arrived), this);
}

// Empty both without a reward and for a type that has no icon.
std::optional<ICON> RewardIconBase::rewardKind() const {
  return m_reward_info ? kindOf(m_reward_info->type) : std::nullopt;
}

// Needs a reward to be set. An item is looked up by its own id, and the other types by a picture
// id.
void RewardIconBase::showItemPicture(ItemImage& icon) const {
  if (m_reward_info->type == REWARD_TYPE::ITEM) {
    icon.setDataFromID(m_reward_info->reward_typeid);
    return;
  }
  // A navigator or costume without its row shows the empty picture, as an unknown item does,
  // rather than the reward that the icon showed before.
  icon.setImageFromPictID(itemPictureOf(*m_reward_info));
}

// Before the loads end nothing is drawn here: onLoadEnd picks up the stored reward, so of several
// set in the meantime only the last is seen.
void RewardIconBase::showWhenReady() { m_initialized ? setIcon() : initialize(); }

void RewardIconBase::countLoadEnd() {
  --m_load_num;
  onLoadEnd();
}

void RewardIconBase::onLoadEnd() {
  if (m_load_num > 0) return;
  // Set before the draw and the callbacks, so that a callback which sets another reward draws it
  // at once instead of waiting for a load.
  m_initialized = true;
  if (m_reward_info) setIcon();
  // The list is emptied before it runs, so each callback is called once. They come after the draw
  // and find the reward in place.
  std::exchange(m_load_end_cb, {})();
}

// The standard icon.

void RewardIcon::LoadCardIcon() {
  loadIcon(kSmallIconTemplates.at(0), [this](Ref<SceneObject> obj) {
    m_card_icon = adopted<CardIcon20_00>(obj);
    if (!m_card_icon) Dbg::LogWarning("Reward Icon Read Error");
    // Stays hidden until setIcon picks it; the other loaders do the same.
    showPart(m_card_icon, false);
  });
}

void RewardIcon::LoadItemIcon() {
  loadIcon(kSmallIconTemplates.at(1), [this](Ref<SceneObject> obj) {
    m_item_icon = adopted<ItemIcon10_00>(obj);
    showPart(m_item_icon, false);
  });
}

void RewardIcon::LoadSphereIcon() {
  loadIcon(kSmallIconTemplates.at(2), [this](Ref<SceneObject> obj) {
    m_sphr_icon = adopted<Sphere20_00>(obj);
    // Its picture would otherwise take the touch meant for what holds it.
    if (m_sphr_icon) m_sphr_icon->setEnableBoxCol(false);
    showPart(m_sphr_icon, false);
  });
}

void RewardIcon::LoadChatIcon() {
  loadIcon(kSmallIconTemplates.at(3), [this](Ref<SceneObject> obj) {
    m_chat_icon = adopted<ChatSelectIcon>(obj);
    showPart(m_chat_icon, false);
  });
}

void RewardIcon::LoadBuddyIcon() {
  loadIcon(kSmallIconTemplates.at(4), [this](Ref<SceneObject> obj) {
    m_buddy_icon = adopted<BuddyIcon20_00>(obj);
    if (m_buddy_icon) m_buddy_icon->setEnableBoxCol(false);
    showPart(m_buddy_icon, false);
  });
}

void RewardIcon::hideIcons() {
  showPart(m_card_icon, false);
  showPart(m_item_icon, false);
  showPart(m_sphr_icon, false);
  showPart(m_chat_icon, false);
  showPart(m_buddy_icon, false);
}

void RewardIcon::setIcon() {
  // The base version does nothing without a reward, so clearing a reward has to hide its icon
  // here.
  if (!m_reward_info) return hideIcons();
  const std::optional<ICON> kind = rewardKind();
  // Spheres and buddies take the same calls, so one generic lambda serves both types.
  const auto showGear = [this](const auto& icon) {
    showPart(icon, true);
    icon->setDataFromID(m_reward_info->reward_typeid);
    icon->setGetIconVisible(m_is_get);
  };
  if (kind == ICON_CARD && m_card_icon) showCard();
  if (kind == ICON_ITEM && m_item_icon) showItem();
  if (kind == ICON_SPHR && m_sphr_icon) showGear(m_sphr_icon);
  if (kind == ICON_CHAT && m_chat_icon) {
    showPart(m_chat_icon, true);
    m_chat_icon->setDataFromID(m_reward_info->reward_typeid);
  }
  if (kind == ICON_BUDDY && m_buddy_icon) showGear(m_buddy_icon);

  // An empty kind equals none of these, so a reward of an unsupported type fails every test above
  // and passes every one here. If the right icon failed to load, the others are hidden all the
  // same.
  if (kind != ICON_CARD) showPart(m_card_icon, false);
  if (kind != ICON_ITEM) showPart(m_item_icon, false);
  if (kind != ICON_SPHR) showPart(m_sphr_icon, false);
  if (kind != ICON_CHAT) showPart(m_chat_icon, false);
  if (kind != ICON_BUDDY) showPart(m_buddy_icon, false);
  RewardIconBase::setIcon();
}

void RewardIcon::showCard() {
  CardIcon20_00& icon = *m_card_icon;
  showPart(m_card_icon, true);
  if (m_card_info) {
    // Serves one draw: handing it over clears it, so that the next card is looked up by its id and
    // does not show this data again.
    icon.setDataFromCardInfo(std::exchange(m_card_info, nullptr));
  } else {
    icon.setDataFromID(m_reward_info->reward_typeid);
  }
  // An owned card clears the mark that the icon's last reward may have left.
  icon.setGetIconVisible(m_is_get);
  // With counts switched off the icon is told 1, which replaces the count of an earlier stack.
  icon.setCardNum(m_enable_reward_num ? m_reward_info->num : 1);

  // A plain reward hides the mark that an earlier result may have left.
  const int32_t used = m_result_reward_info ? m_result_reward_info->auto_fusion_used : 0;
  icon.setChangeToMatIconVisible(used > 0);
  // The amount is given only for a stack: a CARD_STACK with 2 used gets the mark and a 2, a single
  // CARD with 1 used just the mark.
  if (used > 0 && m_reward_info->type == REWARD_TYPE::CARD_STACK) {
    icon.setChangeToMatNum(used);
  } else {
    icon.setChangeToMatNumVisible(false);
  }
  icon.set_viewMode(m_cardicon_view_mode);
}

void RewardIcon::showItem() {
  ItemIcon10_00& icon = *m_item_icon;
  const proto::RewardInfo& reward = *m_reward_info;
  showPart(m_item_icon, true);
  // A count needs all three: 5 of an item shows 5, while an amount of 0 or a costume that its
  // table knows shows no number.
  if (m_enable_reward_num && reward.num > 0 && isCounted(reward)) {
    icon.setNum(reward.num);
  } else {
    icon.setNumVisible(false);
  }

  if (m_pict_id > 0) {
    // Taken once and set back to 0, so the next reward shows its own picture. An id of 0 or less
    // counts as none given.
    icon.setImageFromPictID(std::exchange(m_pict_id, 0));
  } else {
    showItemPicture(icon);
  }

  // A reused icon hides the mark of the love-up that an earlier result showed.
  const bool is_result = m_result_reward_info && reward.type == REWARD_TYPE::ITEM;
  // Types that merely look like items get 0, which takes the mark off.
  const int32_t used = is_result ? m_result_reward_info->auto_loveup_used : 0;
  icon.setChangeToMatIconVisible(used > 0);
  icon.setChangeToMatNum(used);
}

// Works on the icon of the current reward only. Items and stamps get no new mark.
void RewardIcon::setNewIcon(bool enable) {
  const std::optional<ICON> kind = rewardKind();
  if (kind == ICON_CARD && m_card_icon) m_card_icon->setNewIconVisible(enable);
  if (kind == ICON_SPHR && m_sphr_icon) m_sphr_icon->setNewIconVisible(enable);
  if (kind == ICON_BUDDY && m_buddy_icon) m_buddy_icon->setNewIconVisible(enable);
}

void RewardIcon::SetCardInfo(Ptr<proto::CardInfo> card_info, bool enable_reward_num) {
  // Stored before setReward, which may draw at once and use it up. The reward made below has
  // little more than its type, enough for rewardKind to choose the card icon.
  m_card_info = std::move(card_info);
  setReward(proto::RewardInfo{.type = REWARD_TYPE::CARD}, enable_reward_num);
}

void RewardIcon::SetPictID(int32_t pict_id, bool enable_reward_num) {
  // Stored first for the same reason as the card data above; the ITEM type brings up the item
  // icon, and this id replaces the picture.
  m_pict_id = pict_id;
  setReward(proto::RewardInfo{.type = REWARD_TYPE::ITEM}, enable_reward_num);
}

void RewardIcon::SetCardIconViewMode(IconViewMode view_mode) {
  // showCard reads the stored mode on each draw, so a card gets it even when it was set before the
  // loads ended.
  m_cardicon_view_mode = view_mode;
  if (!isInitialized()) return initialize();
  if (m_card_icon) m_card_icon->set_viewMode(view_mode);
  if (m_sphr_icon) m_sphr_icon->set_viewMode(view_mode);
  if (m_buddy_icon) m_buddy_icon->set_viewMode(view_mode);
}

// Changes only the icon of the current reward and stores nothing, so it has no effect before that
// icon is loaded and has to be called again after a change of kind. Cards and stamps receive the
// flag negated, the other kinds as it is.
void RewardIcon::SetColor(bool is_enable_color) {
  const std::optional<ICON> kind = rewardKind();
  if (kind == ICON_CARD && m_card_icon) m_card_icon->setColorFilter(!is_enable_color);
  if (kind == ICON_ITEM && m_item_icon) m_item_icon->setColorGray(is_enable_color);
  if (kind == ICON_SPHR && m_sphr_icon) m_sphr_icon->setFilterColor(is_enable_color);
  if (kind == ICON_CHAT && m_chat_icon) m_chat_icon->setColor(!is_enable_color);
  if (kind == ICON_BUDDY && m_buddy_icon) m_buddy_icon->setFilterColor(is_enable_color);
}

void RewardIcon::onDestroyed() {
  destroyIcon(m_card_icon);
  destroyIcon(m_item_icon);
  destroyIcon(m_sphr_icon);
  destroyIcon(m_chat_icon);
  destroyIcon(m_buddy_icon);
  RewardIconBase::onDestroyed();
}

// The large icon.

void RewardIconL::LoadCardIcon() {
  loadIcon("Card/Card10_00", [this](Ref<SceneObject> obj) {
    m_card_icon = adopted<CardIcon10_00>(obj);
    // Leaving early ends only this step: loadIcon still counts the load, and setIcon skips an icon
    // that is null.
    if (!m_card_icon) return;
    // The card would otherwise take the touch meant for what holds it.
    for (const auto& collider : obj->getComponentsInChildren<BoxCollider>(Search::All))
      collider->set_enabled(false);
    // Done while the icon is still active; it is hidden only as the last step.
    collectWithNewMark(*m_card_icon);
    m_card_icon->CreateRenderer();
    showPart(m_card_icon, false);
  });
}

void RewardIconL::LoadItemIcon() {
  loadIcon("Item/Item10_10", [this](Ref<SceneObject> obj) {
    m_item_icon = adopted<ItemIcon10_10>(obj);
    showPart(m_item_icon, false);
  });
}

void RewardIconL::LoadSphereIcon() {
  loadIcon("Sphere/Sphere10_00", [this](Ref<SceneObject> obj) {
    m_sphr_icon = adopted<Sphere10_00>(obj);
    if (!m_sphr_icon) return;
    m_sphr_icon->setEnableBoxCol(false);
    collectWithNewMark(*m_sphr_icon);
    showPart(m_sphr_icon, false);
  });
}

void RewardIconL::LoadBuddyIcon() {
  loadIcon("Buddy/Buddy10_00", [this](Ref<SceneObject> obj) {
    m_buddy_icon = adopted<BuddyIcon10_00>(obj);
    if (!m_buddy_icon) return;
    m_buddy_icon->setEnableBoxCol(false);
    collectWithNewMark(*m_buddy_icon);
    showPart(m_buddy_icon, false);
  });
}

void RewardIconL::hideIcons() {
  showPart(m_card_icon, false);
  showPart(m_item_icon, false);
  showPart(m_sphr_icon, false);
  showPart(m_buddy_icon, false);
}

void RewardIconL::setIcon() {
  // All are hidden first and one is shown again below, so the early returns leave nothing of the
  // previous reward on view.
  hideIcons();
  if (!m_reward_info) return;
  const proto::RewardInfo& reward = *m_reward_info;
  const std::optional<ICON> kind = rewardKind();
  // The large form draws nothing for a stamp, and the scale of m_link_icon stays as it was.
  if (kind == ICON_CHAT) return;
  const auto showNamed = [&reward](const auto& icon) {
    showPart(icon, true);
    icon->setName(Reward::getName(reward));
    icon->setDataFromID(reward.reward_typeid);
  };
  if (kind == ICON_ITEM && m_item_icon) {
    showPart(m_item_icon, true);
    if (m_enable_reward_num) m_item_icon->setNum(reward.num);
    // Has the last word after setNum: a costume that its table knows gets its number set and then
    // hidden. Unlike on the small icon, an amount of 0 is shown.
    m_item_icon->setNumVisible(m_enable_reward_num && isCounted(reward));
    m_item_icon->setName(Reward::getName(reward));
    showItemPicture(*m_item_icon);
  }
  if (kind == ICON_CARD && m_card_icon) {
    showPart(m_card_icon, true);
    m_card_icon->setDataFromID(reward.reward_typeid);
  }
  if (kind == ICON_SPHR && m_sphr_icon) showNamed(m_sphr_icon);
  if (kind == ICON_BUDDY && m_buddy_icon) showNamed(m_buddy_icon);
  RewardIconBase::setIcon();
}

void RewardIconL::setNewIcon(bool enable) {
  const std::optional<ICON> kind = rewardKind();
  if (kind == ICON_CARD && m_card_icon) m_card_icon->setNewIconVisible(enable);
  if (kind == ICON_SPHR && m_sphr_icon) m_sphr_icon->setNewIconVisible(enable);
  if (kind == ICON_BUDDY && m_buddy_icon) m_buddy_icon->setNewIconVisible(enable);
}

void RewardIconL::onDestroyed() {
  destroyIcon(m_card_icon);
  destroyIcon(m_item_icon);
  destroyIcon(m_sphr_icon);
  destroyIcon(m_buddy_icon);
  RewardIconBase::onDestroyed();
}

// setIcon leaves at most one icon active, so the first active one is the reward's. Null when
// nothing is shown.
Ref<SceneObject> RewardIconL::shownIcon() const {
  for (const Ref<SceneObject> icon : {m_card_icon ? m_card_icon->object() : nullptr,
                                      m_item_icon ? m_item_icon->object() : nullptr,
                                      m_sphr_icon ? m_sphr_icon->object() : nullptr,
                                      m_buddy_icon ? m_buddy_icon->object() : nullptr}) {
    if (icon && icon->activeSelf()) return icon;
  }
  return nullptr;
}

bool RewardIconL::PlayAnim(ANIM anim) {
  // Indexed by the value of ANIM, so the clips have to stay in the order of that enum; at throws
  // for a value past the last clip.
  static constexpr std::array kClips{"Card10_All_In_00", "Card10_All_Out_00",
                                     "Card10_Machine_Int_00"};
  // Finishes the clip before, so that its icon is not left halfway. This also clears the stored
  // animation, so after a false return IsPlayAnim is false too.
  EndAnim();
  const Ref<SceneObject> target = shownIcon();
  const std::string_view clip = kClips.at(static_cast<size_t>(anim));
  const Ref<Animation> animation = target ? target->getComponent<Animation>() : nullptr;
  // False when no icon is shown, when it has no Animation, or when the clip does not start.
  if (!animation || !animation->replay(clip)) return false;
  m_play_animation = animation;
  m_play_anim_name = clip;
  return true;
}

void RewardIconL::EndAnim() {
  // A clip still running is moved to its end rather than stopped where it is, so the icon takes
  // its final pose.
  if (IsPlayAnim()) m_play_animation->state(m_play_anim_name)->set_normalizedTime(1);
  m_play_animation = nullptr;
  m_play_anim_name.clear();
}

bool RewardIconL::IsPlayAnim() const {
  // Asks for the stored clip by name, so another clip on the same animation does not count.
  return m_play_animation && m_play_animation->isPlaying(m_play_anim_name);
}

// Creates a standard icon under the parent and loads its pictures ahead of use. Neither the return
// nor the callback hands the icon over, so the caller has to find it under the parent and show it.
void RewardIcon::makeHidden(Ref<SceneObject> parent, Action loaded, Ref<Object> owner) {
  UIMgr::create2DAsync(
      "Reward/Reward_00", parent,
      [loaded = std::move(loaded)](Ref<SceneObject> obj) {
        const Ref<RewardIcon> icon = obj ? obj->getComponent<RewardIcon>() : nullptr;
        // The callback also runs when no icon came, so that a caller waiting for it can go on.
        if (!icon) return loaded();
        // Hidden before its own loads start, so it is not seen empty while they run.
        obj->setActive(false);
        icon->initialize(loaded);
      },
      std::move(owner));
}

}  // namespace ui::common
