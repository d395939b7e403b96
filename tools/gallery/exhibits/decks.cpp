/*
 * Shows the support slot windows, the easy deck editor and the deck condition warning. A shared
 * helper loads the tables and sets the global player and collection state before it shows a
 * window; most exhibits then fill the window and pass it to a second helper, which opens it and
 * waits.
 */
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "decks/edit/support_slot_windows.h"
#include "decks/limit/deck_limit_parts.h"
#include "decks/recommend/deck_easy_window.h"
#include "gallery/gallery.h"
#include "shared/masterdata/data_container.h"

namespace gallery {
namespace {

using namespace ui::decksl;

// With the tables loaded and a player of level 4 who has found a few cards.
template <class Window>
Ref<Window> make(Stage& stage, std::string_view name) {
  DataContainer::Initialize();
  while (!DataContainer::initialized()) stage.wait(0.1);
  gameMgr().setUserInfo(makePtr<proto::UserInfo>(proto::UserInfo{.lv = 4, .gold = 12'500}));
  // This count sits in the global card manager, apart from the user info, so it is set separately.
  cardMgr().cardshow_data().card_collection_num = 22;
  return stage.show<Window>("03_UI_Assets/Deck/" + std::string(name));
}

void open(ui::cmn::CmnWindowBase& window) {
  window.Open();
  Stage::wait(1);
}

const Exhibit kUnlock("decks/support_unlock", [](Stage& stage) {
  const auto window = make<DeckSlSupportWindow01>(stage, "Deck_WindowSupport01");
  // Filled before it opens, as is the requirements window below.
  window->set(DRAVEL_TYPE::THIEF, 3);
  open(*window);
});

const Exhibit kRequirements("decks/support_requirements", [](Stage& stage) {
  const auto window = make<DeckSlSupportWindow02>(stage, "Deck_WindowSupport02");
  window->set(4);
  open(*window);
});

const Exhibit kUnlocked("decks/support_unlocked", [](Stage& stage) {
  // The temporary reference lasts until the whole statement ends, so it still holds the window
  // during the wait inside the helper.
  open(*make<DeckSlSupportWindow03>(stage, "Deck_WindowSupport03"));
});

const Exhibit kEasy("decks/easy_edit", [](Stage& stage) {
  open(*make<ui::deck::DeckEasyWindow>(stage, "Deck_WindowEasy"));
});

const Exhibit kCaution("decks/deck_conditions", [](Stage& stage) {
  const auto window = make<DeckLimitWarningWindow>(stage, "Deck_WindowCaution");
  // Opened here before its text and buttons are set, which is why it doesn't use the shared
  // opening helper.
  window->Open();
  window->setWarningText(
      "Only cards up to Super Rare may enter.\nNo more than two cards of one attribute.\nThe "
      "leader must be a Thief.\nOutfits of the Night Market are not allowed.");
  window->setBtnActive(true, false);
  Stage::wait(1);
});

}  // namespace
}  // namespace gallery
