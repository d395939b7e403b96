/*
 * Gives the deck select panel's buttons their looks, the conditions under which they show or
 * accept a press, and the work a press does. Buttons that act on a deck look up the running DeckSl
 * at the moment of use, so they follow its current commander type, deck index, display and open
 * type. The OK button checks the deck, has the scene apply the selection and then calls its opener
 * back. The chat and copy buttons store what the next scene needs before they push it. The follow
 * button works from friend states handed to it and a request to the friend manager.
 */
#include "decks/select/deck_sl_buttons.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "decks/deck_utility.h"
#include "decks/select/deck_sl.h"
#include "home/friends/friend_mgr.h"
#include "quest/stage/stage_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"

REGISTER_COMPONENT(ui::decksl::DeckSlOkBtn);
REGISTER_COMPONENT(ui::decksl::DeckSlPartnerSelectOkBtn);
REGISTER_COMPONENT(ui::decksl::DeckSlBackBtn);
REGISTER_COMPONENT(ui::decksl::DeckSlDispSwitchBtn);
REGISTER_COMPONENT(ui::decksl::DeckSlChatBtn);
REGISTER_COMPONENT(ui::decksl::DeckSlModelChangeBtn);
REGISTER_COMPONENT(ui::decksl::DeckSlEasyBtn);
REGISTER_COMPONENT(ui::decksl::DeckSlDeckCopyBtn);
REGISTER_COMPONENT(ui::decksl::DeckSlFollowBtn);
REGISTER_COMPONENT(ui::decksl::DeckSlRmSetupBtn);

namespace ui::decksl {

namespace {

using DISPLAY = ::decksl::DISPLAY;

// The round-table knights: a deck may hold one of them.
constexpr int32_t kRoundTableGroup = 20020001;

// The list of bursts starts at type number 1, so type 1 reads entry 0, and a type numbered 0 gives
// index -1 and counts as locked. Each entry's second part is a check that is run here, so the
// answer is current at each call. Without the game manager burst is locked.
bool burstUnlocked(DRAVEL_TYPE type) {
  const Ref<GameMgr> game = GameMgr::getInstance();
  if (!game || type == DRAVEL_TYPE::ALCHEMIST) return false;
  const auto bursts = game->IsBurstDravelChecks();
  const int32_t i = toInt(type) - 1;
  return i >= 0 && i < std::ssize(bursts) && bursts[i].second();
}

// The deck screens that lead elsewhere open with the deck feature; without the game manager
// nothing is locked.
bool isDeckFeatureUnlocked() {
  const Ref<GameMgr> game = GameMgr::getInstance();
  return !game || game->isUnlockFeature(FEATURE_TYPE::CARD_DECK);
}

}  // namespace

// Returns 0 for a deck that may be taken, otherwise the number of its message in the deck texts,
// which `onClick` looks up under 100. The first failed check decides, and a missing deck must be
// caught before the later checks read it.
int32_t DeckSlOkBtn::checkSelectedDeck() {
  const Ref<DeckSl> scene = DeckSl::Instance();
  const DRAVEL_TYPE type = scene->selectedDravelType();
  if (!scene->IsUnlockDravel(type)) return 2;
  const auto deck = scene->GetDeckInfoProxy(type, scene->selectedDeckIndex());
  if (!deck || !DeckChecker::HasCardOfAll(*deck)) return 3;
  // A buddy leader is demanded only once burst is unlocked for the deck's own type. An alchemist
  // deck never fails here, because `burstUnlocked` refuses that type.
  if (burstUnlocked(deck->dravel_type) && !DeckChecker::IsBuddyDeckThereLeader(*deck)) return 8;
  const CardInfos cards = DeckUtility::GetDeckCardInfoArray(deck);
  // One knight gives a count of 1 and passes; two give 2 and the deck is refused.
  if (CardUtility::GetSameCardGroupID(cards, kRoundTableGroup) > 1) return 10;
  if (type == DRAVEL_TYPE::ALCHEMIST && !CardUtility::CheckSummonsCardCnt(cards)) return 12;
  return 0;
}

void DeckSlOkBtn::onCreate() {
  UIMgr::create<cmn::CmnWindow06>("Cmn_Window06", {Global::ANCHOR::C, Global::LAYER::N},
                                  bind(this, &DeckSlOkBtn::adoptErrorWindow), this);
}

void DeckSlOkBtn::adoptErrorWindow(Ref<cmn::CmnWindow06> window) {
  error_window = window;
  window->SetTitleText(StrTable::format(StrTable::COMMON, 0, 14));
  window->SetCenterButtonText(StrTable::format(StrTable::COMMON, 0, 12));
  window->onCenterButtonFunc += bind(this, [this] { error_window->Close(); });
  // The window waits hidden until `onClick` has a refusal to show.
  window->object()->setActive(false);
}

void DeckSlOkBtn::onDestroyed() {
  // The window is an object of its own, so it has to be destroyed along with the button; if it
  // never arrived there is nothing to destroy.
  if (error_window) destroy(error_window->object());
  OZMComponent::onDestroyed();
}

void DeckSlOkBtn::onClick() {
  if (const int32_t error = checkSelectedDeck(); error != 0) {
    // Until its window has arrived a refused deck is only not taken.
    if (!error_window) return;
    error_window->SetBodyText(StrTable::format(StrTable::DECK, 100, error));
    error_window->Open();
    return;
  }
  // The selection is applied before the callback, so whatever the opener does next comes after it.
  DeckSl::Instance()->ApplySelectData();
  click_callback();
}

// The caption names where the press leads, as the picture does.
void DeckSlBackBtn::ChangeSprite(SPRITE sprite) {
  m_sprite->set_spriteName(fmt::format("SideBtn_{}_00", enumName(sprite)));
  m_label->set_text(sprite == SPRITE::Home ? StrTable::format(StrTable::DECK, 5, 0)
                                           : StrTable::format(StrTable::COMMON, 0, 11));
}

void DeckSlDispSwitchBtn::setBtnSprite() {
  const Ref<DeckSl> scene = DeckSl::getInstance();
  if (!scene) return;
  // The picture shows where the next press leads, not the display now open: on the deck it shows
  // 3, support, and on support it shows 2, sphere. This order must match the one `onClick` steps
  // through.
  const int32_t number = [&] {
    switch (scene->display()) {
      case DISPLAY::Deck: return 3;
      case DISPLAY::Support: return 2;
      case DISPLAY::Sphere: return isEnableBuddy() ? 4 : 1;
      default: return 1;
    }
  }();
  const std::string& name = m_btn_sprite->spriteName();
  // Swaps the last five characters, two digits and "_00", for the new number: a name ending in
  // "03_00" ends in "02_00" when the number is 2. The minimum keeps the subtraction from wrapping
  // round on a name shorter than five characters.
  m_btn_sprite->set_spriteName(fmt::format(
      "{}{:02d}_00", name.substr(0, name.size() - std::min<size_t>(5, name.size())), number));
  // The pictures name the displays 1 deck, 2 sphere, 3 support, 4 buddy.
  constexpr int32_t kTextOf[] = {0, 0, 2, 1, 3};
  // The texts are ordered differently from the pictures, so picture 3, support, takes text 1.
  // Entry 0 only pads the table, as the numbers start at 1.
  m_btn_label->set_text(StrTable::format(StrTable::DECK, 22, kTextOf[number]));
}

void DeckSlDispSwitchBtn::onClick() {
  const Ref<DeckSl> scene = DeckSl::getInstance();
  if (!scene) return;
  // Steps through the four displays by their numbers and wraps round to the first. Buddy is
  // skipped while it is not available, which leads straight back to the deck.
  auto next = static_cast<DISPLAY>((toInt(scene->display()) + 1) % 4);
  if (next == DISPLAY::Buddy && !isEnableBuddy()) next = DISPLAY::Deck;
  scene->ChangeDisplay(next);
}

// Opens the richest display available: buddy, then sphere, then deck. The argument is ignored and
// the scene's selected type is read instead, so the scene must have changed its selection before
// this call.
void DeckSlDispSwitchBtn::ChangeDravel(DRAVEL_TYPE /*type*/) {
  const Ref<DeckSl> scene = DeckSl::getInstance();
  if (!scene || !GameMgr::getInstance()) return;
  scene->ChangeDisplay(isEnableBuddy()    ? DISPLAY::Buddy
                       : isEnableSphere() ? DISPLAY::Sphere
                                          : DISPLAY::Deck);
  // The picture depends on the scene's display, so it is set after the change.
  setBtnSprite();
}

// A cleared deck's view always offers buddies, another player's deck offers them if that deck
// itself is a burst one, and otherwise the player's own unlock for the selected type decides.
bool DeckSlDispSwitchBtn::isEnableBuddy() {
  const Ref<DeckSl> scene = DeckSl::getInstance();
  if (!scene) return false;
  if (scene->openType() == ::decksl::OpenType::ClearDeckView) return true;
  if (scene->openType() == ::decksl::OpenType::DeckView) {
    const auto deck = scene->getSelectPartnerDeckInfo();
    return deck && deck->is_burst > 0;
  }
  return burstUnlocked(scene->selectedDravelType());
}

bool DeckSlDispSwitchBtn::isEnableSphere() {
  const Ref<DeckSl> scene = DeckSl::getInstance();
  if (scene && scene->openType() == ::decksl::OpenType::DeckView) return true;
  return !cardMgr().cardshow_data().sphrs().empty();
}

bool DeckSlChatBtn::isUnlocked() { return isDeckFeatureUnlocked(); }

void DeckSlChatBtn::onCreate() {
  defaultColor = deckSelectButton->defaultColor();
  disabledColor = deckSelectButton->disabledColor;
  m_has_colors = true;
  // Shown first inside a hidden menu, it takes the look that it was asked for now.
  showLock();
}

void DeckSlChatBtn::SetActive(bool is_active) {
  object()->setActive(is_active);
  // Before `onCreate` the colours have not been read. Painting then would overwrite the button's
  // default colour, and `onCreate` would take the wrong one for the original.
  if (m_has_colors) showLock();
}

// Hover and pressed take the same colour, so a locked button stays dim under a touch. It still
// receives the press, and `onClick` answers with the error dialog.
void DeckSlChatBtn::showLock() {
  const Color color = isUnlocked() ? defaultColor : disabledColor;
  deckSelectButton->set_defaultColor(color);
  deckSelectButton->hover = color;
  deckSelectButton->pressed = color;
  deckSelectButton->updateColor();
}

void DeckSlChatBtn::onClick() {
  if (!isUnlocked()) {
    DialogMgr::Instance()->openErrorDialogDefault(StrTable::format(StrTable::MENU, 11, 0),
                                                  ERROR_DIALOG_CB::CLOSE);
    Sound::onShotSE(Sound::SE_ID::BUTTON_ERROR, 1.0f);
    return;
  }
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
  moveChatEdit();
}

// The palette edits the stamps of the chosen deck, and comes back to it.
void DeckSlChatBtn::moveChatEdit() {
  const Ref<DeckSl> scene = DeckSl::getInstance();
  if (!scene) return;
  // A team battle is taken up again when the palette is left.
  if (const Ref<TeamBtMgr> team = TeamBtMgr::getInstance())
    team->SetNowTeamBattleSceneTransitionInfo();
  cardMgr().set_select_deck_dravel_type(scene->selectedDravelType());
  // The index is narrowed to eight bits here, so it has to stay below 128.
  cardMgr().select_deck_dravel_type_idx = static_cast<int8_t>(scene->selectedDeckIndex());
  sceneMgr().pushNowAndChange(SCENE_CHAT_EDIT, toInt(scene->selectedDravelType()), 0,
                              scene->selectedDeckIndex());
}

void DeckSlModelChangeBtn::onClick() {
  const Ref<DeckSl> scene = DeckSl::getInstance();
  if (!scene) return;
  const DRAVEL_TYPE type = scene->selectedDravelType();
  // The type is captured by value at the press, so the window opens for that commander whenever
  // the callback runs.
  m_model_change_window.use([type](Ref<cmn::CmnModelChangeWindow> window) { window->open(type); });
}

// Slides in only with the deck feature unlocked, in the edit or select open type, and over one of
// the listed battle scenes. In other cases it returns without running the callback, so a caller
// must not wait for it.
void DeckSlEasyBtn::Open(Action callback) {
  const Ref<GameMgr> game = GameMgr::getInstance();
  const Ref<DeckSl> scene = DeckSl::getInstance();
  if (!game || !game->isUnlockFeature(FEATURE_TYPE::CARD_DECK) || !scene) return;
  const auto open_type = scene->openType();
  if (open_type != DeckSl::OpenType::DeckEdit && open_type != DeckSl::OpenType::DeckSelect) return;
  static constexpr SCENE_ID kBattleChoices[] = {
      SCENE_TEAM_START_ONE, SCENE_TEAM_START_MAKE, SCENE_TEAM_START_SEARCH, SCENE_PVP_START_NPC,
      SCENE_TEAMRACE_ENTRY, SCENE_STAGE_START,     SCENE_TOWER_QUEST_ENTRY};
  if (std::ranges::none_of(kBattleChoices,
                           [](SCENE_ID each) { return sceneMgr().isNowSceneID(each); })) {
    return;
  }
  UI_InOutObject::Open(std::move(callback));
}

void DeckSlEasyBtn::Close(Action callback) {
  // A button that never slid in has nothing to slide out, and the callback is not run then either.
  if (is_open) UI_InOutObject::Close(std::move(callback));
}

void DeckSlEasyBtn::onClick() {
  if (is_open) DeckUtility::OpenDeckEasyWindow2();
}

void DeckSlDeckCopyBtn::onClick() {
  const Ref<DeckSl> scene = DeckSl::getInstance();
  if (!scene || !GameMgr::getInstance()) return;
  // The deck feature opens the deck edit scene, where the copy is made.
  if (!isDeckFeatureUnlocked()) {
    DialogMgr::Instance()->openErrorDialogDefault(StrTable::format(StrTable::MENU, 11, 0),
                                                  ERROR_DIALOG_CB::CLOSE);
    Sound::onShotSE(Sound::SE_ID::BUTTON_ERROR, 1.0f);
    return;
  }
  const auto deck =
      scene->getPartnerDeckInfo(scene->selectedDravelType(), scene->selectedDeckIndex());
  if (!deck) return;
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  // A deck is worth copying while the player could own one of its cards.
  const bool has_card = std::ranges::any_of(deck->deck, [&](const proto::PartnerCardInfo& card) {
    return !teams || !teams->isNotHaveCard(card.cardid);
  });
  if (!has_card) {
    DialogMgr::Instance()->openErrorDialogDefault(StrTable::format(StrTable::DECK, 100, 6),
                                                  ERROR_DIALOG_CB::CLOSE);
    return;
  }
  // The deck, the cleared delete flag and the alchemist request must all be in place before the
  // scene change below, as the copy is carried out in the scene that follows.
  gameMgr()._copy_deck_info = deck;
  scene->set_isDeleteDeckCopy(false);
  if (teams) teams->SetNowTeamBattleSceneTransitionInfo();
  if (scene->selectedDravelType() == DRAVEL_TYPE::ALCHEMIST) DeckSl::isRequestAlchemistDeck = true;
  sceneMgr().pushNowAndChange(SCENE_DECK, 0, 0, 0);
}

void DeckSlFollowBtn::SetUserID(int32_t userid) {
  userID = userid;
  SetShow(CanFollowUser(userid));
}

// A fresh list replaces the follows remembered since the last one. The button is not redrawn here,
// so `SetUserID` has to come afterwards.
void DeckSlFollowBtn::SetFriendInfo(const std::vector<proto::FriendStateInfo>& friend_info) {
  addUserIDList.clear();
  friendInfoList = friend_info;
}

// Nobody can be followed until friend states have been given. A user absent from the list can be;
// the player, someone just followed from here, and those marked friend, self or follow cannot.
bool DeckSlFollowBtn::CanFollowUser(int32_t userid) const {
  if (userid == 0 || !friendInfoList) return false;
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  if ((user && user->userid == userid) || IsAddUserList(userid)) return false;
  const auto found = std::ranges::find(*friendInfoList, userid, &proto::FriendStateInfo::userid);
  if (found == friendInfoList->end()) return true;
  return found->friend_state != FRIEND_STATE::FRIEND &&
         found->friend_state != FRIEND_STATE::MYSELF && found->friend_state != FRIEND_STATE::FOLLOW;
}

bool DeckSlFollowBtn::IsAddUserList(int32_t userid) const {
  return std::ranges::find(addUserIDList, userid) != addUserIDList.end();
}

void DeckSlFollowBtn::SetFriendInfo(int32_t userid) { addUserIDList.push_back(userid); }

// A second touch before the answer would follow the player twice, and the server refuses that.
void DeckSlFollowBtn::onClick() {
  if (userID != 0 && !m_is_sending) AddFollowUser(userID, {});
}

// Sends the request and hides the button when the reply comes. Code 0 remembers the user as
// followed, a retry code shows the button again, and other codes leave it hidden.
void DeckSlFollowBtn::AddFollowUser(int32_t userid, Action callback) {
  userID = userid;
  recvCallback = std::move(callback);
  m_is_sending = true;
  const Ref<FriendMgr> friends = ServiceLocator<FriendMgr>::Instance();
  friends->FollowAddSend(
      userid, bind(this, [this, userid] {
        m_is_sending = false;
        SetShow(false);
        const Ref<FriendMgr> mgr = ServiceLocator<FriendMgr>::getInstance();
        const int32_t code = mgr ? mgr->common_data().res_code : 0;
        // The player may try again after these.
        constexpr int32_t kRetryCodes[] = {-3400, -3401, -3402, -3403, -3410, -3412};
        if (code == 0) {
          SetFriendInfo(userid);
        } else if (std::ranges::find(kRetryCodes, code) != std::end(kRetryCodes)) {
          SetShow(true);
        }
        // The callback is taken out of the field before it runs, so one that starts another follow
        // can store its own without losing it.
        if (Action done = std::exchange(recvCallback, {})) done();
      }));
}

void DeckSlRmSetupBtn::onCreate() {
  const SCENE_ID now = sceneMgr().now_scene_id();
  const Ref<StageMgr> stages = StageMgr::getInstance();
  // Decided once, at creation. Solo battle hides the button only on the stage start scene, and
  // without a stage manager the battle counts as not solo.
  object()->setActive((now == SCENE_STAGE_START && !(stages && stages->IsSoloBattle())) ||
                      now == SCENE_TEAM_START_MAKE);
}

}  // namespace ui::decksl
