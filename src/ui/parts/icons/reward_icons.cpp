#include "ui/parts/icons/reward_icons.h"

#include "assets/file_loader.h"
#include "engine/input/box_collider.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/costume_table.h"
#include "shared/masterdata/navi_tables.h"
#include "shop/rewards/reward.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/chat_icons.h"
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
    default: return std::nullopt;
  }
}

// For the rewards that look like an item but are none; 0 when no table knows it.
int32_t itemPictureOf(const proto::RewardInfo& reward) {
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

bool isCounted(REWARD_TYPE type) {
  return type != REWARD_TYPE::NAVI_CHARACTER && type != REWARD_TYPE::COSTUME;
}

}  // namespace

REGISTER_COMPONENT(RewardIcon);
REGISTER_COMPONENT(RewardIconL);

void RewardIconBase::initialize(Action end_callback) {
  if (m_initialized) return end_callback();
  if (end_callback) m_load_end_cb += std::move(end_callback);
  if (m_load_num > 0) return;

  m_load_num = kKinds;
  for (const ICON kind : {ICON_CARD, ICON_ITEM, ICON_SPHR, ICON_CHAT, ICON_BUDDY}) {
    if (!m_link_icon || templateOf(kind).empty()) {
      onLoadEnd();
      continue;
    }
    const auto adopt = [this, kind](Ref<SceneObject> icon) { adoptIcon(kind, icon); };
    UIMgr::create2DAsync(templateOf(kind), m_link_icon, bind(this, adopt), this);
  }
}

void RewardIconBase::setReward(std::optional<proto::RewardInfo> reward_info, bool enable_reward_num,
                               bool is_get) {
  m_result_reward_info.reset();
  m_reward_info = std::move(reward_info);
  m_enable_reward_num = enable_reward_num;
  m_is_get = is_get;
  showWhenReady();
}

void RewardIconBase::setReward(const proto::ResultRewardInfo& result_reward, bool enable_reward_num,
                               bool is_get) {
  m_result_reward_info = result_reward;
  m_reward_info = result_reward.reward;
  m_enable_new = result_reward.is_new == 1;
  m_enable_reward_num = enable_reward_num;
  m_is_get = is_get;
  showWhenReady();
}

void RewardIconBase::setNew(bool enable) {
  m_enable_new = enable;
  if (!m_initialized) return initialize();
  if (const std::optional<ICON> kind = shownKind()) setNewIcon(*kind, enable);
}

float RewardIconBase::getIconScale(ICON icon_type) const {
  const std::optional<IconCustomParam> custom = getIconCustomParam(icon_type);
  return custom ? custom->scale : m_icon_scale;
}

std::optional<RewardIconBase::IconCustomParam> RewardIconBase::getIconCustomParam(
    ICON icon_type) const {
  const auto found = std::ranges::find(m_icon_custom_prms, icon_type, &IconCustomParam::type);
  return found == m_icon_custom_prms.end() ? std::nullopt : std::optional(*found);
}

void RewardIconBase::onDestroyed() {
  for (Ref<SceneObject>& icon : m_icons) {
    if (icon) destroy(std::exchange(icon, nullptr));
  }
  OZMComponent::onDestroyed();
}

std::optional<ICON> RewardIconBase::shownKind() const {
  const std::optional<ICON> kind = m_reward_info ? kindOf(m_reward_info->type) : std::nullopt;
  return kind && iconObject(*kind) ? kind : std::nullopt;
}

void RewardIconBase::showItemPicture(ItemImage& icon) const {
  if (m_reward_info->type == REWARD_TYPE::ITEM) {
    icon.setDataFromID(m_reward_info->reward_typeid);
  } else {
    icon.setImageFromPictID(itemPictureOf(*m_reward_info));
  }
}

void RewardIconBase::showWhenReady() { m_initialized ? setIcon() : initialize(); }

void RewardIconBase::adoptIcon(ICON kind, Ref<SceneObject> icon) {
  m_icons.at(toInt(kind)) = icon;
  if (icon) {
    icon->setActive(false);
    // The sphere and buddy pictures would otherwise take the touch meant for what holds them.
    if (kind == ICON_SPHR || kind == ICON_BUDDY)
      icon->getComponent<IconImage>()->setEnableBoxCol(false);
    prepareIcon(kind);
  } else if (kind == ICON_CARD) {
    Dbg::LogWarning("Reward Icon Read Error");
  }
  onLoadEnd();
}

void RewardIconBase::onLoadEnd() {
  if (--m_load_num > 0) return;
  m_initialized = true;
  setIcon();
  std::exchange(m_load_end_cb, {})();
}

void RewardIconBase::setIcon() {
  const std::optional<ICON> kind = shownKind();
  for (const Ref<SceneObject>& icon : m_icons) showPart(icon, kind && icon == iconObject(*kind));
  // A reward without an icon of its own, such as fame, leaves the link at its natural size.
  if (!kind && m_reward_info && !kindOf(m_reward_info->type) && m_link_icon)
    m_link_icon->set_localScale({1, 1, 1});
  if (!kind) return;

  fillIcon(*kind);
  m_link_icon->set_localScale({getIconScale(*kind), getIconScale(*kind), 1});
  setNewIcon(*kind, m_enable_new);
}

void RewardIcon::SetCardInfo(Ptr<proto::CardInfo> card_info, bool enable_reward_num) {
  m_card_info = std::move(card_info);
  setReward(proto::RewardInfo{.type = REWARD_TYPE::CARD}, enable_reward_num);
}

void RewardIcon::SetPictID(int32_t pict_id, bool enable_reward_num) {
  m_pict_id = pict_id;
  setReward(proto::RewardInfo{.type = REWARD_TYPE::ITEM}, enable_reward_num);
}

void RewardIcon::SetCardIconViewMode(IconViewMode view_mode) {
  m_cardicon_view_mode = view_mode;
  if (!isInitialized()) return initialize();
  if (const auto card = iconOf<CardIcon20_00>(ICON_CARD)) card->set_viewMode(view_mode);
  if (const auto sphere = iconOf<Sphere20_00>(ICON_SPHR)) sphere->set_viewMode(view_mode);
  if (const auto buddy = iconOf<BuddyIcon20_00>(ICON_BUDDY)) buddy->set_viewMode(view_mode);
}

void RewardIcon::SetColor(bool is_enable_color) {
  const std::optional<ICON> kind = shownKind();
  if (kind == ICON_CARD) iconOf<CardIcon20_00>(*kind)->setColorFilter(!is_enable_color);
  if (kind == ICON_ITEM) iconOf<ItemIcon10_00>(*kind)->setColorGray(is_enable_color);
  if (kind == ICON_SPHR) iconOf<Sphere20_00>(*kind)->setFilterColor(is_enable_color);
  if (kind == ICON_CHAT) iconOf<ChatSelectIcon>(*kind)->setColor(!is_enable_color);
  if (kind == ICON_BUDDY) iconOf<BuddyIcon20_00>(*kind)->setFilterColor(is_enable_color);
}

namespace {

constexpr std::array<std::string_view, 5> kSmallIconTemplates{
    "Card/Card20_00", "Item/Item10_00", "Sphere/Sphere20_00", "Chat/Chat_00", "Buddy/Buddy20_00"};

}  // namespace

std::string_view RewardIcon::templateOf(ICON kind) const {
  return kSmallIconTemplates.at(toInt(kind));
}

void RewardIcon::loadSharedTemplates(Action end_callback) {
  std::vector<std::string> paths;
  for (const std::string_view name : kSmallIconTemplates)
    paths.push_back(UIMgr::getAssetPath(name));
  FileLoader& loader = fileLoader();
  const bool is_kept = std::ranges::all_of(paths, [&](const std::string& path) {
    return static_cast<bool>(loader.loadFromCache(path));
  });
  if (is_kept) return end_callback();
  constexpr bool kKeep = true;
  loader.loadAsync(
      paths, [end_callback](const FileLoader::AssetMap&) { end_callback(); }, {}, 0, kKeep);
}

void RewardIcon::fillIcon(ICON kind) {
  const auto fillGear = [this](const auto& icon) {
    icon->setDataFromID(m_reward_info->reward_typeid);
    icon->setGetIconVisible(m_is_get);
  };
  if (kind == ICON_CARD) fillCard(*iconOf<CardIcon20_00>(kind));
  if (kind == ICON_ITEM) fillItem(*iconOf<ItemIcon10_00>(kind));
  if (kind == ICON_SPHR) fillGear(iconOf<Sphere20_00>(kind));
  if (kind == ICON_CHAT) iconOf<ChatSelectIcon>(kind)->setDataFromID(m_reward_info->reward_typeid);
  if (kind == ICON_BUDDY) fillGear(iconOf<BuddyIcon20_00>(kind));
}

void RewardIcon::fillCard(CardIcon20_00& icon) {
  if (m_card_info) {
    icon.setDataFromCardInfo(std::exchange(m_card_info, nullptr));
  } else {
    icon.setDataFromID(m_reward_info->reward_typeid);
  }
  icon.setGetIconVisible(m_is_get);
  icon.setCardNum(m_enable_reward_num ? m_reward_info->num : 1);

  const int32_t used = m_result_reward_info ? m_result_reward_info->auto_fusion_used : 0;
  icon.setChangeToMatIconVisible(used > 0);
  if (used > 0 && m_reward_info->type == REWARD_TYPE::CARD_STACK) {
    icon.setChangeToMatNum(used);
  } else {
    icon.setChangeToMatNumVisible(false);
  }
  icon.set_viewMode(m_cardicon_view_mode);
}

void RewardIcon::fillItem(ItemIcon10_00& icon) {
  const proto::RewardInfo& reward = *m_reward_info;
  if (m_enable_reward_num && reward.num > 0 && isCounted(reward.type)) {
    icon.setNum(reward.num);
  } else {
    icon.setNumVisible(false);
  }

  if (m_pict_id > 0) {
    icon.setImageFromPictID(std::exchange(m_pict_id, 0));
  } else {
    showItemPicture(icon);
  }

  const bool is_result = m_result_reward_info && reward.type == REWARD_TYPE::ITEM;
  const int32_t used = is_result ? m_result_reward_info->auto_loveup_used : 0;
  icon.setChangeToMatIconVisible(used > 0);
  icon.setChangeToMatNum(used);
}

void RewardIcon::setNewIcon(ICON kind, bool enable) {
  if (const auto marks = iconOf<ListMarks>(kind)) marks->showNew(enable);
}

bool RewardIconL::PlayAnim(ANIM anim) {
  static constexpr std::array kClips{"Card10_All_In_00", "Card10_All_Out_00",
                                     "Card10_Machine_Int_00"};
  EndAnim();
  const std::optional<ICON> kind = shownKind();
  const std::string_view clip = kClips.at(static_cast<size_t>(anim));
  if (!kind || !iconOf<Animation>(*kind)->replay(clip)) return false;
  m_play_animation = iconOf<Animation>(*kind);
  m_play_anim_name = clip;
  return true;
}

void RewardIconL::EndAnim() {
  if (IsPlayAnim()) m_play_animation->state(m_play_anim_name)->set_normalizedTime(1);
  m_play_animation = nullptr;
}

bool RewardIconL::IsPlayAnim() const {
  return m_play_animation && m_play_animation->isPlaying(m_play_anim_name);
}

std::string_view RewardIconL::templateOf(ICON kind) const {
  static constexpr std::array kTemplates{"Card/Card10_00", "Item/Item10_10", "Sphere/Sphere10_00",
                                         "", "Buddy/Buddy10_00"};
  return kTemplates.at(toInt(kind));
}

void RewardIconL::prepareIcon(ICON kind) {
  if (kind == ICON_CARD) {
    for (const auto& collider : iconObject(kind)->getComponentsInChildren<BoxCollider>(Search::All))
      collider->set_enabled(false);
  }
  if (kind == ICON_CARD) iconOf<CardImage>(kind)->CreateRenderer();
}

void RewardIconL::fillIcon(ICON kind) {
  const proto::RewardInfo& reward = *m_reward_info;
  if (kind == ICON_CARD) iconOf<CardIcon10_00>(kind)->setDataFromID(reward.reward_typeid);
  const auto fillNamed = [&reward](const auto& icon) {
    icon->setName(Reward::getName(reward));
    icon->setDataFromID(reward.reward_typeid);
  };
  if (kind == ICON_SPHR) fillNamed(iconOf<Sphere10_00>(kind));
  if (kind == ICON_BUDDY) fillNamed(iconOf<BuddyIcon10_00>(kind));
  if (kind != ICON_ITEM) return;

  ItemIcon10_10& item = *iconOf<ItemIcon10_10>(kind);
  item.setNum(reward.num);
  item.setNumVisible(m_enable_reward_num && isCounted(reward.type));
  item.setName(Reward::getName(reward));
  showItemPicture(item);
}

void RewardIconL::setNewIcon(ICON kind, bool enable) {
  if (const auto card = iconOf<CardIcon10_00>(kind)) return card->setNewIconVisible(enable);
  if (const auto marks = iconOf<NewMarks>(kind)) marks->show(enable);
}

void RewardIconBase::setGachaResult(const proto::RewardInfo& reward_info, bool is_card,
                                    bool is_new) {
  setReward(reward_info, !is_card);
  setNew(is_new);
}

}  // namespace ui::common
