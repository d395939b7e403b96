/*
 * Runs the battle's end, auto and cancel buttons. The end button hands refreshes and presses to an
 * action object picked by the operate mode, and that object calls back into changeMode to set the
 * face. The auto button holds the battle in manual mode while its window is open; closing it puts
 * a mode in force, tells the hand and the panels, and refreshes the end button. The end button
 * also decides whether the cancel button shows, from the auto button's remembered mode and the
 * hand data. The buttons find each other as singletons and skip one that is absent.
 */
#include "battle/hud/panels/end_btn.h"

#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/hud_clips.h"
#include "battle/hud/hud_requests.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "engine/io/stored_settings.h"

REGISTER_COMPONENT(ui::battle::EndBtn);
REGISTER_COMPONENT(ui::battle::EndBtnAnimKey);
REGISTER_COMPONENT(ui::battle::AutoBtn);
REGISTER_COMPONENT(ui::battle::AutoBtnWindow);
REGISTER_COMPONENT(ui::battle::CancelBtn);

namespace ui::battle {

namespace {

namespace bt = ::battle;
using Defs = bt::BattleDefs;
using OPERATE = ::battle::DRAVEL_OPERATE_MODE;

Ptr<bt::HandsData> playerHands() {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getPlayerMemberData() : nullptr;
  return member && member->dravel ? member->dravel->hands_data : nullptr;
}

OPERATE operateMode() {
  const auto battles = bt::BattleMgr::getInstance();
  // Without a battle manager the mode counts as fully manual.
  return battles ? battles->_dravel_operate_mode() : OPERATE::ALL_MANUAL;
}

void setOperateMode(OPERATE mode) {
  if (const auto battles = bt::BattleMgr::getInstance()) battles->set_dravel_operate_mode(mode);
}

// The taps of the end and cancel buttons count only during input, with the commanders by hand.
bool acceptsPress() {
  const auto hand = HandSlotSet::getInstance();
  return hand && hand->isInputMode() && Defs::isManualDravelOperateMode();
}

// Cuts off the two state digits, so that callers can append others.
std::string baseOf(const Ref<Sprite>& sprite) {
  const std::string& name = sprite->spriteName();
  return name.size() < 2 ? name : name.substr(0, name.size() - 2);
}

void playUnlessPlaying(const Ref<Animation>& anim, std::string_view clip) {
  if (!anim || anim->isPlaying(clip)) return;
  anim->stop();
  anim->play(clip);
}

}  // namespace

// End button.

int32_t EndBtn::localIndex() {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getPlayerMemberData() : nullptr;
  if (!member || !member->dravel) return 0;
  // Type 1 gives index 0. The upper bound is itself a valid index, as the mode array has one entry
  // more than BATTLE5_USER_MAX.
  return std::clamp<int32_t>(toInt(DRAVEL_TYPE(member->dravel->user_data.dravel_type)) - 1, 0,
                             Const::BATTLE5_USER_MAX);
}

void EndBtn::createModeAction() {
  // An alchemist battle gets the single-commander action even when the mode is ALL_MANUAL.
  if (operateMode() == OPERATE::ALL_MANUAL && !Defs::isAlchemistBattleMode()) {
    m_mode_action = std::make_unique<AllDravelMode>();
  } else {
    m_mode_action = std::make_unique<OneDravelMode>();
  }
  m_mode_action->initialize(this);
}

void EndBtn::onFirstFrame() {
  // The action must exist before reset, which works through it. The base names are read from the
  // pass sprites and later serve the go sprites too.
  createModeAction();
  m_sprite_name = baseOf(m_pass_sprite);
  m_sprite_buddy_name = baseOf(m_pass_buddy_sprite);
  m_mode.fill(MODE::SELECT);
  reset();
  // It comes in with the hand.
  jumpToEnd(*m_anim, OUT_ANIM_NAME);
}

void EndBtn::onDestroyed() {
  if (m_mode_action) m_mode_action->finalize();
  TComponentSingleton<EndBtn>::onDestroyed();
}

void EndBtn::reset() {
  if (m_mode_action) m_mode_action->reset(m_mode);
}

void EndBtn::update() {
  if (m_mode_action) m_mode_action->update(m_mode, m_anim_objs);
}

// The normal and the buddy sprite are renamed together, so SetBuddy can switch between them
// without naming anything again.
void EndBtn::nameSprites(bool is_go, const std::string& suffix) {
  if (is_go) {
    m_go_sprite->set_spriteName(m_sprite_name + suffix);
    m_go_buddy_sprite->set_spriteName(m_sprite_buddy_name + suffix);
  } else {
    m_pass_sprite->set_spriteName(m_sprite_name + suffix);
    m_pass_buddy_sprite->set_spriteName(m_sprite_buddy_name + suffix);
  }
}

void EndBtn::showFace(bool is_pass) {
  m_pass_sprite->object()->setActive(is_pass && !m_is_buddy);
  m_pass_buddy_sprite->object()->setActive(is_pass && m_is_buddy);
  m_go_sprite->object()->setActive(!is_pass && !m_is_buddy);
  m_go_buddy_sprite->object()->setActive(!is_pass && m_is_buddy);
}

// Asks the scene objects and not m_mode, because the clips' key events switch the faces as well.
bool EndBtn::isPassFace() const {
  return m_pass_sprite->object()->activeSelf() || m_pass_buddy_sprite->object()->activeSelf();
}

void EndBtn::changeMode(int32_t idx, MODE mode, bool is_skip, bool is_force) {
  idx = std::clamp<int32_t>(idx, 0, Const::BATTLE5_USER_MAX);
  MODE effective = mode;
  // In an alchemist battle, or with ONE_MANUAL outside a multi battle, whatever the caller asks
  // for becomes FINISH.
  if ((!Defs::isMultiBattle() && operateMode() == OPERATE::ONE_MANUAL) ||
      Defs::isAlchemistBattleMode()) {
    effective = MODE::FINISH;
  }
  const Ref<Animation>& change = m_anim_objs.at(0);
  // An unchanged mode leaves the face and its clip alone, so update can be called repeatedly
  // without starting the change over.
  if (is_force || effective != m_mode[idx]) {
    // A clip cut short may have left the objects scaled, so they go back to full size first.
    for (const auto& anim : m_anim_objs) anim->object()->set_localScale({1, 1, 1});
    m_mode[idx] = effective;
    switch (effective) {
      case MODE::FINISH:
        change->stop();
        if (Defs::isMultiBattle()) {
          change->play(CHANGE_ANIM00_NAME);
        } else {
          showFace(false);
        }
        nameSprites(true, fmt::format("{:02}", toInt(MODE::FINISH)));
        break;
      case MODE::DECIDE:
        showFace(true);
        nameSprites(false, fmt::format("{:02}", toInt(MODE::DECIDE)));
        break;
      case MODE::PASS:
        change->stop();
        change->play(CHANGE_ANIM01_NAME);
        nameSprites(false, fmt::format("{:02}", toInt(MODE::PASS)));
        break;
      case MODE::SELECT:
        change->stop();
        change->play(CHANGE_ANIM00_NAME);
        // The name carries the mode and the commander's number: index 2 gives the suffix 04_03.
        nameSprites(true, fmt::format("{:02}_{:02}", toInt(MODE::SELECT), idx + 1));
        break;
    }
  }
  if (is_skip && change->isPlaying()) {
    for (const std::string_view clip : {CHANGE_ANIM00_NAME, CHANGE_ANIM01_NAME}) {
      if (const auto state = change->state(clip); state && state->isPlaying()) {
        // Setting the time alone moves nothing on screen; the sample applies the clip's last pose
        // at once.
        state->set_normalizedTime(1);
        change->sample();
        // The jump passes the clip's key events by, so the face they would leave is shown here.
        showFace(clip == CHANGE_ANIM01_NAME);
        break;
      }
    }
  }
  // The attention animation is frozen on each call, even when the mode stays the same. A caller
  // that wants it must start it after changeMode, as both update methods do.
  setAttention(false);
  UpdateCanselBtnState();
}

void EndBtn::playAttention(const AnimObjs& anim_objs) {
  const Ref<Animation>& attention = anim_objs.at(1);
  // Freezing sets the speeds to 0, so they must be restored or the animation would play without
  // moving.
  for (const auto& state : attention->states()) state->speed = 1;
  attention->play();
}

void EndBtn::setAttention(bool b) {
  if (b) return playAttention(m_anim_objs);
  const Ref<Animation>& attention = m_anim_objs.at(1);
  for (const auto& state : attention->states()) {
    state->time = 0;
    state->speed = 0;
  }
  // Applies the pose at time 0, so the button does not stay in the middle of a pulse.
  attention->sample();
}

bool EndBtn::isAttention() const {
  const Ref<Animation>& attention = m_anim_objs.at(1);
  for (const auto& state : attention->states()) {
    // A frozen state can still count as playing, so its speed is checked too.
    if (state->isPlaying() && state->speed > 0) return true;
  }
  return false;
}

void EndBtn::OneDravelMode::reset(ModeArray& modes) {
  for (int32_t i = 0; i < Const::BATTLE5_USER_MAX; ++i) modes[i] = MODE::PASS;
}

void EndBtn::OneDravelMode::update(ModeArray&, const AnimObjs& anim_objs) {
  const auto hands = playerHands();
  if (!hands || !m_end_btn) return;
  const int32_t idx = localIndex();
  // With no card decided a press passes, otherwise it finishes. Where changeMode forces FINISH,
  // the PASS asked for here shows as FINISH as well.
  if (hands->getDecideHandSlots().empty())
    return m_end_btn->changeMode(idx, MODE::PASS, false, false);
  m_end_btn->changeMode(idx, MODE::FINISH, false, false);
  if (hands->getCountRestCanSelectHand() == 0) playAttention(anim_objs);
}

void EndBtn::OneDravelMode::onClick() {
  if (const auto hand = HandSlotSet::getInstance()) hand->notifySelectEnd();
}

void EndBtn::AllDravelMode::reset(ModeArray& modes) {
  for (int32_t i = 0; i < Const::BATTLE5_USER_MAX; ++i) modes[i] = MODE::PASS;
}

void EndBtn::AllDravelMode::update(ModeArray& mode, const AnimObjs& anim_objs) {
  const auto hands = playerHands();
  const auto params = bt::BattleParamMgr::getInstance();
  if (!hands || !params || !m_end_btn) return;
  const int32_t idx = localIndex();
  const bool decided = !hands->getDecideHandSlots().empty();
  // The member-wide check comes first, so FINISH wins over the operated commander's own DECIDE.
  // Short of both, a decided card gives SELECT and none gives PASS.
  if (params->isHandSelectedMember()) {
    m_end_btn->changeMode(idx, MODE::FINISH, false, false);
    if (hands->getCountRestCanSelectHand() == 0) playAttention(anim_objs);
  } else if (hands->is_selected) {
    m_end_btn->changeMode(idx, MODE::DECIDE, false, false);
  } else {
    // Going from DECIDE back to PASS plays the clip that ends on the pass face. The go sprites
    // take the DECIDE picture beforehand, so if the clip shows them on its way, they match the
    // face that was up.
    if (!decided && mode[idx] == MODE::DECIDE) {
      m_end_btn->nameSprites(true, fmt::format("{:02}", toInt(MODE::DECIDE)));
    }
    m_end_btn->changeMode(idx, decided ? MODE::SELECT : MODE::PASS, false, false);
  }
}

void EndBtn::AllDravelMode::onClick() {
  const auto hands = playerHands();
  const auto params = bt::BattleParamMgr::getInstance();
  const auto hand = HandSlotSet::getInstance();
  if (!hands || !params || !hand) return;
  // Read before the flag is set: the first press passes true to notifyDravelSelectEnd, a repeated
  // one false.
  const bool was_selected = hands->is_selected;
  hands->is_selected = true;
  // While the panels wait for a card to play, the press leaves its mark in is_selected and goes no
  // further.
  if (const auto panels = DravelPanelSet::getInstance(); panels && panels->isWaitCardPlay) return;
  if (params->isHandSelectedMember()) return hand->notifySelectEnd();
  hand->notifyDravelSelectEnd(!was_selected);
}

void EndBtn::onClick() {
  if (!acceptsPress()) return;
  m_anim_objs.at(1)->stop();
  if (m_mode_action) m_mode_action->onClick();
  // Comes after the action, which may have set is_selected, one of the conditions for the cancel
  // button.
  UpdateCanselBtnState();
}

void EndBtn::onChangeAction() {
  // The action was picked for the former mode, so it is built anew before the cancel button is
  // judged.
  createModeAction();
  UpdateCanselBtnState();
}

void EndBtn::UpdateCanselBtnState() {
  const auto cancel = CancelBtn::getInstance();
  if (!cancel) return;
  const auto autos = AutoBtn::getInstance();
  const auto hands = playerHands();
  const auto panels = DravelPanelSet::getInstance();
  // Uses the auto button's remembered mode, not the manager's, since the manager is set to
  // ALL_MANUAL for as long as the auto window is open.
  const bool visible = autos && autos->getModeBuf() == OPERATE::ALL_MANUAL && hands &&
                       hands->is_selected && isInputStep() &&
                       !(panels && panels->_display() == DravelPanelSet::DISPLAY::HOLD);
  cancel->SetVisible(visible);
}

void EndBtn::inout(bool b) {
  if (b) {
    if (m_anim->isPlaying(IN_ANIM_NAME)) return;
    m_anim->stop();
    m_anim->play(IN_ANIM_NAME);
    // Forced and skipped, so the button slides in with the pass face already in place; update then
    // sets the face that fits the hand. A slide in already running returns earlier and keeps its
    // face.
    changeMode(localIndex(), MODE::PASS, true, true);
    update();
    return;
  }
  playUnlessPlaying(m_anim, OUT_ANIM_NAME);
}

void EndBtn::SetBuddy(bool is_buddy) {
  // The side now showing is read first, so the switch changes the look but not between pass and
  // go.
  const bool pass = isPassFace();
  m_is_buddy = is_buddy;
  showFace(pass);
}

void EndBtn::OnPassActive(bool is_active) {
  m_pass_sprite->object()->setActive(is_active && !m_is_buddy);
  m_pass_buddy_sprite->object()->setActive(is_active && m_is_buddy);
}

void EndBtn::OnGoActive(bool is_active) {
  m_go_sprite->object()->setActive(is_active && !m_is_buddy);
  m_go_buddy_sprite->object()->setActive(is_active && m_is_buddy);
}

Ref<EndBtn> EndBtnAnimKey::button() {
  // Looked up on first use and kept for later key events.
  if (!endBtn) endBtn = getComponentInParents<EndBtn>();
  return endBtn;
}

void EndBtnAnimKey::OnPassActive(std::string params_str) {
  // Exactly "on" shows the face; other text hides it.
  if (const Ref<EndBtn> btn = button()) btn->OnPassActive(params_str == "on");
}

void EndBtnAnimKey::OnGoActive(std::string params_str) {
  if (const Ref<EndBtn> btn = button()) btn->OnGoActive(params_str == "on");
}

// Auto button.

void AutoBtnWindow::onCreate() {
  TeamSlPlAutoBtnWindow::onCreate();
  object()->setActive(false);
}

void AutoBtnWindow::SetBuddy(bool is_buddy) {
  for (const auto& sprite : normalSprite) {
    if (sprite) sprite->object()->setActive(!is_buddy);
  }
  for (const auto& sprite : buddySprite) {
    if (sprite) sprite->object()->setActive(is_buddy);
  }
}

std::string_view AutoBtn::storedKey() {
  // Alchemist battles store their choice under a key of their own, so it does not overwrite that
  // of other battles.
  return Defs::isAlchemistBattleMode() ? ALCHEMIST_OPERATE_MODE_KEY : OPERATE_MODE_KEY;
}

void AutoBtn::onFirstFrame() {
  updateBtnIcon(operateMode());
  if (m_auto_btn_window) {
    m_auto_btn_window->m_on_change_operate_callback += bind(this, &AutoBtn::onChangeOperateMode);
    m_auto_btn_window->m_on_close_callback += bind(this, &AutoBtn::onCloseAutoWindow);
  }
  isIn = false;
  jumpToEnd(*m_anim, OUT_ANIM_NAME);
}

void AutoBtn::updateBtnIcon(OPERATE mode) {
  // The buffer follows the icon: this mode is the one that closing the window puts in force.
  modeBuf = mode;
  for (const Ref<Sprite>& img : {m_btn_img, m_btn_buddy_img}) {
    img->set_spriteName(fmt::format("{}{:02}", baseOf(img), toInt(mode)));
  }
}

void AutoBtn::onClick() {
  // Taken before the manager is switched to ALL_MANUAL below; otherwise closing the window without
  // a choice would lose the former mode.
  modeBuf = operateMode();
  if (Defs::isAlchemistBattleMode()) {
    // No window here: a press toggles. ALL_MANUAL becomes ALL_AUTO and anything else becomes
    // ALL_MANUAL, then the closing steps run directly.
    onChangeOperateMode(modeBuf == OPERATE::ALL_MANUAL ? OPERATE::ALL_AUTO : OPERATE::ALL_MANUAL);
    onCloseAutoWindow();
    return;
  }
  if (m_auto_btn_window) m_auto_btn_window->Open();
  // While the window is open the battle waits on the player's hand.
  setOperateMode(OPERATE::ALL_MANUAL);
  m_btn_obj->setActive(false);
}

void AutoBtn::onChangeOperateMode(OPERATE mode) {
  StoredSettings::setInt(storedKey(), toInt(mode));
  setOperateMode(mode);
  // Reads the mode back from the manager and puts it in modeBuf, so the close that follows keeps
  // the new choice and not the old one.
  updateBtnIcon(operateMode());
}

void AutoBtn::onCloseAutoWindow() {
  // The mode that was in force, or the one chosen meanwhile, comes back whether or not the
  // player's choice was ever stored.
  setOperateMode(modeBuf);
  // The mode is in force before anyone is told, so those who ask for it now get the new one. The
  // end button refreshes after the hand and the panels have reacted.
  HudRequests::operate_mode_change();
  if (const auto hand = HandSlotSet::getInstance()) hand->notifySelectAuto();
  if (const auto panels = DravelPanelSet::getInstance()) panels->notifySelectAuto();
  if (const auto end = EndBtn::getInstance()) end->update();
  m_btn_obj->setActive(true);
}

void AutoBtn::inout(bool b) {
  if (b) {
    // isIn is set when the slide starts and outlasts the clip, so a repeated request does nothing
    // even after the slide has ended.
    if (m_anim->isPlaying(IN_ANIM_NAME) || isIn) return;
    m_anim->stop();
    m_anim->play(IN_ANIM_NAME);
    isIn = true;
    return;
  }
  if (m_anim->isPlaying(OUT_ANIM_NAME) || !isIn) return;
  m_anim->stop();
  m_anim->play(OUT_ANIM_NAME);
  isIn = false;
}

void AutoBtn::SetBuddy(bool is_buddy) {
  m_btn_buddy_img->object()->setActive(is_buddy);
  m_btn_img->object()->setActive(!is_buddy);
  if (m_auto_btn_window) m_auto_btn_window->SetBuddy(is_buddy);
}

// Cancel button.

void CancelBtn::inout(bool b) { playUnlessPlaying(m_anim, b ? IN_ANIM_NAME : OUT_ANIM_NAME); }

// Starts at the end of the out clip, which agrees with isVisible being false.
void CancelBtn::onFirstFrame() { jumpToEnd(*m_anim, OUT_ANIM_NAME); }

void CancelBtn::SetVisible(bool visible) {
  // The end button calls this at each change of face or press; without the check the slide would
  // start again once its clip had ended.
  if (visible == isVisible) return;
  inout(visible);
  isVisible = visible;
}

void CancelBtn::onClick() {
  if (!acceptsPress()) return;
  // Card and buddy choices are held apart, so both are withdrawn.
  if (const auto hand = HandSlotSet::getInstance()) hand->selectCancelAll(true);
  if (const auto slots = BuddySlotSet::getInstance()) slots->selectCancelAll();
}

void CancelBtn::SetBuddy(bool is_buddy) {
  if (m_buddy_base) m_buddy_base->object()->setActive(is_buddy);
  if (m_normal_base) m_normal_base->object()->setActive(!is_buddy);
}

}  // namespace ui::battle
