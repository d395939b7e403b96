/*
 * Shows the deck check window with its five buttons and the skill list of a small deck. Both go
 * through one helper that waits for the tables, sets a level-12 player and only then shows the
 * window, so the window can rely on both from its start.
 */
#include "app/session/game_mgr.h"
#include "decks/select/deck_sl_windows.h"
#include "gallery/gallery.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/data_container.h"
#include "shared/text/str_table.h"

namespace gallery {
namespace {

using namespace ui::decksl;

template <class Window>
Ref<Window> make(Stage& stage, std::string_view name) {
  DataContainer::Initialize();
  while (!DataContainer::initialized()) stage.wait(0.1);
  gameMgr().setUserInfo(makePtr<proto::UserInfo>(proto::UserInfo{.lv = 12}));
  return stage.show<Window>("03_UI_Assets/Deck/" + std::string(name));
}

const Exhibit kCheck("decks/deck_check", [](Stage& stage) {
  const auto window = make<DeckSlCheckWindow>(stage, "Deck_WindowCheck3");
  window->setExplan(StrTable::format(StrTable::DECK, 20, 0));
  for (const int32_t row : {0, 1, 2, 3, 4}) {
    // Maps a button row to its text number: row 2, for example, takes text 4.
    constexpr int32_t kTexts[] = {1, 3, 4, 6, 7};
    window->setBtnName(row, StrTable::format(StrTable::DECK, 20, kTexts[row]));
  }
  // Two rows are switched off so that both button states can be seen together.
  window->setBtnActive(1, false);
  window->setBtnActive(2, false);
  window->Open();
  Stage::wait(1);
});

// The first cards of the table, as a deck of level-10 cards.
const Exhibit kSkills("decks/skill_list", [](Stage& stage) {
  const auto window = make<SkillListWindow>(stage, "Deck_WindowSkill");
  CardInfos cards;
  for (const auto& [id, row] : CardDataContainer::Instance()->datacontainer()) {
    // Stops at four cards; a shorter table gives a smaller deck.
    if (cards.size() == 4) break;
    cards.push_back(makePtr<proto::CardInfo>(proto::CardInfo{.cardid = id, .lv = 10}));
  }
  window->SetMode(SkillListWindow::MODE::SKILL);
  window->SetDeckCards(cards, DRAVEL_TYPE::MERCENARY);
  window->setDeckName("Vanguard");
  window->Open();
  Stage::wait(1);
});

}  // namespace
}  // namespace gallery
