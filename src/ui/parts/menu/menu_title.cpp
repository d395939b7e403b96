#include "ui/parts/menu/menu_title.h"

#include "assets/pictures/texture_mgr.h"
#include "decks/edit/deck.h"
#include "decks/select/deck_sl.h"
#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "shared/text/str_table.h"
#include "ui/parts/menu/sprite_variant.h"

namespace menu {

REGISTER_COMPONENT(Menu_Title);

namespace {

struct SceneTitle {
  SCENE_ID scene_id;
  Title title;
  // Otherwise the screen opens the plate when it wants it.
  bool opens = false;
};

constexpr SceneTitle kSceneTitles[] = {{SCENE_HOME, Title::Home},
                                       {SCENE_STORY_SELECT, Title::MainStory},
                                       {SCENE_SUBSTORY_SELECT, Title::SubStory, true},
                                       {SCENE_DECK, Title::Deck, true},
                                       {SCENE_CARDEXPFUSION, Title::CardExpfusion, true},
                                       {SCENE_CARDEVOFUSION, Title::CardEvofusion, true},
                                       {SCENE_FRIEND, Title::Friend_List},
                                       {SCENE_PROFILE_BG, Title::Profile, true},
                                       {SCENE_PROFILE, Title::Profile, true},
                                       {SCENE_CARDCL, Title::CardCL, true},
                                       {SCENE_SHOP, Title::Shop_Item},
                                       {SCENE_ITEMINVENTORY, Title::ItemInventory},
                                       {SCENE_PRESENT, Title::PresentBox},
                                       {SCENE_MISSION, Title::Mission, true},
                                       {SCENE_AVATAR, Title::Avatar, true},
                                       {SCENE_AVATAR_SHOP, Title::AvatarShop, true},
                                       {SCENE_AVATAR_RESULT, Title::AvatarResult},
                                       {SCENE_CHAT_EDIT, Title::ChatEdit, true},
                                       {SCENE_CARD_EXCHANGE, Title::CardExchange, true},
                                       {SCENE_EVENT_PAGE, Title::EventPage, true},
                                       {SCENE_MENU, Title::Menu}};

// These screens set their own title once they know what they show.
constexpr SCENE_ID kScenesWithOwnTitle[] = {SCENE_RESULT,
                                            SCENE_CARDSELL,
                                            SCENE_TEAM_START_ONE,
                                            SCENE_TEAM_START_MAKE,
                                            SCENE_TEAM_START_SEARCH,
                                            SCENE_TOWER_QUEST_ENTRY,
                                            SCENE_TEAM_START_ALCHEMIST};

Title pictureOf(Title title) {
  switch (title) {
    case Title::None: return Title::Menu;
    case Title::AlchemistDeck: return Title::Deck;
    case Title::TowerQuestRankingFriend: return Title::TowerQuestRanking;
    case Title::CardExchange_Lineup:
    case Title::CardExchange_Material: return Title::CardExchange;
    default: return title;
  }
}

}  // namespace

void Menu_Title::Open(Action callback) {
  m_open = true;
  m_inout->ChangeInOut(UI_InOut::ANIMATION::In, std::move(callback));
}

// While a title change waits for the plate to be out, the plate is on its way already: the caller
// hears of it with the change's own callback.
void Menu_Title::Close(Action callback) {
  m_open = false;
  if (!m_closed_title) return slideOut(std::move(callback));
  afterChange(std::move(callback));
  // A plate that was put away in mid-slide would never end it.
  if (!isShown() || !m_inout->IsPlaying()) slideOut(bind(this, &Menu_Title::onClose));
}

void Menu_Title::slideOut(Action callback) {
  // A hidden plate gets no frames, so its slide would never end.
  if (!isShown()) return callback();
  m_inout->ChangeInOut(UI_InOut::ANIMATION::Out, std::move(callback));
}

void Menu_Title::afterChange(Action callback) {
  m_closed_cb = bind(this, [earlier = m_closed_cb.take(), later = std::move(callback)] {
    earlier();
    later();
  });
}

void Menu_Title::onClose() {
  if (std::exchange(m_closed_title, false)) SetTitle(std::exchange(m_next_title, Title::None));
  m_closed_cb.take()();
}

void Menu_Title::SetTitle(Title title) {
  if (title == m_title) return;
  m_prev_title = std::exchange(m_title, title);
  m_prev_open = m_open;
  SetTitleTexture(title);
  SetMessage(title);
}

// The later of two changes wins, and both callers hear when it is done.
void Menu_Title::SetTitle(Title title, bool open, Action callback) {
  if (open) {
    m_closed_title = false;
    m_next_title = Title::None;
    SetTitle(title);
    return Open(std::move(callback));
  }
  m_next_title = title;
  if (m_closed_title) return Close(std::move(callback));
  m_open = false;
  m_closed_title = true;
  m_closed_cb = std::move(callback);
  slideOut(bind(this, &Menu_Title::onClose));
}

void Menu_Title::SetTitle(Title title, bool open) {
  isPrevQuestTittle = isQuestTittle;
  setQuestForm(false);
  SetTitle(title, open, {});
}

void Menu_Title::SetQuestTitle(Title title, bool open, bool is_multi) {
  setQuestForm(true);
  showVariant(questSprite, is_multi);
  SetTitle(title, open, {});
}

void Menu_Title::SetPrevTitle() {
  SetPrevQuestType();
  SetTitle(m_prev_title);
}

void Menu_Title::SetPrevTitle(bool open, Action callback) {
  SetPrevQuestType();
  SetTitle(m_prev_title, open, std::move(callback));
}

void Menu_Title::ClosePrevTitle() {
  Close(bind(this, [this] { SetPrevTitle(); }));
}

// Any other scene starts without a title, and may set its own later.
void Menu_Title::SetupScene(SCENE_ID scene_id) {
  if (std::ranges::find(kScenesWithOwnTitle, scene_id) != std::end(kScenesWithOwnTitle)) return;
  const auto row = std::ranges::find(kSceneTitles, scene_id, &SceneTitle::scene_id);
  if (row == std::end(kSceneTitles)) return SetTitle(Title::None);
  Title title = row->title;
  // The deck scene is the alchemist's when its decks are asked for or chosen.
  const Ref<DeckSl> deck_select = DeckSl::getInstance();
  if (scene_id == SCENE_DECK && deck_select &&
      (DeckSl::isRequestAlchemistDeck ||
       deck_select->selectedDravelType() == DRAVEL_TYPE::ALCHEMIST)) {
    title = Title::AlchemistDeck;
  }
  // Over the deck's card inventory the plate closes and the title changes behind it.
  const Ref<Deck> deck = scene_id == SCENE_DECK ? Deck::getInstance() : nullptr;
  if (deck && deck->isOpenInventory()) return SetTitle(title, false);
  row->opens ? SetTitle(title, true) : SetTitle(title);
}

void Menu_Title::SetTitleTexture(Title title) {
  const auto show = [this, title](Ptr<Texture> picture) {
    if (picture && title == m_title) m_texture->set_texture(picture);
  };
  TextureMgr::loadAsync(picturePath(title), bind(this, show));
}

std::string Menu_Title::picturePath(Title title) {
  return fmt::format("05_Image_Assets/title/title_{:03}", toInt(pictureOf(title)));
}

std::string Menu_Title::text(Title title) {
  return StrTable::format(StrTable::MENU, 0, toInt(title == Title::None ? Title::Menu : title));
}

void Menu_Title::SetMessage(Title title) {
  const std::string message = text(title);
  m_label->set_text(isQuestTittle ? "" : message);
  questLabel->set_text(isQuestTittle ? message : "");
}

// A quest title that a screen has set before this frame stands.
void Menu_Title::onFirstFrame() {
  if (isQuestTittle) return;
  setQuestForm(false);
  isPrevQuestTittle = false;
}

void Menu_Title::setQuestForm(bool is_quest) {
  isQuestTittle = is_quest;
  questSprite->object()->setActive(is_quest);
}

}  // namespace menu
