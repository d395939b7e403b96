/*
 * Lets the player choose honors for the slots of the deck and saves the choice. OpenWindow sorts
 * the owned honors into one list per slot, and SetHonor fills deckHonorids, the working copy that
 * the rows, the reset and the send act on. The rows reach the window through its static instance
 * and read the list of currentType. Sending goes through HonorMgr, whose deck_saved event then
 * updates the profile and closes the window.
 */
#include "home/profile/profile_detail_window.h"

#include "home/honors/honor_mgr.h"
#include "home/profile/profile.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(Profile_DetailWindow);
REGISTER_COMPONENT(profile::Profile_HonorLineupListItem);

namespace {

using enum HONOR_SLOT_TYPE;

constexpr std::string_view kNormalModeSprite = "SortGroupSideBtn05";
constexpr std::string_view kSpecialModeSprite = "SortGroupSideBtn04";
constexpr Color kOutlined{0.52f, 0.32f, 0.06f, 1};
// The name of an honor that has none: (HONOR, 2, 1).
constexpr int32_t kNamelessTexts = 2, kNameless = 1;

size_t at(HONOR_SLOT_TYPE slot) { return static_cast<size_t>(toInt(slot)); }

}  // namespace

void Profile_DetailWindow::onCreate() {
  s_instance = this;
  CmnWindowBase::onCreate();
  HonorMgr::Instance()->deck_saved += bind(this, &Profile_DetailWindow::OnHonorDeckSet);
}

void Profile_DetailWindow::DoDestroy() {
  toggleGroup->OnGroupStateChangeFunc -= bind(this, &Profile_DetailWindow::onTabChange);
  // Cleared just when it still points here, so that a window created later keeps its place.
  if (s_instance.get() == this) s_instance = nullptr;
  CmnWindowBase::DoDestroy();
}

bool Profile_DetailWindow::IsNewHonor(int32_t honor) {
  return HonorMgr::Instance()->honor_collect.IsNew(honor);
}

const std::vector<Profile_DetailWindow::honorData>& Profile_DetailWindow::getHonorLists() const {
  return honorLists.at(at(currentType));
}

void Profile_DetailWindow::OpenWindow() {
  const honor::HonorCollect& owned = HonorMgr::Instance()->honor_collect;
  if (!owned.IsValid()) return;
  // The lists are sorted again when the number of owned honors differs from that of the last
  // sorting; otherwise the former lists serve.
  if (num != std::ssize(owned.ids)) {
    GetHonorIdTypeList();
    num = static_cast<int32_t>(owned.ids.size());
  }
  toggleGroup->SetToggleState(toInt(A), ui::common::ToggleState::Selected, false);
  // Taken off before it is added, so that opening the window again does not bind it twice and
  // handle one tab change twice.
  toggleGroup->OnGroupStateChangeFunc -= bind(this, &Profile_DetailWindow::onTabChange);
  toggleGroup->OnGroupStateChangeFunc += bind(this, &Profile_DetailWindow::onTabChange);
  SetHonor();
  Open();
}

void Profile_DetailWindow::GetHonorIdTypeList() {
  const Ref<HonorDataContainer> table = HonorDataContainer::getInstance();
  if (!table) return;
  for (auto& list : honorLists) list.clear();
  for (const int32_t id : HonorMgr::Instance()->honor_collect.ids) {
    const auto row = table->getHonorData(id);
    // An honor that the table does not know yet cannot be named or placed; the others still can.
    if (!row) continue;
    for (const HONOR_SLOT_TYPE slot : {A, B, C, S}) {
      // An honor that fits several slots goes into the list of each.
      if (row->IsTargetSlotType(slot)) honorLists.at(at(slot)).push_back({IsNewHonor(id), id});
    }
  }
}

int32_t Profile_DetailWindow::firstOf(HONOR_SLOT_TYPE slot) const {
  const auto& list = honorLists.at(at(slot));
  return list.empty() ? 0 : list.front().id;
}

// Id 0 is an empty slot and clears the label.
void Profile_DetailWindow::showSlot(HONOR_SLOT_TYPE slot) {
  const int32_t id = deckHonorids.at(at(slot));
  labels.at(at(slot))->set_text(id == 0 ? "" : HonorMgr::GetHonorName(id));
}

void Profile_DetailWindow::SetHonor() {
  const honor::HonorDeck& worn = HonorMgr::Instance()->honor_deck;
  // True is the normal mode with slots A to C, and false the special mode with slot S alone. A
  // worn SP deck therefore opens the window on S.
  type = worn.GetHonorDeckType() != honor::HONOR_DECK_TYPE::SP;
  currentType = type ? A : S;
  typeChangeSprite->set_spriteName(type ? kNormalModeSprite : kSpecialModeSprite);
  ChangeType();
  for (const HONOR_SLOT_TYPE slot : {A, B, C, S}) {
    int32_t id = worn.idAt(slot);
    // An empty slot takes the first honor that fits it, and stays empty when none is owned: one of
    // another slot's would be refused when saved.
    if (id == 0) id = firstOf(slot);
    deckHonorids.at(at(slot)) = id;
    showSlot(slot);
  }
  setEffectStyle();
  // The profile hides the window when it is made, so it has to be made active here.
  object()->setActive(true);
  refill(honorList);
  refill(specialHonorList);
}

// The count comes from the list of currentType, so that must be set before this is called. The
// list goes back to its first row, since the old position belongs to another slot.
void Profile_DetailWindow::refill(const Ref<ui::common::DynamicList>& list) {
  list->setItemCount(GetHonorNum());
  list->updateItems();
  list->setItemIndex(0, false);
}

void Profile_DetailWindow::ChangeType() {
  nomal->setActive(type);
  special->setActive(!type);
  // Coming back from the special mode, the slot is read from the tab that is still selected. The
  // tab index is the slot's own number, so the cast needs no table.
  currentType = type ? static_cast<HONOR_SLOT_TYPE>(toggleGroup->GetSelectedToggleIndex()) : S;
  refill(rowList());
}

void Profile_DetailWindow::setEffectStyle() {
  for (const HONOR_SLOT_TYPE slot : {A, B, C, S})
    labels.at(at(slot))->set_outline(slot == currentType ? kOutlined : kClear);
}

void Profile_DetailWindow::onChangeTypeButton() {
  type = !type;
  typeChangeSprite->set_spriteName(type ? kNormalModeSprite : kSpecialModeSprite);
  ChangeType();
  setEffectStyle();
}

void Profile_DetailWindow::onTabChange(Ref<ui::common::ToggleBase>, int32_t index) {
  currentType = static_cast<HONOR_SLOT_TYPE>(index);
  refill(honorList);
  setEffectStyle();
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
}

void Profile_DetailWindow::SelectedHonor(int32_t honor) {
  deckHonorids.at(at(currentType)) = honor;
  showSlot(currentType);
}

// Compares with the slot being edited, so an honor chosen in A is not marked while B is on show.
bool Profile_DetailWindow::isSelectHonor(int32_t honorId) const {
  return deckHonorids.at(at(currentType)) == honorId;
}

// In the normal mode all three slots are reset, not just the one on the open tab. A slot without a
// fitting honor becomes 0.
void Profile_DetailWindow::onResetButton() {
  if (currentType == S) {
    deckHonorids.at(at(S)) = firstOf(S);
    showSlot(S);
    return;
  }
  for (const HONOR_SLOT_TYPE slot : {A, B, C}) {
    deckHonorids.at(at(slot)) = firstOf(slot);
    showSlot(slot);
  }
}

void Profile_DetailWindow::onSendButton() {
  // A deck is either normal or special, so the slots of the mode not on show are emptied before
  // sending. With S on show, a deck of 5, 6, 7 and 9 goes out as 0, 0, 0 and 9.
  if (currentType == S) {
    deckHonorids.at(at(A)) = deckHonorids.at(at(B)) = deckHonorids.at(at(C)) = 0;
  } else {
    deckHonorids.at(at(S)) = 0;
  }
  toggleGroup->OnGroupStateChangeFunc -= bind(this, &Profile_DetailWindow::onTabChange);
  HonorMgr::Instance()->HonorDeckSetSend(deckHonorids);
}

// The event belongs to the shared manager, so it is ignored while this window is closed or no
// profile exists. The new deck is stored before updateHonor, so the profile is refreshed with the
// manager already up to date.
void Profile_DetailWindow::OnHonorDeckSet() {
  const Ref<profile::Profile> shown = profile::Profile::getInstance();
  if (!isOpen() || !shown) return;
  HonorMgr::Instance()->honor_deck = honor::HonorDeck::of(deckHonorids);
  shown->updateHonor();
  Close();
}

void Profile_DetailWindow::onCloseButton() {
  toggleGroup->OnGroupStateChangeFunc -= bind(this, &Profile_DetailWindow::onTabChange);
  Close();
}

namespace profile {

bool Profile_HonorLineupListItem::IsValid() const {
  return Profile_DetailWindow::instance() && btnBase && btnLabel && newSprite;
}

bool Profile_HonorLineupListItem::updateItem() {
  const Ref<Profile_DetailWindow> window = Profile_DetailWindow::instance();
  // The list may have become shorter than the row's index after a change of slot; the check keeps
  // the lookup below within the list.
  if (!IsValid() || m_index >= window->GetHonorNum()) return false;
  const Profile_DetailWindow::honorData& entry = window->getHonorLists().at(m_index);
  const std::string name = HonorMgr::GetHonorName(entry.id);
  btnLabel->set_text(name.empty() ? StrTable::format(StrTable::HONOR, kNamelessTexts, kNameless)
                                  : name);
  newSprite->object()->setActive(entry.isNew);
  return true;
}

void Profile_HonorLineupListItem::notifyClick(bool is_click) {
  const Ref<Profile_DetailWindow> window = Profile_DetailWindow::instance();
  if (!is_click || !IsValid() || m_index >= window->GetHonorNum()) return;
  window->SelectedHonor(window->getHonorLists().at(m_index).id);
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
}

// A choice can change through another row, the reset or a tab, and none of them tells the rows, so
// each row asks the window every frame. The present sprite name serves as the remembered state, so
// sprite and color are written just when the choice has changed.
void Profile_HonorLineupListItem::onFrame() {
  const Ref<Profile_DetailWindow> window = Profile_DetailWindow::instance();
  if (!IsValid() || m_index >= window->GetHonorNum()) return;
  const bool selected = window->isSelectHonor(window->getHonorLists().at(m_index).id);
  if (selected && btnBase->spriteName() == baseSprite00) {
    btnBase->set_spriteName(baseSprite01);
    btnLabel->set_color(onColor);
  } else if (!selected && btnBase->spriteName() == baseSprite01) {
    btnBase->set_spriteName(baseSprite00);
    btnLabel->set_color(offColor);
  }
}

}  // namespace profile
