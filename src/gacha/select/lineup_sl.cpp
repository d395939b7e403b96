/*
 * Lets the player pick a set number of prizes from a gacha's lineup, by tapping, automatically or
 * from an earlier pick, and passes the gacha on once that number is met. LineupSl holds the gacha,
 * its lineup and the choice; LineupSelectWindow edits the choice and redraws both lists; the list
 * items turn their row index into an entry of the choice or of the lineup. The choice is one
 * static list, so a change to it needs updateList() before the rows and the counter agree. The
 * gacha must be set and InitializeGachaLineup() must succeed before open() shows anything.
 */
#include "gacha/select/lineup_sl.h"

#include "assets/pictures/texture_mgr.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "gacha/gacha.h"
#include "gacha/gacha_mgr.h"
#include "gacha/windows/item_info_window.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/message_windows.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/menu/menu.h"

REGISTER_COMPONENT(LineupSl);
REGISTER_COMPONENT(LineupSelectWindow);

using proto::GachaLineupInfo;

namespace {

constexpr int32_t kCountTexts = 60;
// Indexed by the value of ErrorType, so reordering that enum changes which text an error shows.
constexpr int32_t kErrorTexts = 70;

Ref<GachaMgr> gachaMgr() { return ServiceLocator<GachaMgr>::getInstance(); }

// Null while there is no menu, so callers test the result before they touch the title.
Ref<menu::Menu_Title> titlePlate() {
  const Ref<menu::Menu> frame = menu::Menu::getInstance();
  return frame ? frame->title() : nullptr;
}

// The error window closes with its button or the back key, and goes once it has closed.
void showError(const Ref<SceneObject>& obj, LineupSelectWindow::ErrorType error) {
  const Ref<ui::cmn::CmnWindow06> window =
      obj ? obj->getComponent<ui::cmn::CmnWindow06>() : nullptr;
  if (!window) return;
  window->SetTitleText(StrTable::getString(StrTable::COMMON, 0, 14));
  window->SetBodyText(
      StrTable::convTag(StrTable::getString(StrTable::GACHA, kErrorTexts, toInt(error))));
  window->SetCenterButtonText(StrTable::getString(StrTable::COMMON, 0, 12));
  window->SetAutoClose(true);
  // The object is destroyed at the end of the close animation rather than on the button, so that
  // the animation can play out.
  window->endedCloseAnimationFunc += bind(window, [obj] { destroy(obj); });
  window->Open();
}

}  // namespace

// LineupSl

void LineupSl::onCreate() {
  TSceneBaseBehaviourSingleton<LineupSl>::onCreate();
  // The static choice is left alone here; InitializeGachaLineup() is what empties it.
  m_lineup = nullptr;
  m_gacha_info.reset();
}

std::optional<proto::GachaInfo> LineupSl::getDravelTypeGachaInfo(GACHA_DRAVEL_SELECT_TYPE type,
                                                                 int32_t groupid) {
  const Ref<Gacha> gacha = Gacha::getInstance();
  const auto* category = gacha ? gacha->selectCategoryData() : nullptr;
  const auto* group = category ? category->GetGroupData(groupid) : nullptr;
  if (!group) return std::nullopt;
  const auto found = std::ranges::find_if(
      group->gacha_info_list,
      [type](const Ptr<proto::GachaInfo>& each) { return each->dravel_type == type; });
  // A group without that type clears m_gacha_info, whereas a missing scene, category or group has
  // already returned above and leaves the earlier value. The record is copied out of the category
  // data.
  m_gacha_info = found == group->gacha_info_list.end() ? std::nullopt
                                                       : std::optional<proto::GachaInfo>(**found);
  return m_gacha_info;
}

// The choice is emptied before the checks, so it is gone even when this returns false. Entries
// picked from one lineup would otherwise count towards the limit of the next.
bool LineupSl::InitializeGachaLineup() {
  m_select_info_list.clear();
  if (!m_gacha_info) return false;
  const Ref<GachaMgr> gachas = gachaMgr();
  m_lineup = gachas ? gachas->GetGachaSelectLineup(m_gacha_info->gachaid) : nullptr;
  return static_cast<bool>(m_lineup);
}

int32_t LineupSl::findSelectLineupIndex(const GachaLineupInfo& info) {
  const auto found =
      std::ranges::find(m_select_info_list, info.prize.reward_typeid,
                        [](const GachaLineupInfo& each) { return each.prize.reward_typeid; });
  return found == m_select_info_list.end()
             ? -1
             : static_cast<int32_t>(found - m_select_info_list.begin());
}

// An index out of range is ignored. The entries behind the removed one move down by one, so an
// index taken before the call may name another entry afterwards.
void LineupSl::removeCard(int32_t index) {
  if (index >= 0 && index < std::ssize(m_select_info_list))
    m_select_info_list.erase(m_select_info_list.begin() + index);
}

// New prizes first, then the owned ones nearest the start, in the lineup's order.
void LineupSl::autoSelect() {
  m_select_info_list.clear();
  if (!m_lineup || !m_gacha_info) return;
  const Lineup& lineup = m_lineup->gacha_lineup_list;
  const int32_t most = m_gacha_info->user_select_max;
  const auto owned = static_cast<int32_t>(
      std::ranges::count_if(lineup, [](const GachaLineupInfo& each) { return each.is_new != 1; }));
  // The new prizes are counted ahead because one pass in lineup order must know how many places to
  // leave for them. With a limit of 5 and a lineup of 8 that has 2 new prizes, 5 - 2 = 3 owned
  // ones may be taken, even if they stand before the new ones.
  const int32_t fresh = static_cast<int32_t>(lineup.size()) - owned;
  int32_t owned_taken = 0;
  for (const GachaLineupInfo& each : lineup) {
    if (std::ssize(m_select_info_list) >= most) break;
    if (each.is_new == 1) {
      // With 6 new prizes and a limit of 5, the quota for owned ones is -1, so none is taken, and
      // the break above stops after the fifth new one. A lineup shorter than the limit is taken
      // whole.
      m_select_info_list.push_back(each);
    } else if (owned_taken < most - fresh) {
      m_select_info_list.push_back(each);
      ++owned_taken;
    }
  }
}

// LineupSelectWindow

void LineupSelectWindow::onFirstFrame() {
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_CardInfo00", "LineupSl_Window/Bg_CardInfo00",
                               this);
  // The lists hold no rows until open() knows the lineup, and the sliding parts stay hidden until
  // then.
  m_select_lineup_list->setItemCount(0, true);
  m_confirm_lineup_list->setItemCount(0, true);
  for (const Ref<UI_InOut>& part : m_inouts) part->object()->setActive(false);
}

void LineupSelectWindow::slideParts(UI_InOut::ANIMATION anim) {
  for (const Ref<UI_InOut>& part : m_inouts) part->ChangeInOut(anim);
}

void LineupSelectWindow::open(const std::optional<proto::GachaInfo>& info) {
  const Ref<LineupSl> scene = LineupSl::Instance();
  // The argument is tested for presence alone; the limit and the lineup below come from the scene.
  if (!info || !scene || !scene->_lineup()) return;
  m_user_select_max = scene->_gacha_info() ? scene->_gacha_info()->user_select_max : 0;
  if (const Ref<menu::Menu_Title> title = titlePlate())
    title->SetTitle(menu::Title::SelectGacha, true);
  if (const Ref<Gacha> gacha = Gacha::getInstance()) gacha->PlayCloseAnimation();
  slideParts(UI_InOut::ANIMATION::In);
  m_sel_count_lbl->set_text(StrTable::format(StrTable::GACHA, kCountTexts, 0, m_user_select_max));
  m_select_lineup_list->setItemIndex(0, false);
  m_select_lineup_list->setItemCount(
      static_cast<int32_t>(scene->_lineup()->gacha_lineup_list.size()), true);
  m_select_lineup_list->updateItems();
  // The confirm list starts with no rows and the counter with the full limit, whatever the choice
  // holds. That fits a choice emptied by InitializeGachaLineup(); entries kept from before would
  // not appear until updateList() runs.
  m_confirm_lineup_list->setItemIndex(0, false);
  m_confirm_lineup_list->setItemCount(0, true);
  m_confirm_lineup_list->updateItems();
  m_is_open = true;
}

// The choice is not cleared, so it can still be read after the window has closed.
void LineupSelectWindow::close() {
  // The plate slides away with its title; the summons behind show their own heading.
  if (const Ref<menu::Menu_Title> title = titlePlate()) title->Close();
  if (const Ref<Gacha> gacha = Gacha::getInstance()) gacha->PlayOpenAnimation();
  slideParts(UI_InOut::ANIMATION::Out);
  m_is_open = false;
}

// A card or sphere view that is open over this window takes the back key first. Closing here
// before asking them would take the lineup away from beneath the view.
void LineupSelectWindow::notifyBack() {
  const Ref<ui::cardinfo::CardInfoWindow> info = ui::cardinfo::CardInfoWindow::Instance();
  if (info && info->isOpen()) return info->notifyBack();
  const Ref<ui::sphrinfo::SphrInfoScene> sphere = ui::sphrinfo::SphrInfoScene::getInstance();
  if (sphere && sphere->isOpen()) return sphere->notifyBack();
  close();
}

// The confirm list changes its length with the choice. The lineup keeps its length, but its rows
// are refreshed too, because one pick can change the mark of its own row and the tint of the
// others.
void LineupSelectWindow::updateList() {
  const int32_t chosen = static_cast<int32_t>(LineupSl::_select_lineup().size());
  m_confirm_lineup_list->setItemCount(chosen, true);
  m_confirm_lineup_list->updateItems();
  m_select_lineup_list->updateItems();
  // The counter shows the places left: with a limit of 5 and 2 chosen it gets 3.
  m_sel_count_lbl->set_text(
      StrTable::format(StrTable::GACHA, kCountTexts, 0, m_user_select_max - chosen));
}

void LineupSelectWindow::Add(const GachaLineupInfo& info) {
  // This test comes before the one for a full choice, so that a tap on a chosen prize still takes
  // it out when no place is left.
  if (const int32_t index = LineupSl::findSelectLineupIndex(info); index >= 0) return Remove(index);
  const Ref<LineupSl> scene = LineupSl::Instance();
  if (!scene || !scene->_gacha_info()) return;
  // A full choice takes no more.
  if (std::ssize(LineupSl::_select_lineup()) >= scene->_gacha_info()->user_select_max) return;
  LineupSl::addCard(info);
  updateList();
}

// The index is a position in the choice, not in the lineup.
void LineupSelectWindow::Remove(int32_t index) {
  LineupSl::removeCard(index);
  updateList();
}

void LineupSelectWindow::OnAutoSelButton() {
  if (const Ref<LineupSl> scene = LineupSl::Instance()) scene->autoSelect();
  updateList();
}

void LineupSelectWindow::OnLastTimeButton() {
  const Ref<LineupSl> scene = LineupSl::Instance();
  const Ref<GachaMgr> gachas = gachaMgr();
  if (!scene || !scene->_gacha_info() || !gachas) return;
  // The id is copied for the callback, which looks up the list of this gacha even if the scene
  // holds another one by the time the reply comes.
  const int32_t gachaid = scene->_gacha_info()->gachaid;
  gachas->GachaSelectedListShowSend(gachaid, bind(this, [this, gachaid] {
                                      const Ref<GachaMgr> held = gachaMgr();
                                      const auto last =
                                          held ? held->GetGachaSelectedList(gachaid) : nullptr;
                                      // With no earlier pick the current choice stays as it is and
                                      // the error window opens.
                                      if (!last || last->gacha_lineup_list.empty())
                                        return openErrorWindow(ErrorType::LAST_TIME_LINEUP);
                                      // The earlier pick replaces the whole choice; it is not
                                      // merged with what was chosen so far.
                                      LineupSl::_select_lineup() = last->gacha_lineup_list;
                                      updateList();
                                    }));
}

void LineupSelectWindow::OnConfirmButton() {
  const Ref<LineupSl> scene = LineupSl::Instance();
  if (!scene || !scene->_gacha_info()) return;
  // The count must match exactly: with a limit of 5, a choice of 4 opens the error window. The
  // prizes are not passed along below; they stay in LineupSl's static list.
  if (std::ssize(LineupSl::_select_lineup()) != scene->_gacha_info()->user_select_max)
    return openErrorWindow(ErrorType::LINEUP_CONFIRM);
  if (const Ref<Gacha> gacha = Gacha::getInstance()) gacha->SelectGachaGroup(*scene->_gacha_info());
}

void LineupSelectWindow::openErrorWindow(ErrorType error) {
  UIMgr::create2DAsync("Cmn_Window06", Global::ANCHOR::C, Global::LAYER::N,
                       bind(this, [error](Ref<SceneObject> obj) { showError(obj, error); }), this);
}

namespace ui::gacha {

REGISTER_COMPONENT(LineupConfirmListItem);
REGISTER_COMPONENT(LineupSelectListItem);

// A copy is returned, so the caller's entry survives a change to the choice. A row whose index
// lies past the end of a shortened choice gets nothing and keeps what it showed.
std::optional<GachaLineupInfo> LineupConfirmListItem::chosenEntry() const {
  const LineupSl::Lineup& chosen = LineupSl::_select_lineup();
  if (m_index < 0 || m_index >= std::ssize(chosen)) return std::nullopt;
  return chosen.at(m_index);
}

std::optional<proto::RewardInfo> LineupConfirmListItem::getRewardInfo() const {
  const std::optional<GachaLineupInfo> info = chosenEntry();
  return info ? std::optional(info->prize) : std::nullopt;
}

void LineupConfirmListItem::showEntry(const GachaLineupInfo& info) {
  showPrize(info.prize);
  // The same test as in autoSelect(): any value other than 1 counts as owned.
  m_acquired_icon->setActive(info.is_new != 1);
}

void LineupConfirmListItem::setCardIcon() {
  if (const std::optional<GachaLineupInfo> info = chosenEntry()) showEntry(*info);
}

void LineupConfirmListItem::notifyClick(bool is_click) {
  if (!is_click) return;
  if (const Ref<LineupSelectWindow> window = LineupSelectWindow::Instance())
    window->Remove(m_index);
}

// The reward comes from the virtual getRewardInfo(), so a long press on a lineup row runs this
// same code with the lineup's entry instead of the chosen one.
void LineupConfirmListItem::openInfo() {
  const std::optional<proto::RewardInfo> reward = getRewardInfo();
  if (!reward) return;
  using enum REWARD_TYPE;
  switch (reward->type) {
    case CARD:
    case CARD_STACK: return openCardInfo(*reward);
    case SPHR: return openSphrInfo(*reward);
    case BUDDY: return openBuddyInfo(*reward);
    // Kinds without a view of their own end up in the item window.
    default: return openItemInfo(*reward);
  }
}

void LineupConfirmListItem::openCardInfo(const proto::RewardInfo& reward) {
  ui::cardinfo::CardInfoWindow::showReward(
      reward, ui::cardinfo::CardInfoWindow::DECIDEBTN_TYPE::HOWTO_SINGLE);
}

void LineupConfirmListItem::openSphrInfo(const proto::RewardInfo& reward) {
  if (const auto sphere = ui::sphrinfo::SphrInfoScene::getInstance())
    sphere->Open(reward, false, true);
}

void LineupConfirmListItem::openBuddyInfo(const proto::RewardInfo& reward) {
  if (const auto buddy = ui::buddyinfo::BuddyInfoScene::getInstance())
    buddy->Open(reward, false, true);
}

void LineupConfirmListItem::openItemInfo(const proto::RewardInfo& reward) {
  // The reward is captured by value because the window may not exist yet and the caller's
  // reference may be gone when it does.
  m_item_info_window.use(
      bind(this, [reward](Ref<GachaLineupItemInfoWindow> window) { window->open(reward); }));
}

// Here the row index counts through the whole lineup, so it must not be passed to Remove(), which
// expects a position in the choice.
std::optional<GachaLineupInfo> LineupSelectListItem::lineupEntry() const {
  const Ref<LineupSl> scene = LineupSl::Instance();
  if (!scene || !scene->_lineup()) return std::nullopt;
  const LineupSl::Lineup& lineup = scene->_lineup()->gacha_lineup_list;
  if (m_index < 0 || m_index >= std::ssize(lineup)) return std::nullopt;
  return lineup.at(m_index);
}

std::optional<proto::RewardInfo> LineupSelectListItem::getRewardInfo() const {
  const std::optional<GachaLineupInfo> info = lineupEntry();
  return info ? std::optional(info->prize) : std::nullopt;
}

// Chosen prizes are marked; once the choice is full the others are tinted grey.
void LineupSelectListItem::setCardIcon() {
  const std::optional<GachaLineupInfo> info = lineupEntry();
  if (!info) return;
  showEntry(*info);
  m_is_select = LineupSl::findSelectLineupIndex(*info) >= 0;
  m_select_icon->setActive(m_is_select);
  const Ref<LineupSl> scene = LineupSl::Instance();
  // The scene is not tested for null because lineupEntry() returned an entry, which it does only
  // when there is a scene. With a limit of 5, all rows keep the enabled colour at 4 chosen; at 5
  // the unchosen ones turn grey.
  const bool is_room = scene->_gacha_info() && std::ssize(LineupSl::_select_lineup()) <
                                                   scene->_gacha_info()->user_select_max;
  tint(m_is_select || is_room ? m_enable_color : m_disable_color);
  if (m_reward_icon->isInitialized()) return;
  // A row runs through here again at each refresh, so the handler is removed before it is added;
  // otherwise it would pile up and run several times for one icon.
  m_reward_icon->m_load_end_cb.remove(this, &LineupSelectListItem::OnIconArrived);
  m_reward_icon->m_load_end_cb += bind(this, &LineupSelectListItem::OnIconArrived);
}

void LineupSelectListItem::tint(Color color) {
  for (const auto& change :
       m_color_change->object()->getComponentsInChildren<WidgetChildColorChange>(Search::All)) {
    // Changers that already have the colour are skipped, which spares their widgets an update on
    // refreshes that change nothing for this row.
    if (change->color == color) continue;
    change->color = color;
    change->updateWidgetList(true, false);
  }
}

// The changers take in the widgets of the icon that has come.
void LineupSelectListItem::OnIconArrived() {
  // Colours are not compared here: a changer may already hold the right colour while its widget
  // list lacks the new icon's widgets, and tint() would skip it.
  for (const auto& change :
       m_color_change->object()->getComponentsInChildren<WidgetChildColorChange>(Search::All))
    change->updateWidgetList(true, false);
}

void LineupSelectListItem::notifyClick(bool is_click) {
  if (!is_click) return;
  const std::optional<GachaLineupInfo> info = lineupEntry();
  const Ref<LineupSelectWindow> window = LineupSelectWindow::Instance();
  // Add() also handles the second tap, which takes the prize out again.
  if (info && window) window->Add(*info);
}

}  // namespace ui::gacha
