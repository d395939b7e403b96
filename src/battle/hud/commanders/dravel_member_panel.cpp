/*
 * Adds to DravelPanelBase what a user side member's panel needs: the choosing marks, the row of
 * cards that opens and closes, the mute window and the summons form. What it shows is mostly read
 * afresh from the member's hand data, which lets changePlayer rebuild it at whichever step the
 * battle has reached. Work that ends later comes back in two ways: onFrame moves the summons fade
 * and runs the one callback waiting for a clip, and onMuteWindowMade receives the window.
 */
#include "battle/hud/commanders/dravel_member_panel.h"

#include "battle/defs/battle_defs.h"
#include "battle/hud/belts/mute_switch_window.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/commanders/dravel_select_card.h"
#include "battle/hud/hud_requests.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "engine/core/text.h"
#include "engine/io/stored_settings.h"
#include "raid/rooms/battlesv_mgr.h"
#include "rules/tables/support_tables.h"
#include "script/variables/number_variable.h"
#include "shared/global/global.h"
#include "shared/masterdata/card_csv_data.h"
#include "ui/factory/ui_mgr.h"

REGISTER_COMPONENT(ui::battle::DravelMemberSelectAnimCtrl);
REGISTER_COMPONENT(ui::battle::DravelMemberPanel);

namespace ui::battle {

namespace {

namespace bt = ::battle;
using STEP = bt::BattleDirectionBase::STEP;

// Alpha a second, as a shown summons panel fades in.
constexpr float kSummonsFadeRate = 4;

// USER_PHASE_INPUTEND does not count, so a panel rebuilt at that step comes up locked.
bool isInputOpen() {
  const STEP step = bt::directionStep();
  return step == STEP::USER_PHASE_INPUTSTART || step == STEP::USER_PHASE_INPUT;
}

}  // namespace

// The select or decided icon.

bool DravelMemberSelectAnimCtrl::initialize() {
  const auto battles = bt::BattleMgr::getInstance();
  // Both setters below are masked by this flag, so callers may use them in other modes without a
  // check and nothing appears. It has to be set before they are called.
  m_enabled = battles && battles->_battle_mode() == BATTLE5_MODE::TEAMBATTLE;
  setSelect(true);
  setVisible(false);
  return true;
}

void DravelMemberSelectAnimCtrl::setVisible(bool b) { object()->setActive(m_enabled && b); }

void DravelMemberSelectAnimCtrl::setSelect(bool b) {
  m_select_icon->set_enabled(m_enabled && b);
  m_decide_icon->set_enabled(m_enabled && !b);
}

// The panel.

bool DravelMemberPanel::initialize(BATTLE5_MEMBER_TYPE member_type, DRAVEL_TYPE dravel_type,
                                   std::string_view dravel_name, int64_t hp_max, int32_t costume_id,
                                   bool is_cpu) {
  if (m_player_type != PLAYER_TYPE::SELF) createMuteWindow();
  m_card_select_anim_ctrl->initialize();
  setGrailSphrReady(false);
  return DravelPanelBase::initialize(member_type, dravel_type, dravel_name, hp_max, costume_id,
                                     is_cpu);
}

void DravelMemberPanel::RoomIn(const room::RoomMemberInfo& room_member_info) {
  DravelPanelBase::RoomIn(room_member_info);
  const bool is_cpu = room_member_info.is_cpu != 0;
  // setPlayerType leaves the stamp sound alone for a computer's seat, so it is turned off here.
  if (is_cpu) setStampSoundState(false, true);
  setPlayerType(is_cpu ? PLAYER_TYPE::NPC : PLAYER_TYPE::ONLINE);
}

void DravelMemberPanel::onFrame() {
  DravelPanelBase::onFrame();
  // A shown summons panel fades in with its clip, and then its widgets keep their own colours.
  if (is_show_summons_panel && m_panel_color) {
    // At 4 a second the fade takes a quarter of a second: with frames of 0.05 seconds alpha rises
    // by 0.2, and the fifth frame reaches 1. The field is emptied as the component is destroyed,
    // so the next hiding makes a new one.
    m_panel_color->color.a =
        std::min(1.0f, m_panel_color->color.a + kSummonsFadeRate * Time::delta());
    if (m_panel_color->color.a >= 1) destroy(Ref<Component>(std::exchange(m_panel_color, {})));
  }
  // The callback is taken out of the field before it runs. It therefore runs once, and a callback
  // that it sets itself is not wiped afterwards.
  if (m_animend_cb && isAnimEnd()) std::exchange(m_animend_cb, {})();
}

bool DravelMemberPanel::hasPlayed() const {
  const auto member = member_data();
  if (!member || !member->dravel) return false;
  const auto state = member->dravel->hands_data->play_state;
  return state == bt::HAND_PLAY_STATE::PLAY || state == bt::HAND_PLAY_STATE::PLAY_SHOW;
}

// A wish to show is granted only to a member that exists and is not out of the battle; a wish to
// hide passes through unchanged.
bool DravelMemberPanel::isVisibleMember(bool is_visible) const {
  const auto member = member_data();
  return member && !member->is_gameover && is_visible;
}

void DravelMemberPanel::setCardSelectObj(bool is_visible) {
  const auto panels = DravelPanelSet::getInstance();
  const bool normal = panels && panels->_display() == DISPLAY::NORMAL;
  // Hiding is handled before the check of laid cards, so the mark can be taken away even when
  // m_cardplay_num is not 0.
  if (!normal || !isVisibleMember(is_visible)) {
    m_card_select_anim->stop();
    m_card_select_obj->setActive(false);
    return;
  }
  if (m_cardplay_num != 0) return;
  m_card_select_obj->setActive(true);
  // A running clip is not restarted, or it would lose the time that syncCardSelectAnimationTime
  // lined up with the other panels.
  if (!m_card_select_anim->isPlaying(CARD_SELECT_ANIM_NAME)) {
    m_card_select_anim->play(CARD_SELECT_ANIM_NAME);
  }
}

void DravelMemberPanel::setCardSelectAnimCtrl(bool is_visible, bool is_apply_hand_play_state) {
  if (!isVisibleMember(is_visible)) return m_card_select_anim_ctrl->setVisible(false);
  m_card_select_anim_ctrl->setVisible(true);
  // The icon starts as choosing and turns to decided only if the caller asks for the play state.
  // selectHand does not ask, so a new choice begins as choosing even if the state still reads as
  // played.
  m_card_select_anim_ctrl->setSelect(true);
  const auto member = member_data();
  if (!is_apply_hand_play_state || !member || !member->dravel) return;
  const auto state = member->dravel->hands_data->play_state;
  if (state == bt::HAND_PLAY_STATE::PLAY || state == bt::HAND_PLAY_STATE::PLAY_SHOW) {
    m_card_select_anim_ctrl->setSelect(false);
  }
}

Ptr<ScriptorBase> DravelMemberPanel::setHand(BATTLE5_CARD_TYPE card_type,
                                             BATTLE5_SPHR_SLOT sphr_slot,
                                             int32_t handslotstate_flags, int32_t state_flags, bool,
                                             bool is_direction) {
  // The unnamed flag is not passed on; the base receives false whatever the caller gave.
  const Ptr<ScriptorBase> scriptor = DravelPanelBase::setHand(
      card_type, sphr_slot, handslotstate_flags, state_flags, false, is_direction);
  // A member that has made its play is no longer choosing, whether or not this window presents
  // the play now: every window tags it alike from when the play arrives.
  if (scriptor || hasPlayed()) setCardSelectObj(false);
  setCardSelectAnimCtrl(true, true);
  return scriptor;
}

void DravelMemberPanel::resetHand() {
  m_card_select_anim->stop();
  m_card_select_obj->setActive(false);
  m_card_select_anim_ctrl->setVisible(false);
  DravelPanelBase::resetHand();
}

void DravelMemberPanel::pass() {
  DravelPanelBase::pass();
  setCardSelectAnimCtrl(true, true);
}

void DravelMemberPanel::selectHand() {
  if (!_is_live()) return;
  // setCardSelectObj shows nothing while m_cardplay_num is not 0, so cards laid earlier are
  // cleared first. The base version is enough here, as the marks that this class's own version
  // hides are set again just below.
  if (m_cardplay_num != 0) DravelPanelBase::resetHand();
  setCardSelectObj(true);
  setCardSelectAnimCtrl(true, false);
}

void DravelMemberPanel::battleEnd() {
  resetHand();
  updateHoldUI();
  setGrailSphrReady(false);
}

void DravelMemberPanel::setDisplay(DISPLAY display) {
  // A hidden summons panel keeps to itself until it is shown.
  if (!is_show_summons_panel) return;
  DravelPanelBase::setDisplay(display);
  const STEP step = bt::directionStep();
  // Outside the input steps the display changes without touching the choosing mark.
  if (step != STEP::USER_PHASE_INPUTSTART && step != STEP::USER_PHASE_INPUT &&
      step != STEP::USER_PHASE_INPUTEND) {
    return;
  }
  if (display == DISPLAY::HOLD) setCardSelectObj(false);
  // setCardSelectObj checks the display of the panel set, not this argument, so the mark returns
  // only if the set itself already reads NORMAL.
  if (display == DISPLAY::NORMAL) setCardSelectObj(true);
}

void DravelMemberPanel::openSelectCards(bool is_open, bool is_force) {
  if (is_open) {
    if (!is_force && m_is_cardopen) return;
    // Even a forced opening is dropped while the opening clip is running, so it does not start
    // over.
    if (m_panel_anim->isPlaying(CARD_OPEN_ANIM_NAME)) return;
    // A flag tells the pending opening apart; the row counts as open once its clip has ended.
    m_is_opening = true;
    m_animend_cb = bind(this, &DravelMemberPanel::cbCardOpen);
    m_panel_anim->play(CARD_OPEN_ANIM_NAME);
    return;
  }
  if (!is_force && !m_is_cardopen) return;
  // Unlike an opening, a closing counts at once, before its clip has ended.
  m_is_cardopen = false;
  m_panel_anim->play(CARD_CLOSE_ANIM_NAME);
}

void DravelMemberPanel::cbCardOpen() {
  m_is_opening = false;
  m_is_cardopen = true;
}

void DravelMemberPanel::notifySelectCardClick() {
  const auto panels = DravelPanelSet::getInstance();
  if (panels && panels->_display() == DISPLAY::NORMAL) openSelectCards(!m_is_cardopen, false);
}

void DravelMemberPanel::notifyUserAttack() {
  DravelPanelBase::notifyUserAttack();
  if (!m_is_cardopen && !m_is_opening) {
    m_card_select_anim_ctrl->setVisible(false);
    return;
  }
  // Forced, because during an opening m_is_cardopen is still false and a plain closing would
  // return without doing anything.
  openSelectCards(false, true);
  // The callback of an unfinished opening must go too, or the end of a later clip would run
  // cbCardOpen and mark the closed row as open.
  m_animend_cb = {};
  m_is_opening = false;
  m_card_select_anim_ctrl->setVisible(false);
}

float DravelMemberPanel::getCardSelectAnimationTime() const {
  const auto state = m_card_select_anim->state(CARD_SELECT_ANIM_NAME);
  return state ? state->time : 0;
}

void DravelMemberPanel::setCardSelectAnimationTime(float time) {
  if (const auto state = m_card_select_anim->state(CARD_SELECT_ANIM_NAME)) state->time = time;
}

void DravelMemberPanel::syncCardSelectAnimationTime() {
  const auto panels = DravelPanelSet::getInstance();
  if (panels) {
    const auto& list = panels->dravelpanels();
    for (size_t i = 0; i < list.size() && i < Const::BATTLE5_USER_MAX; ++i) {
      const auto other = list[i].as<DravelMemberPanel>();
      if (!other || &*other == this) continue;
      const auto member = other->member_data();
      // Members that are out or have already chosen are no guide, since their mark is not running.
      // The first one still choosing lends its time; with none, the clip starts from 0.
      if (!member || !member->dravel || member->is_gameover ||
          member->dravel->hands_data->is_selected) {
        continue;
      }
      return setCardSelectAnimationTime(other->getCardSelectAnimationTime());
    }
  }
  setCardSelectAnimationTime(0);
}

void DravelMemberPanel::changePlayer(BATTLE5_MEMBER_TYPE member_type) {
  if (member_type == m_member_type) return;
  // Read before the rebuild, which resets the hand and with it the state that this depends on.
  const bool was_open = m_cardplay_num != 0 && m_is_cardopen;
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getMemberData(member_type) : nullptr;
  if (!member) return;
  DravelPanelBase::initialize(member_type, *member, false);
  setBuffData(*member);
  inout(true);
  show(true);
  const auto panels = DravelPanelSet::getInstance();
  const bool waiting = panels && panels->isWaitCardPlay;
  const auto showDecided = [&](bool hide_played) {
    if (!member->dravel) return;
    for (const auto& slot : member->dravel->hands_data->getDecideHandSlots()) {
      if (!slot) continue;
      setHand(slot->hand.card_type, slot->hand.sphr_slot, slot->state.flags, slot->hand.state.flags,
              false, false);
      // While the set waits for the cards to be played, the slots are filled but their icons stay
      // hidden.
      if (!hide_played || !_is_card_play_direction_) continue;
      if (const auto place = getSelectCard(slot->hand.card_type, slot->hand.sphr_slot)) {
        place->icon()->object()->setActive(false);
      }
    }
  };
  const bool input = isInputOpen();
  m_is_lock = !input;
  m_is_lock_dravelchange = !input;
  resetHand();
  // Set after the reset and before showDecided, which reads it to decide whether the icons are
  // hidden.
  _is_card_play_direction_ = waiting;
  // Outside input, the decided cards are laid out as they are. During input, a finished choice
  // shows its cards, or a pass if it has no slots, and an unfinished one starts choosing.
  if (!input) {
    showDecided(false);
  } else if (member->dravel && member->dravel->hands_data->is_selected) {
    if (member->dravel->hands_data->getDecideHandSlots().empty()) {
      pass();
    } else {
      showDecided(true);
    }
  } else {
    selectHand();
    // Comes after selectHand, so that the clip has been started when its time is moved to match
    // the others.
    syncCardSelectAnimationTime();
  }
  for (const auto& place : m_selectcards) {
    if (place) place->notifyInputStart();
  }
  // The row was opened for the previous member, so it is closed by force for the new one.
  if (was_open) openSelectCards(false, true);
  setHolds();
  updateHoldUI();
  for (const auto& place : m_holdcards) {
    if (place) place->notifyInputStart();
  }
}

void DravelMemberPanel::notifyRoomComeback() {
  DravelPanelBase::notifyRoomComeback();
  setGrailSphrReady(false);
}

void DravelMemberPanel::setSkillInfo(bool is_show, Ref<DravelSelectCard> selectcard) {
  const auto panels = SkillInfoPanelMgr::getInstance();
  if (!panels || !selectcard) return;
  // The card is handed over even when the info is not to be shown; only the placing below depends
  // on is_show.
  panels->setFromSelectCard(&*selectcard);
  if (!is_show) return;
  panels->initPos();
  panels->setTransform(m_link_skillinfo_obj, true, true);
  panels->setTransform(Global::getAnchor(Global::ANCHOR::LT), false, true);
}

bool DravelMemberPanel::isSummons() const {
  const auto member = member_data();
  // A summons is told apart by its dravel type, NULL_, and not by the card data that the panel
  // holds.
  return member && member->dravel && member->dravel->user_data.dravel_type == DRAVEL_TYPE::NULL_;
}

Ptr<ScriptorBase> DravelMemberPanel::directGameOver() {
  // A commander's game over is staged elsewhere; only a summons has a script of its own.
  if (!isSummons()) return nullptr;
  return startDirect(DIRECT_SUMMONS_GAMEOVER_FILE_PATH, [](ScriptorBase&) {});
}

Ptr<ScriptorBase> DravelMemberPanel::directContinueRevive(bool old_is_live, bool is_live) {
  if (!isSummons() || !m_summon_base_csvdata) {
    return DravelPanelBase::directContinueRevive(old_is_live, is_live);
  }
  // Only a change from fallen to live is staged; a member that was live already, or stays down,
  // gets no script.
  if (old_is_live || !is_live) return nullptr;
  const int32_t voice = m_summon_base_csvdata->GetVoiceID(CardCsvData::VOICE_TYPE::CONTINUE);
  // The voice number is captured by value, so the setup does not rely on the card data, which
  // removeSummonsPanel clears.
  return startDirect(DIRECT_PLAYER_CONTINUE_REVIVE_FILE_PATH, [voice](ScriptorBase& s) {
    s.setValue(std::string(DIRECT_VOICE_ID_VALUE_NAME), makePtr<ScriptorVariableInt>(voice));
  });
}

void DravelMemberPanel::onMouseOverDravelImg() {
  if (is_show_summons_panel) DravelPanelBase::onMouseOverDravelImg();
}

void DravelMemberPanel::setSummonsPanel(BATTLE5_MEMBER_TYPE member_type, BATTLE5_CARD_TYPE,
                                        int32_t summons_id) {
  const auto summons = SummonsDataContainer::getInstance();
  const auto params = bt::BattleParamMgr::getInstance();
  // The summons card is looked up in the alchemist's deck, whichever member type the summons
  // itself takes.
  const auto alchemist = params ? params->getMemberData(DRAVEL_TYPE::ALCHEMIST) : nullptr;
  const auto card = alchemist && alchemist->dravel && alchemist->dravel->deck_data
                        ? alchemist->dravel->deck_data->getCardBattleDataFromSummonsID(summons_id)
                        : nullptr;
  // Everything is looked up before the member's data is set up, so an unknown summons leaves the
  // panel as it was. A card found also proves that params is not null.
  if (!summons || !summons->getSummonsCsvData(summons_id) || !card) return;
  const auto member = params->initializeSummonsMemberData(member_type, summons_id);
  if (!member || !DravelPanelBase::initialize(member_type, *member, true)) return;
  m_summon_base_csvdata = card->csvdata;
  m_dravel_name_lbl->set_text(member->name);
  if (m_summon_base_csvdata) m_dravel_img->setCardIconImage(m_summon_base_csvdata->pict_id.normal);
  m_dravel_type_icon->set_spriteName(
      formatText(SUMMONS_JOB_ICON_FMT, bt::BattleDefs::getMemberTypeIndex(member_type)));
  // The panel is prepared at alpha 0 and stays unseen until showSummonsPanel(true) lets onFrame
  // fade it in.
  showSummonsPanel(false);
  inout(true);
  show(true);
}

void DravelMemberPanel::showSummonsPanel(bool is_show) {
  is_show_summons_panel = is_show;
  m_info_obj->setActive(true);
  if (is_show) {
    if (m_info_anim && !m_info_anim->isPlaying(INFO_SHOW_ANIM_NAME))
      m_info_anim->play(INFO_SHOW_ANIM_NAME);
  } else {
    // The colour component lives from a hiding to the end of the next fade, so it may still be
    // here if the panel is hidden again before the fade is done.
    if (!m_panel_color) m_panel_color = m_panel_obj->addComponent<WidgetChildColorChange>();
    m_panel_color->color.a = 0;
    m_panel_color->updateWidgetList(true, false);
  }
  // When hiding, setDisplay returns at once because is_show_summons_panel is already false; only a
  // shown panel is put into NORMAL.
  setDisplay(DISPLAY::NORMAL);
}

void DravelMemberPanel::removeSummonsPanel() {
  showSummonsPanel(false);
  release();
  m_summon_base_csvdata = nullptr;
}

void DravelMemberPanel::setPlayerType(PLAYER_TYPE player_type) {
  // The kind is known only once the panel shows its member; the operated commander's own panel
  // never offers the mute window.
  m_player_type = player_type;
  if (player_type != PLAYER_TYPE::SELF) createMuteWindow();
  // Stays false unless the end of this method is reached, that is, for another player while stamps
  // are on.
  m_is_use_stamp_mute = false;
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (player_type != PLAYER_TYPE::ONLINE) {
    // Only another player's stamps can be muted.
    if (rooms) rooms->SetMuteState(m_dravel_type, false);
    return;
  }
  const bool stamps_off = StoredSettings::getInt("Stamp", 0) != 0;
  if (stamps_off) {
    setStampSoundState(false, true);
    if (m_mute_window) m_mute_window->setMuteState(true);
    return;
  }
  // Without a room manager there is no stored mute, and the sound is on.
  const bool is_stamp_sound = !rooms || !rooms->GetMuteState(m_dravel_type);
  setStampSoundState(is_stamp_sound, false);
  if (m_mute_window) m_mute_window->setMuteState(is_stamp_sound);
  m_is_use_stamp_mute = true;
}

namespace {
// The height of the mute window's template.
constexpr float kMuteWindowHeight = 250;
}  // namespace

void DravelMemberPanel::createMuteWindow() {
  // Several paths ask for the window, some before it has arrived. The loading flag keeps these
  // from making a second one.
  if (m_mute_window || m_is_mute_window_loading) return;
  m_is_mute_window_loading = true;
  UIMgr::create2DAsync("Battle_Window03", {Global::ANCHOR::LT, Global::LAYER::TOP},
                       bind(this, &DravelMemberPanel::onMuteWindowMade), this);
}

void DravelMemberPanel::onMuteWindowMade(Ref<SceneObject> obj) {
  // Lowered before the checks, so a creation that failed can be asked for again.
  m_is_mute_window_loading = false;
  if (!obj) return;
  const auto window = obj->getComponentInChildren<MuteSwitchWindow>(Search::All);
  if (m_mute_window || !window) return destroy(obj);
  m_mute_window = window;
  obj->set_name("MuteSwitchWindow");
  obj->setActive(false);
  // Right of the panels, level with this one, and whole on the screen. The panels share one
  // parent, so its height would put every window on the anchor's edge.
  const Ref<SceneObject> anchor = obj->parent();
  // This panel's height is converted through world space into the anchor's space, where the window
  // is placed.
  const float level = anchor ? anchor->worldToLocal(object()->position()).y : 0;
  const float half = kMuteWindowHeight / 2;
  // The anchor is at the top and y falls downward, so the centre stays half a window from either
  // edge. With a screen height of 720 the range is -595 to -125: a level of -50 becomes -125, and
  // -700 becomes -595. The screen must be at least 250 high, as std::clamp needs its lower bound
  // not to exceed the upper.
  obj->set_localPosition({310, std::clamp(level, half - Global::UISCREEN_H(), -half), -300});
  window->set_owner(this);
}

void DravelMemberPanel::setStampSoundState(bool is_stamp_sound, bool is_alway_mute) {
  // The mute sprite marks a mute that can be lifted. A seat that is always mute, such as the
  // computer's, is silent without it.
  if (m_mute_sprite) m_mute_sprite->object()->setActive(!is_stamp_sound && !is_alway_mute);
  if (m_chat) m_chat->setMute(!is_stamp_sound);
}

void DravelMemberPanel::setGrailSphrReady(bool b) { m_grailsphr_ready_icon->set_enabled(b); }

}  // namespace ui::battle
