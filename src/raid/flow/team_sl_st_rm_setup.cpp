/*
 * Edits the conditions of a team battle room in a working copy, m_room_data, and hands them over
 * when matching starts. The copy comes from gameMgr().last_room_data, which is loaded from the
 * stored settings when still empty. Submit handlers and the rank picker put checked values into
 * the copy. OnClickMatching passes it to TeamBtMgr, the stored settings and last_room_data, then
 * presses the deck select's OK button. m_open_init decides whether the fields are filled afresh or
 * keep what was typed.
 */
#include "raid/flow/team_sl_st_rm_setup.h"

#include "decks/deck_utility.h"

#include "app/session/game_mgr.h"
#include "decks/select/deck_sl.h"
#include "decks/select/deck_sl_buttons.h"
#include "engine/core/text.h"
#include "engine/io/stored_settings.h"
#include "raid/manager/team_bt_mgr.h"
#include "shared/global/const.h"
#include "shared/global/global.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

REGISTER_COMPONENT(TeamSlStRmSetup);

namespace {

constexpr std::string_view kTypeKey = "RoomData_type";
constexpr std::string_view kDeckRankKey = "RoomData_deck_rank";
constexpr std::string_view kHpKey = "RoomData_hp";
constexpr std::string_view kFameKey = "RoomData_fame";
constexpr std::string_view kIsPasswordKey = "RoomData_is_password";
constexpr std::string_view kPasswordKey = "RoomData_password";
constexpr std::string_view kCommentKey = "RoomData_comment";
constexpr std::string_view kRankSpriteBase = "Deck_Rank_";
constexpr std::string_view kCheckSpriteBase = "Cmn_Check_";
constexpr int32_t kPasswordErrorSub = 20;
constexpr int32_t kPasswordErrorId = 20;

// The state becomes two digits at the end of the name: state 1 on the check base gives
// Cmn_Check_01.
void showState(const Ref<Sprite>& sprite, std::string_view base, int32_t state) {
  sprite->set_spriteName(fmt::format("{}{:02}", base, state));
}

}  // namespace

// The remembered settings.

TeamRoomData TeamSlStRmSetup::RoomData::Load() {
  TeamRoomData data;
  const int32_t type = StoredSettings::getInt(kTypeKey, 0);
  // Stored values are checked one by one, so a bad entry costs only itself. Here anything but 1
  // falls back to NORMAL.
  data.type = type == 1 ? TEAMBATTLE_ROOM_TYPE::FRIEND : TEAMBATTLE_ROOM_TYPE::NORMAL;
  const int32_t rank = StoredSettings::getInt(kDeckRankKey, 0);
  // The rank names set the valid range; a number outside it would cast to a rank without a name.
  data.deck_rank =
      rank >= 0 && rank < std::ssize(DeckUtility::rankNames()) ? DECK_RANK(rank) : DECK_RANK::F;
  data.hp = std::max(StoredSettings::getInt(kHpKey, 1), 1);
  const int32_t fame = StoredSettings::getInt(kFameKey, 1);
  data.fame = fame < 1 || fame > Const::CARD_FAME_MAX ? 1 : fame;
  data.is_password = StoredSettings::getInt(kIsPasswordKey, 0);
  std::string digits = StoredSettings::getString(kPasswordKey);
  std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
  data.password = checkedPassword(digits);
  data.comment = StoredSettings::getString(kCommentKey);
  // A comment over the limit is dropped whole, whereas SetComment cuts it to length.
  if (utf16Length(data.comment) > COMMENT_LEN) data.comment.clear();
  return data;
}

void TeamSlStRmSetup::RoomData::Save(const TeamRoomData& data) {
  StoredSettings::setInt(kTypeKey, toInt(data.type));
  StoredSettings::setInt(kDeckRankKey, toInt(data.deck_rank));
  StoredSettings::setInt(kHpKey, data.hp);
  StoredSettings::setInt(kFameKey, data.fame);
  StoredSettings::setInt(kIsPasswordKey, data.is_password);
  StoredSettings::setString(kPasswordKey, data.password);
  StoredSettings::setString(kCommentKey, data.comment);
  StoredSettings::save();
}

std::string TeamSlStRmSetup::RoomData::checkedPassword(std::string_view text) {
  // all_of is true for empty text, so it is the length test that turns an empty password away. An
  // empty result stands for "not valid" to the callers.
  const bool is_digits = std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
  return is_digits && std::ssize(text) == PASSWORD_LEN ? std::string(text) : std::string();
}

// The window.

bool TeamSlStRmSetup::DoInitialize() {
  m_password_input->set_max_chars(PASSWORD_LEN);
  m_password_input->me_submit += bind(this, &TeamSlStRmSetup::OnSubmitPassword);
  m_hp_limit_input->me_submit += bind(this, &TeamSlStRmSetup::OnSubmitHP);
  m_fame_limit_input->me_submit += bind(this, &TeamSlStRmSetup::OnSubmitFame);
  m_comment_input->me_submit += bind(this, &TeamSlStRmSetup::OnSubmitcomment);
  m_deck_rank_limit_picker.created += bind(this, [this](Ref<ui::cmn::CmnTextPickerWindow> picker) {
    // The picked index is cast straight to DECK_RANK, so rankNames must keep the order of the
    // enum.
    picker->OnDecisionButtonFunc +=
        bind(this, [this](int32_t index) { SetDeckRankLimit(DECK_RANK(index)); });
    // The rank picker replaces this window while it is open, so closing it has to bring this one
    // back.
    picker->OnCloseFunc += bind(this, [this] { Open(); });
  });
  // Settings are read only when the session holds no room data yet; otherwise the values last used
  // for matching are taken.
  if (!gameMgr().last_room_data) gameMgr().last_room_data = makePtr<TeamRoomData>(RoomData::Load());
  m_open_init = true;
  SetupLastInput();
  return CmnWindowBase::DoInitialize();
}

void TeamSlStRmSetup::DoNotifyBack() {
  m_open_init = true;
  Close();
}

void TeamSlStRmSetup::SetupLastInput() {
  // Without the flag the fields stay as they are. Back, close and matching set it; the way through
  // the rank picker does not, so typed values survive that detour.
  if (!m_open_init) return;
  m_room_data = *gameMgr().last_room_data;
  setType(m_room_data.type);
  // Flipped in advance because SwitchPassword flips it again: a stored 1 becomes 0 here and 1
  // there. The password goes into its field before that call, which looks at the field's text.
  m_room_data.is_password = m_room_data.is_password == 1 ? 0 : 1;
  m_password_input->set_input_string(m_room_data.password);
  SwitchPassword(true);
  m_hp_limit_input->set_input_string(std::to_string(m_room_data.hp));
  m_fame_limit_input->set_input_string(std::to_string(m_room_data.fame));
  SetDeckRankLimit(m_room_data.deck_rank);
  m_comment_init_str = m_room_data.comment;
  // Length of the first piece that onFrame will show. An empty comment gives 0, and onFrame then
  // leaves the field alone.
  m_comment_init_str_len = std::min(utf16Length(m_comment_init_str), COMMENT_TRANS_LEN);
  m_comment_input->set_input_string("");
  m_open_init = false;
}

// The comment appears a few characters a frame.
void TeamSlStRmSetup::onFrame() {
  CmnWindowBase::onFrame();
  if (m_comment_init_str_len == 0) return;
  const int32_t full = utf16Length(m_comment_init_str);
  m_comment_input->set_input_string(utf16Substring(m_comment_init_str, 0, m_comment_init_str_len));
  // With a comment two and a half steps long, three frames show one step, two steps and the whole
  // text. The length then drops to 0, which ends the writing and leaves the field to the player.
  m_comment_init_str_len = m_comment_init_str_len < full
                               ? std::min(m_comment_init_str_len + COMMENT_TRANS_LEN, full)
                               : 0;
}

void TeamSlStRmSetup::setType(TEAMBATTLE_ROOM_TYPE type) {
  m_room_data.type = type;
  showState(m_anyone_checker_sprite, kCheckSpriteBase, type == TEAMBATTLE_ROOM_TYPE::NORMAL);
  showState(m_friend_checker_sprite, kCheckSpriteBase, type == TEAMBATTLE_ROOM_TYPE::FRIEND);
}

void TeamSlStRmSetup::SwitchPassword(bool init) {
  m_room_data.is_password = m_room_data.is_password == 1 ? 0 : 1;
  const bool is_on = m_room_data.is_password == 1;
  showState(m_password_checker_sprite, kCheckSpriteBase, is_on);
  m_password_input->SetActive(is_on);
  const bool is_full =
      utf16Length(m_password_input->input_string()) == m_password_input->max_chars();
  // Input starts by itself only when the player turns the switch on and the password is still
  // incomplete, not while the window is being filled.
  if (is_on && !init && !is_full) m_password_input->InputStart();
}

void TeamSlStRmSetup::OnSubmitPassword(std::string pass) {
  std::string checked = RoomData::checkedPassword(pass);
  // On a rejected password the last accepted one stays in m_room_data, and closing the error
  // dialog leads back to the input.
  if (checked.empty()) return openPasswordError();
  m_room_data.password = std::move(checked);
}

void TeamSlStRmSetup::openPasswordError() {
  DialogMgr::Instance()->openErrorDialog(
      StrTable::format(StrTable::TEAM_BATTLE, kPasswordErrorSub, kPasswordErrorId, PASSWORD_LEN),
      bind(this, [this](Ref<SceneObject> window) {
        DialogMgr::onErrorDialogClose(window);
        m_password_input->InputStart();
      }));
}

void TeamSlStRmSetup::OnSubmitHP(std::string text) {
  // An empty field gets the last value back instead of counting as zero.
  if (text.empty()) return m_hp_limit_input->set_input_string(std::to_string(m_room_data.hp));
  m_room_data.hp = std::max(Global::parseInt(text, m_room_data.hp), 0);
  m_hp_limit_input->set_input_string(std::to_string(m_room_data.hp));
}

void TeamSlStRmSetup::OnSubmitFame(std::string text) {
  if (text.empty()) return m_fame_limit_input->set_input_string(std::to_string(m_room_data.fame));
  m_room_data.fame =
      std::clamp(Global::parseInt(text, m_room_data.fame), 0, int32_t{Const::CARD_FAME_MAX});
  m_fame_limit_input->set_input_string(std::to_string(m_room_data.fame));
}

void TeamSlStRmSetup::OnSubmitcomment(std::string text) {
  // An emptied field is refilled on submission. SaveRoomSettings calls SetComment directly, so
  // there an empty comment is accepted and stored.
  if (text.empty()) return m_comment_input->set_input_string(m_room_data.comment);
  SetComment(text);
}

void TeamSlStRmSetup::SetComment(std::string_view text) {
  // Cut by UTF-16 length, the measure Load checks against, then written back so that the field
  // shows what is kept.
  m_room_data.comment = utf16Substring(text, 0, COMMENT_LEN);
  m_comment_input->set_input_string(m_room_data.comment);
}

void TeamSlStRmSetup::SetDeckRankLimit(DECK_RANK rank) {
  m_room_data.deck_rank = rank;
  showState(m_deck_rank_limit_sprite, kRankSpriteBase, toInt(rank));
  m_deck_rank_limit_label->set_text(DeckUtility::rankName(rank));
}

void TeamSlStRmSetup::OnClickDeckRankLimitPicker() {
  // A picker that already exists has its texts and needs only an index; the first use has to
  // supply the rank names too. Both ways close this window without setting m_open_init.
  if (const Ref<ui::cmn::CmnTextPickerWindow> picker = m_deck_rank_limit_picker.get()) {
    picker->OpenWithIndex(0);
    Close();
    return;
  }
  m_deck_rank_limit_picker.use(bind(this, [this](Ref<ui::cmn::CmnTextPickerWindow> picker) {
    picker->OpenWithTextsAndIndex(
        {DeckUtility::rankNames().begin(), DeckUtility::rankNames().end()}, 0);
    Close();
  }));
}

// The fields hold what was typed, submitted or not: the numbers are taken as a submission would
// take them, and the comment as it stands. Only a password that passes the submit check is kept,
// and with the switch on, matching waits for one.
bool TeamSlStRmSetup::SaveRoomSettings() {
  const std::string typed = RoomData::checkedPassword(m_password_input->input_string());
  if (!typed.empty()) m_room_data.password = typed;
  // Returns before anything is handed over, so a missing password leaves the manager and the
  // stored settings untouched. With the switch off, an invalid entry is ignored and the earlier
  // password kept.
  if (m_room_data.is_password == 1 && typed.empty()) {
    openPasswordError();
    return false;
  }
  OnSubmitHP(m_hp_limit_input->input_string());
  OnSubmitFame(m_fame_limit_input->input_string());
  SetComment(m_comment_input->input_string());
  if (const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance()) {
    teams->mp_room_type = m_room_data.type;
    teams->mp_room_deck_rank_limit = m_room_data.deck_rank;
    // The manager gets an empty password when the switch is off, while m_room_data keeps the
    // digits for the next time it is turned on.
    teams->mp_password = m_room_data.is_password == 1 ? m_room_data.password : std::string();
    teams->mp_room_hp = m_room_data.hp;
    teams->mp_room_fame = m_room_data.fame;
    teams->mp_room_comment = m_room_data.comment;
  }
  RoomData::Save(m_room_data);
  // The session copy is replaced along with the stored one, since later fillings read the session
  // copy.
  gameMgr().last_room_data = makePtr<TeamRoomData>(m_room_data);
  return true;
}

void TeamSlStRmSetup::OnClickMatching() {
  // A refused save keeps the window open for correction. The settings must reach the manager
  // before the deck select's OK button is pressed below.
  if (!SaveRoomSettings()) return;
  Close();
  m_open_init = true;
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) decks->okButton()->onClick();
}

void TeamSlStRmSetup::OnClickClose() {
  Close();
  // What was typed but not saved is dropped: the next filling starts again from last_room_data.
  m_open_init = true;
}
