/*
 * Offers a continue after a defeat, and passes the player's yes or no to the battle presentation.
 * Opening works out who has fallen, then fills the texts, the price and the leader's picture from
 * that. A yes goes through execContinue; a no, a confirmed surrender or the end of the team battle
 * countdown goes through cancelContinue. While the surrender question is up the offer itself is
 * closed, and it opens again if the player backs out.
 */
#include "battle/windows/cmn_window_continue.h"

#include "app/session/game_mgr.h"
#include "app/sound/sound_data.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/panels/continue_wait_info.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "battle/windows/drop_list_item.h"
#include "cards/box/card_mgr.h"
#include "engine/anim/animation.h"
#include "raid/manager/team_bt_mgr.h"
#include "rules/battle_enums.h"
#include "shared/global/const.h"
#include "shared/masterdata/card_tables.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "shared/types/element_or.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/dialogs/message_windows.h"
#include "ui/factory/ui_mgr.h"
#include "ui/gauges/timer.h"
#include "ui/parts/card_icons/card_image.h"
#include "ui/windows/popup_ui_mgr.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnWindowContinue);

namespace {

using ::battle::BattleDirectionMgr;
using ::battle::BattleMgr;
using ::battle::BattleParamMgr;
using ::battle::CONTINUE_MODE;
using Member = BATTLE5_MEMBER_TYPE;
using MainId = StrTable::MAIN_ID;

constexpr int32_t kPictureSize = 10;
constexpr Color kInfoGrey{0.62f, 0.64f, 0.68f, 1};
constexpr Color kInfoWhite{1, 1, 1, 1};

std::string battleText(int32_t id) {
  return StrTable::convTag(StrTable::getString(MainId::BATTLE, 10, id));
}

void execContinue() {
  if (const auto presentation = BattleDirectionMgr::getInstance()) presentation->onExecContinue();
}

void cancelContinue() {
  if (const auto presentation = BattleDirectionMgr::getInstance()) {
    presentation->onCancelContinue();
  }
}

bool isPlayerDead() {
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  const Ptr<::battle::MemberData> self = params ? params->getPlayerMemberData() : nullptr;
  return self && self->isDead();
}

// The tower floor that the player is challenging is lost once its party is.
bool isChallengedTowerFloor() {
  // A challenged id of 0 means no challenge, so it does not match a selected id of 0.
  const Ref<TeamBtMgr> raids = TeamBtMgr::getInstance();
  if (!raids || raids->mp_boss_type != TeamBtMgr::BOSS_TYPE::TOWER) return false;
  const int32_t challenged = raids->GetChallengeTowerBossID();
  return challenged != 0 && challenged == raids->mp_select_bossid;
}

// The battle screen's strip, which it holds hidden until a room continue shows it.
Ref<ui::battle::ContinueWaitInfo> findWaitInfo() {
  for (const Ref<SceneObject>& root : Scenes::allRoots()) {
    if (const auto strip =
            root->getComponentInChildren<ui::battle::ContinueWaitInfo>(Search::All)) {
      return strip;
    }
  }
  return nullptr;
}

}  // namespace

bool CmnWindowContinue::DoInitialize() {
  object()->setActive(false);
  // The back key answers no, which closes it.
  isBackButtonAutoClose = false;
  // Runs after each close, but reopens the window just when onYesClick has asked for it.
  postCloseCallback += bind(this, &CmnWindowContinue::onClosedAgain);
  m_wait_info = findWaitInfo();
  if (m_wait_info) m_wait_info->initialize();
  // The getter belongs to the item class, not to one item, so the list items read their rewards
  // from the window initialised last.
  CmnWindowContinueListItem::rewardinfo_list =
      bind(this, [this] { return std::span(rewardinfo_list()); });
  return true;
}

void CmnWindowContinue::DoDestroy() { releaseVoice(); }

// Reads m_mode, which must be set by then. Outside a team battle m_timer stays empty, and
// timerInOut then does nothing.
void CmnWindowContinue::setTimer() {
  m_timer = {};
  m_timer_is_in = false;
  if (m_mode != MODE::TEAMBATTLE) return;
  // The window's own countdown, hidden while it is closed; else one that the screen shows.
  Ref<SceneObject> time = object()->tryFindDescendant(kTimerName);
  if (!time) time = SceneObject::find(kTimerName);
  m_timer = time ? time->getComponentInChildren<common::TimeCounter>(Search::All) : nullptr;
  if (!m_timer) return;
  m_timer->initialize(TIME_CONTINUE, 0, true);
  m_timer->setNotifyEndFunc(bind(this, &CmnWindowContinue::notifyTimerEndFunc));
  // The countdown stands still until DoOpen brings it in.
  m_timer->setRun(false);
}

// Acts on a change of state alone, so answered may be called again without harm, and a reopened
// offer does not restart a countdown that is still in.
void CmnWindowContinue::timerInOut(bool is_in) {
  if (!m_timer || is_in == m_timer_is_in) return;
  m_timer_is_in = is_in;
  if (is_in) m_timer->object()->setActive(true);
  m_timer->setRun(is_in);
  if (const Ref<Animation> anim = m_timer->object()->getComponent<Animation>()) {
    anim->stop();
    anim->play(is_in ? TIMER_IN_ANIM_NAME : TIMER_OUT_ANIM_NAME);
  }
}

void CmnWindowContinue::waitinfoInOut(bool is_in) {
  if (m_wait_info) m_wait_info->inout(is_in);
}

// In alchemist mode the player's own defeat decides. Otherwise the fallen must number
// BATTLE5_USER_MAX.
bool CmnWindowContinue::isAnnihilation() {
  if (::battle::BattleDefs::isAlchemistBattleMode()) return isPlayerDead();
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  if (!params) return false;
  // An empty slot holds nobody who has fallen.
  int32_t dead = 0;
  for (int32_t type = toInt(Member::USER1); type <= Const::BATTLE5_USER_MAX; ++type) {
    const Ptr<::battle::MemberData> member = params->getMemberData(static_cast<Member>(type));
    if (member && member->isDead()) ++dead;
  }
  return dead >= Const::BATTLE5_USER_MAX;
}

// Swaps the last two characters of the sprite name for 00 or 02: a name ending in _02 ends in _00
// once enabled. It changes the picture and not whether the button can be pressed, so onYesClick
// checks the coins itself.
void CmnWindowContinue::setEnableYesButton(bool b) {
  const std::string& name = m_yes_btn_img->spriteName();
  const std::string_view stem =
      std::string_view(name).substr(0, name.size() - std::min<size_t>(2, name.size()));
  m_yes_btn_img->set_spriteName(fmt::format("{0}{1:02d}", stem, b ? 0 : 2));
}

// Paid and free coins count together: 3 and 2 give 5. A null user info keeps the last count.
void CmnWindowContinue::cbUpdateCoinNum(const Ptr<proto::UserInfo>& user_info) {
  if (user_info) m_coin_num = user_info->coin + user_info->coin_free;
}

void CmnWindowContinue::addUserInfoCB() {
  // Unsubscribing first keeps a reopened window from being registered twice.
  subUserInfoCB();
  gameMgr().onUserInfoCoinReceiveCallback += bind(this, &CmnWindowContinue::cbUpdateCoinNum);
  gameMgr().onUserInfoReceiveCallback += bind(this, &CmnWindowContinue::cbUpdateCoinNum);
}

void CmnWindowContinue::subUserInfoCB() {
  const Ref<GameMgr> game = GameMgr::getInstance();
  if (!game) return;
  game->onUserInfoCoinReceiveCallback -= bind(this, &CmnWindowContinue::cbUpdateCoinNum);
  game->onUserInfoReceiveCallback -= bind(this, &CmnWindowContinue::cbUpdateCoinNum);
}

// The order matters. The coins and m_is_die_self must be ready before the fill steps, and the
// plain yes label is set first because fillKind may replace it with a numbered one.
void CmnWindowContinue::DoOpen() {
  cbUpdateCoinNum(gameMgr().user_info());
  addUserInfoCB();
  m_is_die_self = isPlayerDead();
  if (yesBtnLbl) yesBtnLbl->set_text(StrTable::getString(MainId::COMMON, 0, 0));
  fillFall();
  fillKind();
  fillLeader();
  updateItemList();
  if (m_mode == MODE::TEAMBATTLE && m_timer) timerInOut(true);
}

void CmnWindowContinue::fillFall() {
  int32_t title = 1;
  int32_t text = 13;
  if (m_mode == MODE::TEAMBATTLE) {
    title = m_is_die_self ? 0 : 1;
    text = m_is_die_self ? 12 : 13;
  } else {
    // Outside a team battle m_is_die_self comes to mean that the whole party is lost. fillKind and
    // onNoClick read this value later.
    m_is_die_self = isAnnihilation();
    text = m_is_die_self ? 12 : 13;
    // This changes the wording alone; m_is_die_self keeps its value.
    if (isChallengedTowerFloor()) {
      title = 0;
      text = 12;
    }
  }
  m_title_lbl->set_text(battleText(title));
  m_text_lbl->set_text(battleText(text));
}

void CmnWindowContinue::fillKind() {
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  const CONTINUE_MODE kind = battles ? battles->_continue_mode() : CONTINUE_MODE::NONE;
  const int32_t info = m_is_die_self ? 30 : 31;
  switch (kind) {
    case CONTINUE_MODE::ROOKIE: {
      const Ref<TeamBtMgr> raids = TeamBtMgr::getInstance();
      const int32_t max = raids ? raids->mp_rookie_continue_max : 1;
      // Numbers the continue now on offer: with a maximum of 3 and 2 remaining, 3 - 2 + 1 gives
      // the 2nd. Without the raid manager it is 0, and the plain yes label stays.
      const int32_t ordinal = raids ? max - raids->mp_rookie_continue_remain + 1 : 0;
      m_continue_info_lbl->set_text(battleText(info));
      m_continue_info_lbl->set_color(kInfoGrey);
      m_rookie_bonus_lbl->set_text(battleText(33));
      m_rookie_bonus_info_lbl->set_text(StrTable::format(MainId::BATTLE, 10, 32, max));
      m_set_crystal_obj->setActive(false);
      m_set_rookie_obj->setActive(true);
      if (ordinal > 0 && yesBtnLbl) {
        yesBtnLbl->set_text(StrTable::format(MainId::BATTLE, 10, 70, ordinal));
      }
      setEnableYesButton(true);
      return;
    }
    case CONTINUE_MODE::COIN:
      m_continue_info_lbl->set_text(battleText(info));
      m_continue_info_lbl->set_color(kInfoWhite);
      m_crystal_own_lbl->set_text(battleText(34));
      m_crystal_num_lbl->set_text(
          formatText("{0:D}{1}", m_coin_num, StrTable::getString(MainId::COMMON, 10, 4)));
      m_set_crystal_obj->setActive(true);
      m_set_rookie_obj->setActive(false);
      // A solo player without coins keeps an enabled button, because pressing it closes and
      // reopens the offer instead of showing an error.
      setEnableYesButton(m_mode == MODE::SOLOBATTLE || m_coin_num > 0);
      return;
    case CONTINUE_MODE::FREE: {
      const Ref<TeamBtMgr> raids = TeamBtMgr::getInstance();
      const int32_t free_lv = raids ? raids->mp_unlimited_free_continue_lv : 0;
      m_continue_info_lbl->set_text(StrTable::format(MainId::BATTLE, 10, 20, free_lv));
      m_continue_info_lbl->set_color(kInfoWhite);
      m_set_crystal_obj->setActive(false);
      m_set_rookie_obj->setActive(false);
      return;
    }
    default: return;
  }
}

// Without a deck, leader or card row the voice id becomes -1, which OnOpened takes as silence, and
// the picture and comment are left as they were.
void CmnWindowContinue::fillLeader() {
  releaseVoice();
  const Ref<CardMgr> cards = CardMgr::Instance();
  const Ptr<proto::DeckInfo> deck = cards->select_deck();
  const Ptr<proto::CardInfo> leader =
      deck ? cards->GetCardInfoFromUniqID(elementOr(deck->card_uniqid, deck->leader_card_idx))
           : nullptr;
  const auto row = leader ? CardDataContainer::Instance()->getCardCsvData(leader->cardid) : nullptr;
  if (!row) {
    m_open_voice_id = -1;
    return;
  }
  m_open_voice_id = row->GetVoiceID(CardCsvData::VOICE_TYPE::CONTINUE);
  m_chr_img->initialize(kPictureSize, false);
  m_chr_img->setDataFromCardInfo(leader);
  m_comment_lbl->set_text(row->GetComment(CardCsvData::COMMENT_TYPE::CONTINUE));
}

void CmnWindowContinue::OnOpened() {
  if (m_open_voice_id == -1) return;
  releaseVoice();
  m_sound_data = Sound::onShotVoice(m_open_voice_id, 1);
}

void CmnWindowContinue::releaseVoice() {
  // The member is emptied before the release, so a second call finds nothing to release.
  if (m_sound_data) std::exchange(m_sound_data, nullptr)->release();
}

void CmnWindowContinue::DoClose() { subUserInfoCB(); }

void CmnWindowContinue::onClosedAgain() {
  // The flag is cleared before opening, so one request reopens the window once.
  if (std::exchange(m_is_reopen, false)) Open();
}

void CmnWindowContinue::onYesClick() {
  if (m_mode != MODE::SOLOBATTLE && m_mode != MODE::TEAMBATTLE) return;
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  const CONTINUE_MODE kind = battles ? battles->_continue_mode() : CONTINUE_MODE::NONE;
  // With no continue on offer the press is ignored and the window stays open.
  if (kind == CONTINUE_MODE::NONE) return;
  if (kind == CONTINUE_MODE::COIN && m_coin_num == 0) {
    // In a team battle the offer stays open behind the error and its countdown runs on.
    if (m_mode == MODE::TEAMBATTLE) {
      return DialogMgr::Instance()->openErrorDialogDefault(battleText(200), ERROR_DIALOG_CB::CLOSE);
    }
    // Opened again, it counts the coins afresh.
    subUserInfoCB();
    // Must be set before Close, since onClosedAgain reads it once the window has closed.
    m_is_reopen = true;
    Close();
    return;
  }
  subUserInfoCB();
  Close();
  answered();
  execContinue();
}

// The room has the player's answer: the countdown must not send a refusal after it.
void CmnWindowContinue::answered() { timerInOut(false); }

void CmnWindowContinue::onNoClick() {
  Close();
  // The question is asked when refusing gives up the battle: the whole party is down, or the
  // player is in alchemist mode. The countdown is not stopped here, so it can still run out while
  // the question is up.
  if (m_is_die_self && (isAnnihilation() || ::battle::BattleDefs::isAlchemistBattleMode())) {
    return confirmGiveUp();
  }
  // A survivor who declines in a team battle sees the waiting strip at once.
  if (!m_is_die_self && m_mode == MODE::TEAMBATTLE) waitinfoInOut(true);
  answered();
  cancelContinue();
}

// The question window arrives later, so the outcome is settled in the callback. If it did not
// load, the offer returns; if it has no CmnWindow02, the refusal is sent without asking.
void CmnWindowContinue::confirmGiveUp() {
  const auto arrived = [this](Ref<SceneObject> obj) {
    // The offer has closed to ask: without the question it comes back, or nothing would answer.
    if (!obj) return Open();
    const Ref<CmnWindow02> window = obj->getComponent<CmnWindow02>();
    if (!window) {
      destroy(obj);
      answered();
      return cancelContinue();
    }
    // Hidden while its texts and callbacks are set, before it is handed to the popup manager.
    obj->setActive(false);
    window->SetAutoClose(true);
    window->SetLeftButtonText(StrTable::getString(MainId::COMMON, 0, 0));
    window->SetRightButtonText(StrTable::getString(MainId::COMMON, 0, 10));
    window->onLeftButtonFunc += bind(this, [this] {
      if (m_mode == MODE::TEAMBATTLE) waitinfoInOut(true);
      answered();
      cancelContinue();
    });
    // The right button and the back key both withdraw the refusal and bring the offer back.
    const auto reopen = bind(this, [this] { Open(); });
    window->onRightButtonFunc += reopen;
    window->notifyBackFunc += reopen;
    if (m_mode == MODE::TEAMBATTLE) {
      window->SetTitleText(battleText(51));
      window->SetBodyText(battleText(53));
    } else if (m_mode == MODE::SOLOBATTLE) {
      window->SetTitleText(battleText(50));
      window->SetBodyText(battleText(52));
    }
    // The NORMAL kind matters: notifyTimerEndFunc clears that kind to take away an open question.
    PopupUIMgr::Instance()->add(obj, PopupUIMgr::KIND::NORMAL, true);
  };
  UIMgr::create2DAsync("Cmn_Window02", {Global::ANCHOR::C, Global::LAYER::N}, bind(this, arrived),
                       this);
}

// Running out of time counts as a refusal. Either the offer or its question may be up, so both are
// taken away before the cancel is sent.
void CmnWindowContinue::notifyTimerEndFunc(Ref<common::Timer> /*timer*/) {
  Close();
  PopupUIMgr::Instance()->clear(PopupUIMgr::KIND::NORMAL);
  if (m_mode == MODE::TEAMBATTLE) waitinfoInOut(true);
  cancelContinue();
}

}  // namespace ui::cmn
