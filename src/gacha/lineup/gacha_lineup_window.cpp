/*
 * Shows the prizes of one gacha of a group and lets the player switch between the group's types
 * and draw sizes. OpenAndSetData picks the gacha and requests the lineups; the answer, once the
 * icon templates are loaded too, leads to OnOpenAndSetData, which fills the list and opens the
 * window. The type and size buttons only change the current gacha and fill the list again from
 * what GachaMgr holds. The list items fetch their prize from the window by index, and a long press
 * hands that prize back to it for a detail view.
 */
#include "gacha/lineup/gacha_lineup_window.h"

#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "engine/widgets/controls/button.h"
#include "gacha/gacha_mgr.h"
#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/icons/reward_icons.h"

using proto::GachaInfo;
using proto::GachaLineupInfo;

namespace ui::gacha {

REGISTER_COMPONENT(GachaLineupWindow);
REGISTER_COMPONENT(GachaLineupWindowListItem);

namespace {

constexpr int32_t kDescTexts = 50;
constexpr int32_t kSizeTexts = 0;
constexpr int32_t kSizeText = 10;
constexpr int kTypeButtons = 5;
constexpr char kCountFormat[] = "×{0:D}";

}  // namespace

// Hidden until its prizes have come.
bool GachaLineupWindow::DoInitialize() {
  object()->setActive(false);
  m_desc_label->set_text(StrTable::format(StrTable::GACHA, kDescTexts, 0));
  // Set before the icon is requested, so that a callback arriving before makeHidden returns still
  // leaves the flag false.
  m_is_icon_loading = true;
  // A hidden reward icon of our own loads the templates that the prizes' icons are made from.
  const auto loaded = [this] {
    m_is_icon_loading = false;
    // True only if the lineup was answered first and has been waiting for the icons. Otherwise the
    // answer, when it comes, opens the window itself.
    if (m_is_open_request) EndIconLoadingWait();
  };
  common::RewardIcon::makeHidden(object(), bind(this, loaded), this);
  return true;
}

void GachaLineupWindow::onDestroyed() {
  m_item_info_window.reset();
  CmnWindowBase::onDestroyed();
}

// A press that was running does not carry over to the next opening.
void GachaLineupWindow::DoClose() {
  m_lineup_list->disablePressFlag();
  CmnWindowBase::DoClose();
}

void GachaLineupWindow::OpenAndSetData(int32_t gachaid, const GachaSelector::GroupData& group,
                                       int32_t popupid) {
  groupData = group;
  m_gachaid = gachaid;
  // Starts from 0 so that the previous group's size cannot win. The window opens on the largest
  // draw: sizes 1 and 10 give 10.
  gachaCount = 0;
  std::vector<int32_t> ids;
  for (const Ptr<GachaInfo>& gacha : group.gacha_info_list) {
    ids.push_back(gacha->gachaid);
    gachaCount = std::max(gachaCount, gacha->card_num_max);
  }
  // Needs the group and the size set above. It replaces the caller's gacha id with the preferred
  // type of the largest draw; the caller's id stays only if no variant of that size has one of the
  // types tried.
  SetGachaIDFromDefaultDravalType();
  UpdateVisibleTypeButton();
  // The ids of the whole group go out in one request, so that a later change of type or size can
  // be served without another.
  ServiceLocator<GachaMgr>::Instance()->GachaLineupShow2Send(
      std::move(ids), bind(this, &GachaLineupWindow::OnLineupAnswered), popupid);
}

void GachaLineupWindow::OnLineupAnswered() {
  // Opening needs both the lineup and the icon templates, and whichever comes last triggers it.
  if (m_is_icon_loading) return SetIconLoadingWait();
  OnOpenAndSetData();
}

void GachaLineupWindow::SetIconLoadingWait() {
  m_is_open_request = true;
  // This wall is taken down in EndIconLoadingWait, so the two must stay paired.
  ScreenEffectMgr::Instance()->createWall();
}

void GachaLineupWindow::EndIconLoadingWait() {
  m_is_open_request = false;
  ScreenEffectMgr::Instance()->clearCreateWall();
  OnOpenAndSetData();
}

// Without a lineup of the current gacha (its request failed) the list stays as it was, and the
// answer is false.
bool GachaLineupWindow::OnSetData() {
  Ptr<proto::GachaLineupShow2ReceiveData> lineup =
      ServiceLocator<GachaMgr>::Instance()->GetGachaLineup(m_gachaid);
  if (!lineup) return false;
  m_lineup = std::move(lineup);
  // Must follow the change of m_lineup and precede current(), since the index is a position in
  // that very reply. A reply without this gacha gives -1, and the list is then set to 0 items.
  SetGachaIndex();
  m_scale_obj->setActive(true);
  const proto::GachaLineupGachaInfo* shown = current();
  m_lineup_list->setItemCount(shown ? static_cast<int32_t>(shown->gacha_lineup_list.size()) : 0);
  m_lineup_list->updateItems();
  m_lineup_list->setItemIndex(0, false);
  UpdateSelectTypeButton();
  return true;
}

// Opens only on the lineup of the gacha now chosen. When its request has failed, what the window
// still holds from an earlier opening may be another group's, and is not shown for this one.
void GachaLineupWindow::OnOpenAndSetData() {
  // A window that is open already only has its contents refreshed.
  if (!OnSetData() || isOpen()) return;
  m_scale_obj->setActive(false);
  Reopen();
}

// Back from a detail, too, the list starts at its first entry.
void GachaLineupWindow::Reopen() {
  object()->setActive(true);
  m_lineup_list->setItemIndex(0, false);
  Open();
}

// If the type has no variant of the current size, the gacha stays as it was and its list is filled
// again from the top.
void GachaLineupWindow::OnClickType(GACHA_DRAVEL_SELECT_TYPE type) {
  SetGachaIDFromDravalType(type);
  OnSetData();
}

void GachaLineupWindow::OnClickChangeGachaNum() {
  // Takes the first gacha of another size, so with sizes 1 and 10 each press flips between them.
  // The new size has to be set before the calls below, because both the buttons and the choice of
  // gacha filter by it. The type goes back to the default one.
  const auto other = std::ranges::find_if(
      groupData->gacha_info_list,
      [this](const Ptr<GachaInfo>& g) { return g->card_num_max != gachaCount; });
  if (other != groupData->gacha_info_list.end()) gachaCount = (*other)->card_num_max;
  UpdateVisibleTypeButton();
  SetGachaIDFromDefaultDravalType();
  OnSetData();
}

void GachaLineupWindow::SetGachaIDFromDefaultDravalType() {
  using enum GACHA_DRAVEL_SELECT_TYPE;
  // The order is the preference: a group with THIEF and SINGER variants of the current size starts
  // on THIEF. NULL_ is tried last, for groups whose variants have none of these types.
  for (const GACHA_DRAVEL_SELECT_TYPE type : {MIX, MERCENARY, GOLDWARDEN, THIEF, SINGER}) {
    if (SetGachaIDFromDravalType(type)) return;
  }
  SetGachaIDFromDravalType(NULL_);
}

// Type and draw size must both match, and the first such gacha is taken. On false, m_gachaid is
// unchanged.
bool GachaLineupWindow::SetGachaIDFromDravalType(GACHA_DRAVEL_SELECT_TYPE type) {
  for (const Ptr<GachaInfo>& gacha : groupData->gacha_info_list) {
    if (gacha->dravel_type != type || gacha->card_num_max != gachaCount) continue;
    m_gachaid = gacha->gachaid;
    return true;
  }
  return false;
}

void GachaLineupWindow::UpdateVisibleTypeButton() {
  const std::vector<Ptr<GachaInfo>>& gachas = groupData->gacha_info_list;
  const bool several = gachas.size() >= 2;
  int shown = 0;
  for (int t = 0; t < std::ssize(typeButtonObj); ++t) {
    // Button 0 stands for type value 1, button 1 for 2, and so on. A type that exists only in the
    // other draw size is not offered until the size is changed.
    const bool offered =
        several && std::ranges::any_of(gachas, [&](const Ptr<GachaInfo>& g) {
          return static_cast<int>(g->dravel_type) == t + 1 && g->card_num_max == gachaCount;
        });
    typeButtonObj.at(t)->setActive(offered);
    if (offered) ++shown;
  }
  // The size button appears only if there is another size to change to; its label carries the
  // current one.
  const bool sizes = several && std::ranges::any_of(gachas, [this](const Ptr<GachaInfo>& g) {
                       return g->card_num_max != gachaCount;
                     });
  changeGachaNumButtonObj->setActive(sizes);
  gachaNumLabel->object()->setActive(sizes);
  if (sizes)
    gachaNumLabel->set_text(StrTable::format(StrTable::GACHA, kSizeTexts, kSizeText, gachaCount));
  // A single type gets no row.
  if (shown <= 1) {
    for (const Ref<SceneObject>& button : typeButtonObj) button->setActive(false);
  }
}

void GachaLineupWindow::UpdateSelectTypeButton() {
  // Colours follow the gacha really shown, not the button pressed, so they are also right after
  // the default type was chosen.
  const auto shown =
      std::ranges::find_if(groupData->gacha_info_list,
                           [this](const Ptr<GachaInfo>& g) { return g->gachaid == m_gachaid; });
  if (shown == groupData->gacha_info_list.end()) return;
  for (int type = 1; type <= kTypeButtons && type <= std::ssize(typeButtonSprite); ++type) {
    const Color color =
        static_cast<int>((*shown)->dravel_type) == type ? enableColor : disableColor;
    typeButtonSprite.at(type - 1)->set_color(color);
    // The button tints its sprite under the finger and then brings back this colour.
    if (const Ref<engine::Button> button =
            typeButtonObj.at(type - 1)->getComponentInChildren<engine::Button>(Search::All)) {
      button->set_defaultColor(color);
    }
  }
}

void GachaLineupWindow::SetGachaIndex() {
  const auto& gachas = m_lineup->gachas;
  const auto found = std::ranges::find(gachas, m_gachaid, &proto::GachaLineupGachaInfo::gachaid);
  gachaLinupIndex = found == gachas.end() ? -1 : static_cast<int32_t>(found - gachas.begin());
}

// Turns the -1 of SetGachaIndex, or a missing lineup, into null, which the callers treat as an
// empty prize list.
const proto::GachaLineupGachaInfo* GachaLineupWindow::current() const {
  if (!m_lineup || gachaLinupIndex < 0 || gachaLinupIndex >= std::ssize(m_lineup->gachas)) {
    return nullptr;
  }
  return &m_lineup->gachas.at(static_cast<size_t>(gachaLinupIndex));
}

const std::vector<GachaLineupInfo>& GachaLineupWindow::GetGachaLinenupInfoArray() const {
  // The empty list is static because a reference is returned: a local one would be gone by the
  // time the caller reads it.
  static const std::vector<GachaLineupInfo> kNone;
  const proto::GachaLineupGachaInfo* shown = current();
  return shown ? shown->gacha_lineup_list : kNone;
}

std::optional<GachaLineupInfo> GachaLineupWindow::GetGachaLinenupInfo(int32_t index) const {
  const std::vector<GachaLineupInfo>& prizes = GetGachaLinenupInfoArray();
  if (index < 0 || index >= std::ssize(prizes)) return std::nullopt;
  // The prize is returned as a copy, so it outlasts a change of lineup.
  return prizes.at(static_cast<size_t>(index));
}

void GachaLineupWindow::OnOpenDetail(const GachaLineupInfo& info) {
  using enum REWARD_TYPE;
  using ui::cardinfo::CardInfoWindow;
  const REWARD_TYPE type = info.prize.type;
  const Ref<CardInfoWindow> card = CardInfoWindow::Instance();
  // Each branch needs both the prize type and its view to be there. A sphere prize without a
  // sphere scene, for instance, falls through to the item window at the end.
  if ((type == CARD || type == CARD_STACK) && card) {
    card->set(info.prize, true);
    // The callback serves this one visit: it brings the list back and then clears itself, so that
    // closing the card window after some other use does not reopen this one.
    card->close_cb = bind(this, [this] {
      Reopen();
      if (const Ref<CardInfoWindow> shown = CardInfoWindow::Instance()) shown->close_cb = {};
      return true;
    });
    card->open({.decidebtn_type = CardInfoWindow::DECIDEBTN_TYPE::HOWTO_SINGLE,
                .is_use_protect_btn = false,
                .is_use_profile_btn = true,
                .open_anim_idx = 0,
                .backbtn_type = CardInfoWindow::BACKBTN_TYPE::BACK,
                .disp_type = CardInfoWindow::DISP_TYPE::NONE});
    return Close();
  }
  const Ref<ui::sphrinfo::SphrInfoScene> sphere = ui::sphrinfo::SphrInfoScene::getInstance();
  if (type == SPHR && sphere) {
    sphere->Open(info.prize, false, true);
    // Handlers are added to this event rather than replaced, so the handler removes itself. If it
    // stayed, the second sphere viewed would call Reopen twice when closed.
    sphere->onClose += bind(this, [this] {
      if (const auto shown = ui::sphrinfo::SphrInfoScene::getInstance())
        shown->onClose.removeAll(this);
      Reopen();
    });
    return Close();
  }
  const Ref<ui::buddyinfo::BuddyInfoScene> buddy = ui::buddyinfo::BuddyInfoScene::getInstance();
  if (type == BUDDY && buddy) {
    buddy->Open(info.prize, false, true);
    buddy->onClose += bind(this, [this] {
      if (const auto shown = ui::buddyinfo::BuddyInfoScene::getInstance())
        shown->onClose.removeAll(this);
      Reopen();
    });
    return Close();
  }
  // Unlike the views above, the item window opens over this one, which stays open.
  OpenItemInfoWindow(info.prize);
}

void GachaLineupWindow::OpenItemInfoWindow(const proto::RewardInfo& reward_info) {
  // The reward is captured by value, so the call does not depend on the caller's record if the
  // window is ready only later.
  m_item_info_window.use(
      [reward_info](Ref<GachaLineupItemInfoWindow> window) { window->open(reward_info); });
}

// The card and sphere views are asked before this window, and true means that the press is used
// up. A card window that is no longer open but reports heardBack takes the press as well, so it
// does not go on to close this window.
bool GachaLineupWindow::NotifyBack() {
  if (const Ref<ui::cardinfo::CardInfoWindow> card = ui::cardinfo::CardInfoWindow::Instance();
      card && (card->isOpen() || card->heardBack())) {
    card->notifyBack();
    return true;
  }
  if (const Ref<ui::sphrinfo::SphrInfoScene> sphere = ui::sphrinfo::SphrInfoScene::getInstance();
      sphere && sphere->isOpen()) {
    sphere->notifyBack();
    return true;
  }
  // That window takes its own back key.
  if (const Ref<GachaLineupItemInfoWindow> item = m_item_info_window.get(); item && item->isOpen())
    return true;
  return CmnWindowBase::NotifyBack();
}

bool GachaLineupWindowListItem::IsValid() const {
  return m_admin_window && m_admin_window->_lineup() &&
         m_admin_window->GetGachaLinenupInfo(m_index).has_value() &&
         m_index < std::ssize(m_admin_window->GetGachaLinenupInfoArray());
}

bool GachaLineupWindowListItem::updateItem() {
  if (!IsValid()) return false;
  const std::optional<GachaLineupInfo> info = m_admin_window->GetGachaLinenupInfo(m_index);
  if (!info) return false;
  SetCardIcon(info->prize);
  // The mark is hidden only for an `is_new` of exactly 1; any other value shows it.
  m_acquired_icon->object()->setActive(info->is_new != 1);
  return true;
}

void GachaLineupWindowListItem::SetCardIcon(const proto::RewardInfo& prize) {
  using enum REWARD_TYPE;
  m_reward_icon->object()->setActive(true);
  m_reward_icon->SetCardIconViewMode(common::IconViewMode::Rarity);
  m_reward_icon->setReward(prize, false, false);
  // Cards, spheres and buddies show no count; a reward of 3 of something else reads "×3". Both
  // objects are set on every call, so an item that changes from a counted reward to a card loses
  // its count.
  const bool counted =
      prize.type != CARD && prize.type != CARD_STACK && prize.type != SPHR && prize.type != BUDDY;
  m_bg_obj->setActive(counted);
  m_num_label->object()->setActive(counted);
  if (counted) m_num_label->set_text(formatText(kCountFormat, prize.num));
}

void GachaLineupWindowListItem::onLongPress() { OpenDetailAsync(); }

void GachaLineupWindowListItem::OpenDetailAsync() {
  const std::optional<GachaLineupInfo> info = m_admin_window->GetGachaLinenupInfo(m_index);
  if (!info) return;
  using Runner = battle::SkillParameterCacheRunner;
  const auto keys = [info = *info](Runner::Cache cache) {
    return Runner::ParameterCreator::CreateFromGacha(cache, info);
  };
  // A run that ends at once has called back before it returns, and is then absent.
  cacheRunner = Runner::Start(keys, this, bind(this, [this, info = *info](bool) {
                                cacheRunner = nullptr;
                                m_admin_window->OnOpenDetail(info);
                              }));
}

}  // namespace ui::gacha
