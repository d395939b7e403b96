/*
 * Opens the windows that tell the player why a deck is refused. Most go through openMessage(),
 * which creates a one-button window asynchronously, fills in its texts by number and destroys it
 * once its closing animation ends. OpenDeckConfrictError() does the same with the conflict list
 * window. If creation fails, both clear the walls, as no window will appear.
 */
#include "decks/conflict/cmn_window_deck_conflict.h"
#include "decks/deck_utility.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/message_windows.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"

namespace {

using ui::cmn::CmnWindow06;

enum class Guard { None, Shared };

Placement centred() { return {Global::ANCHOR::C, Global::LAYER::N}; }

void clearCreateWalls() {
  if (const auto effects = ScreenEffectMgr::getInstance()) effects->clearCreateWall();
}

// Shows one deck text in the one-button window. A guarded message waits for the last one to close.
void openMessage(int32_t sub_id, int32_t text_id, Guard guard = Guard::None,
                 bool is_clear_walls_on_open = false) {
  // Sets the flag and reads its old value in one step. It is set before the window exists, so a
  // second guarded call is dropped even while the first is still being created; it is not shown
  // later.
  if (guard == Guard::Shared && std::exchange(DeckUtility::isOpenWindow, true)) return;
  // Captures by value, because it can run after openMessage() has returned.
  const auto made = [=](Ref<SceneObject> object) {
    const Ref<CmnWindow06> window =
        object ? object->getComponentInChildren<CmnWindow06>(Search::All) : nullptr;
    if (!window) {
      // Nothing was made, so nothing will close and free the guard.
      if (guard == Guard::Shared) DeckUtility::isOpenWindow = false;
      // Done whatever is_clear_walls_on_open says, since the opening animation that would clear
      // them never runs.
      clearCreateWalls();
      return;
    }
    window->onCenterButtonFunc += [window] { window->Close(); };
    if (is_clear_walls_on_open) window->endedOpenAnimationFunc += [] { clearCreateWalls(); };
    // The created object is destroyed, not just the window found inside it, and the guard is freed
    // only when the animation is over.
    window->endedCloseAnimationFunc += [object, guard] {
      destroy(object);
      if (guard == Guard::Shared) DeckUtility::isOpenWindow = false;
    };
    // Kept inactive while the texts are filled in.
    object->setActive(false);
    window->SetTitleText(StrTable::format(StrTable::COMMON, 0, 14));
    window->SetBodyText(StrTable::format(StrTable::DECK, sub_id, text_id));
    window->SetCenterButtonText(StrTable::format(StrTable::COMMON, 0, 12));
    window->Open();
  };
  UIMgr::create2DAsync("Cmn_Window06", centred(), made);
}

}  // namespace

// Shares its guard with OpenNotBuddyDeckThereLeaderError(), so only one of the two shows at a
// time.
void DeckUtility::OpenNotCardOfAllError() { openMessage(100, 0, Guard::Shared); }
void DeckUtility::OpenSameCardIDInCardsError() { openMessage(100, 1); }
void DeckUtility::OpenLockDravelError() { openMessage(100, 2, Guard::None, true); }
void DeckUtility::OpenNotCorrectRentalDeckError() { openMessage(100, 4); }
void DeckUtility::OpenCopyingError() { openMessage(100, 5); }
void DeckUtility::OpenNotBuddyDeckThereLeaderError() { openMessage(100, 7, Guard::Shared); }
void DeckUtility::OpenNotCorrectRentalBuddyDeckError() { openMessage(100, 9); }
void DeckUtility::OpenRoundKnightSetNumError() { openMessage(100, 10); }
void DeckUtility::OpenAlchemistDeckDravelTypeError() { openMessage(100, 11); }
void DeckUtility::OpenAlchemistDeckSammonsCheckError() { openMessage(100, 12); }
// Takes the negative codes of IsSphereDeckCompatible(): -2 shows text 2 and -3 shows text 3.
void DeckUtility::OpenSphereDeckError(int32_t error) { openMessage(101, -error); }

void DeckUtility::OpenDeckConfrictError(const DeckInfos& deck_infos) {
  using ui::cmn::CmnWindowDeckConflict;
  // Holds its own copy of the list, as the caller's may be gone when the window is ready.
  const auto made = [deck_infos](Ref<SceneObject> object) {
    const Ref<CmnWindowDeckConflict> window =
        object ? object->getComponentInChildren<CmnWindowDeckConflict>(Search::All) : nullptr;
    if (!window) return clearCreateWalls();
    window->endedCloseAnimationFunc += [object] { destroy(object); };
    object->setActive(false);
    // Filled before Open(), so that the rows are in place when the window appears.
    window->set(deck_infos);
    window->Open();
  };
  UIMgr::create2DAsync("Cmn_WindowDeckConflict", centred(), made);
}
