/*
 * Gives the scene's buttons their looks and passes their clicks on. The back, edit and side
 * buttons keep a mode that picks a sprite or the objects shown, and on the back and edit buttons
 * it also picks what a click does. Clicks end in the Deck singleton, if it exists, in the easy
 * edit window, or, for a tab change, in the deck select panel.
 */
#include "decks/edit/deck_buttons.h"

#include "app/session/game_mgr.h"
#include "decks/edit/deck.h"
#include "decks/select/deck_sl.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

namespace ui::deck {

REGISTER_COMPONENT(DeckBackBtn);
REGISTER_COMPONENT(DeckEditBtn);
REGISTER_COMPONENT(DeckEasyBtn);
REGISTER_COMPONENT(DeckSideBtn);
namespace {

using common::ToggleState;

void setShown(const Ref<SceneObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

// Another player's deck is copied with the same button as one of the player's own.
void decide() {
  const Ref<::Deck> scene = ::Deck::Instance();
  if (!scene) return;
  const Ref<GameMgr> game = GameMgr::getInstance();
  game && game->_copy_deck_info ? scene->OnDecideCopy() : scene->OnDecide();
}

}  // namespace

void DeckBackBtn::onCreate() {
  TComponentSingleton<DeckBackBtn>::onCreate();
  setMode(MODE::HOME);
}

void DeckBackBtn::setMode(MODE mode) {
  m_mode = mode;
  // BACK and BACK_COPY look the same and differ only in onClick: BACK_COPY ends the copy
  // selection, while HOME and BACK both go through OnBack.
  if (mode == MODE::HOME) {
    m_img->set_spriteName(HOME_SPRITE_NAME);
  } else if (mode == MODE::BACK || mode == MODE::BACK_COPY) {
    m_img->set_spriteName(BACK_SPRITE_NAME);
  }
}

void DeckBackBtn::onClick() {
  const Ref<::Deck> scene = ::Deck::Instance();
  if (!scene) return;
  m_mode == MODE::BACK_COPY ? scene->OnBackCopy() : scene->OnBack();
}

void DeckEditBtn::onCreate() {
  OZMComponent::onCreate();
  setMode(MODE::EDIT);
}

void DeckEditBtn::setMode(MODE mode) {
  m_mode = mode;
  m_img->set_spriteName(mode == MODE::DECIDE ? DECIDE_SPRITE_NAME : EDIT_SPRITE_NAME);
}

void DeckEditBtn::onClick() {
  if (m_mode == MODE::DECIDE) return decide();
  if (const Ref<::Deck> scene = ::Deck::Instance()) scene->OnEdit();
}

void DeckEasyBtn::onClick() { DeckUtility::OpenDeckEasyWindow(); }

void DeckSideBtn::onCreate() {
  TComponentSingleton<DeckSideBtn>::onCreate();
  deckSwitchGroup->OnGroupStateChangeFunc += bind(this, &DeckSideBtn::onChangeDeckState);
}

void DeckSideBtn::onDestroyed() {
  // The group may already be gone at this point; if it is not, the handler bound in onCreate must
  // not outlive this object.
  if (deckSwitchGroup) deckSwitchGroup->OnGroupStateChangeFunc.removeAll(this);
  TComponentSingleton<DeckSideBtn>::onDestroyed();
}

void DeckSideBtn::setMode(MODE mode) {
  m_mode = mode;
  setShown(deckSwitchGroup->object(), mode == MODE::DECK_SWITCH);
  setShown(copyConfirmBtn, mode == MODE::DECK_COPY);
  // NONE leaves the easy edit button as it was, while the other three objects are hidden.
  if (mode != MODE::NONE) setShown(easyEditBtn, mode == MODE::DECK_SWITCH);
  setShown(deckCopyBtn, mode == MODE::DECK_ALCHEMIST);
}

void DeckSideBtn::setDeckSwitchState(int32_t index, bool is_post_events) {
  deckSwitchGroup->SetToggleState(index, ToggleState::Selected, is_post_events);
}

void DeckSideBtn::onChangedDravelType() {
  constexpr int32_t kBuddy = 3;
  const bool is_buddy = isEnableBuddy();
  // Read before the toggle changes, since disabling it may alter the selection. With tab 3 shown
  // and a type without buddies, tab 3 is disabled silently, then tab 0 is selected with events, so
  // the panel switches its display too.
  const bool was_shown = deckSwitchGroup->GetSelectedToggleIndex() == kBuddy;
  deckSwitchGroup->SetToggleState(kBuddy, is_buddy ? ToggleState::Unselected : ToggleState::Disable,
                                  false);
  if (was_shown && !is_buddy) setDeckSwitchState(0, true);
}

bool DeckSideBtn::isEnableBuddy() {
  const Ref<DeckSl> panel = DeckSl::getInstance();
  if (!panel || !GameMgr::getInstance()) return false;
  const DRAVEL_TYPE type = panel->selectedDravelType();
  return type != DRAVEL_TYPE::ALCHEMIST && DeckChecker::IsNeedBuddyLeader(type);
}

void DeckSideBtn::onChangeDeckState(Ref<common::ToggleBase>, int32_t index) {
  // The toggle index is used directly as a DISPLAY value, so the order of the tabs must match that
  // enum.
  if (const Ref<DeckSl> panel = DeckSl::getInstance())
    panel->ChangeDisplay(static_cast<::decksl::DISPLAY>(index));
}

void DeckSideBtn::onCopyConfirm() { decide(); }

// The button's own component opens the window.
void DeckSideBtn::onEasyEdit() {
  const Ref<DeckEasyBtn> button = easyEditBtn ? easyEditBtn->getComponent<DeckEasyBtn>() : nullptr;
  button ? button->onClick() : DeckUtility::OpenDeckEasyWindow();
}

void DeckSideBtn::onDeckCopy() {
  if (const Ref<::Deck> scene = ::Deck::Instance()) scene->OnStartCopySelect();
}

void DeckSideBtn::onClickBuddyButton() {
  // With the buddy tab open there is nothing to explain, and the toggle group handles the change.
  if (isEnableBuddy()) return;
  DialogMgr::Instance()->openOneBtnDialog(StrTable::format(StrTable::COMMON, 0, 13),
                                          StrTable::format(StrTable::DECK, 333, 0),
                                          StrTable::format(StrTable::COMMON, 0, 12));
}

}  // namespace ui::deck
