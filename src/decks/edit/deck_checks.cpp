#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "decks/edit/deck.h"

using namespace DeckChecker;

bool Deck::CheckDeckError() {
  using namespace DeckUtility;
  if (!IsCorrectRentalDeck(editedDeckList)) return OpenNotCorrectRentalDeckError(), false;
  if (!IsCorrectRentalBuddyDeck(editedDeckList)) return OpenNotCorrectRentalBuddyDeckError(), false;
  if (!HasCardOfAllArray(editedDeckList)) return OpenNotCardOfAllError(), false;
  if (!IsAlchemistDeckDravelTypeCheck(editedDeckList)) {
    return OpenAlchemistDeckDravelTypeError(), false;
  }
  if (!IsAlchemistDeckSammonsCheck(editedDeckList)) {
    return OpenAlchemistDeckSammonsCheckError(), false;
  }
  for (const Ptr<proto::DeckInfo>& deck : editedDeckList) {
    if (IsCharaCardIDInCards(GetDeckCardInfoArray(*deck))) {
      return OpenSameCardIDInCardsError(), false;
    }
    if (const int32_t spheres = IsSphereDeckCompatible(GetDeckSphereInfoArray(*deck)); spheres < 0)
      return OpenSphereDeckError(spheres), false;
  }
  return true;
}

bool Deck::IsExitDeckScene() {
  using namespace DeckUtility;
  if (IsDeckCopying()) return OpenCopyingError(), false;
  if (!CheckDeckError()) return false;
  if (IsUnlockDravel()) {
    const Ptr<proto::DeckInfo> selected = GetDeckInfo(selectedDravelType(), selectedDeckIndex());
    if (!selected) return OpenNotCardOfAllError(), false;
    if (IsNeedBuddyLeader(selected->dravel_type) && !IsBuddyDeckThereLeader(*selected)) {
      return OpenNotBuddyDeckThereLeaderError(), false;
    }
  }
  for (const Ptr<proto::DeckInfo>& changed : cardMgr().GetChangeDeckList(editedDeckList)) {
    if (CardUtility::GetSameCardGroupID(GetDeckCardInfoArray(*changed), RoundTableCardGroupID) >=
        2) {
      return OpenRoundKnightSetNumError(), false;
    }
  }
  return true;
}

bool Deck::CheckChangeableDravel() {
  using namespace DeckUtility;
  if (!IsUnlockDravel() || IsDeckCopying() || IsAtherPlayerDeckCopying()) return true;
  const Ptr<proto::DeckInfo> selected = GetDeckInfo(selectedDravelType(), selectedDeckIndex());
  if (!selected || !HasCardOfAll(*selected)) return OpenNotCardOfAllError(), false;
  if (IsCharaCardIDInCards(GetDeckCardInfoArray(*selected))) {
    return OpenSameCardIDInCardsError(), false;
  }
  if (IsNeedBuddyLeader(selected->dravel_type) && !IsBuddyDeckThereLeader(*selected)) {
    return OpenNotBuddyDeckThereLeaderError(), false;
  }
  return true;
}

bool Deck::CheckChangeableDeck() {
  using namespace DeckUtility;
  if (!IsUnlockDravel() || IsDeckCopying() || IsAtherPlayerDeckCopying()) return true;
  const Ptr<proto::DeckInfo> selected = GetDeckInfo(selectedDravelType(), selectedDeckIndex());
  if (!selected || !selected->is_rental) return true;
  if (!HasCardOfAll(*selected)) return OpenNotCardOfAllError(), false;
  if (IsNeedBuddyLeader(selected->dravel_type) && !IsBuddyDeckThereLeader(*selected)) {
    return OpenNotBuddyDeckThereLeaderError(), false;
  }
  return true;
}
