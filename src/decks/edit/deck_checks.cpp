/*
 * Decides whether the player may leave the scene or move to another commander type or deck. A
 * check stops at the first broken rule, opens the window for it and returns false, so one error
 * shows at a time and the caller only has to stop. CheckDeckError covers all working copies,
 * IsExitDeckScene adds rules for the selected and the changed decks, and the two CheckChangeable
 * methods look at the selected deck alone.
 */
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "decks/edit/deck.h"

using namespace DeckChecker;

bool Deck::CheckDeckError() {
  if (!IsCorrectRentalDeck(editedDeckList))
    return DeckUtility::OpenNotCorrectRentalDeckError(), false;
  if (!IsCorrectRentalBuddyDeck(editedDeckList))
    return DeckUtility::OpenNotCorrectRentalBuddyDeckError(), false;
  if (!HasCardOfAllArray(editedDeckList)) return DeckUtility::OpenNotCardOfAllError(), false;
  if (!IsAlchemistDeckDravelTypeCheck(editedDeckList)) {
    return DeckUtility::OpenAlchemistDeckDravelTypeError(), false;
  }
  if (!IsAlchemistDeckSammonsCheck(editedDeckList)) {
    return DeckUtility::OpenAlchemistDeckSammonsCheckError(), false;
  }
  for (const Ptr<proto::DeckInfo>& deck : editedDeckList) {
    if (IsCharaCardIDInCards(DeckUtility::GetDeckCardInfoArray(deck))) {
      return DeckUtility::OpenSameCardIDInCardsError(), false;
    }
    // A negative result is the kind of conflict and is handed to the window; zero or more passes.
    if (const int32_t spheres = IsSphereDeckCompatible(DeckUtility::GetDeckSphereInfoArray(deck));
        spheres < 0)
      return DeckUtility::OpenSphereDeckError(spheres), false;
  }
  return true;
}

bool Deck::IsExitDeckScene() {
  if (IsDeckCopying()) return DeckUtility::OpenCopyingError(), false;
  if (!CheckDeckError()) return false;
  // A locked commander type skips this block, so its missing deck or leader does not keep the
  // player here.
  if (IsUnlockDravel()) {
    const Ptr<proto::DeckInfo> selected = GetDeckInfo(selectedDravelType(), selectedDeckIndex());
    if (!selected) return DeckUtility::OpenNotCardOfAllError(), false;
    if (IsNeedBuddyLeader(selected->dravel_type) && !IsBuddyDeckThereLeader(*selected)) {
      return DeckUtility::OpenNotBuddyDeckThereLeaderError(), false;
    }
  }
  // Only decks that differ from the box are counted. One card of the group passes, two refuse.
  for (const Ptr<proto::DeckInfo>& changed : cardMgr().GetChangeDeckList(editedDeckList)) {
    if (CardUtility::GetSameCardGroupID(DeckUtility::GetDeckCardInfoArray(changed),
                                        DeckUtility::RoundTableCardGroupID) >= 2) {
      return DeckUtility::OpenRoundKnightSetNumError(), false;
    }
  }
  return true;
}

bool Deck::CheckChangeableDravel() {
  if (!IsUnlockDravel() || IsDeckCopying() || IsAtherPlayerDeckCopying()) return true;
  const Ptr<proto::DeckInfo> selected = GetDeckInfo(selectedDravelType(), selectedDeckIndex());
  if (!selected || !HasCardOfAll(*selected)) return DeckUtility::OpenNotCardOfAllError(), false;
  if (IsCharaCardIDInCards(DeckUtility::GetDeckCardInfoArray(selected))) {
    return DeckUtility::OpenSameCardIDInCardsError(), false;
  }
  if (IsNeedBuddyLeader(selected->dravel_type) && !IsBuddyDeckThereLeader(*selected)) {
    return DeckUtility::OpenNotBuddyDeckThereLeaderError(), false;
  }
  return true;
}

bool Deck::CheckChangeableDeck() {
  if (!IsUnlockDravel() || IsDeckCopying() || IsAtherPlayerDeckCopying()) return true;
  const Ptr<proto::DeckInfo> selected = GetDeckInfo(selectedDravelType(), selectedDeckIndex());
  // Only a rental deck is held to the rules here. An incomplete deck of the player's own may be
  // left for now, as CheckDeckError goes through the whole list later.
  if (!selected || !selected->is_rental) return true;
  if (!HasCardOfAll(*selected)) return DeckUtility::OpenNotCardOfAllError(), false;
  if (IsNeedBuddyLeader(selected->dravel_type) && !IsBuddyDeckThereLeader(*selected)) {
    return DeckUtility::OpenNotBuddyDeckThereLeaderError(), false;
  }
  return true;
}
