/*
 * Shows what a fusion did to a card as a run of one or two pages: fame, status, or fame followed
 * by status. Each page is a state object that onFrame updates; a touch merely moves its step, and
 * the next update acts on it. When a state ends, onStateEnd either begins the second page or
 * closes the run and calls the caller back. The tap catcher and the card icon must have come
 * through initialize before startEffect, which otherwise ends the run at once. States reach the
 * window's parts through m_ui_desc.
 */
#include "fusion/result/card_fusion_result.h"

#include "assets/pictures/texture_mgr.h"
#include "cards/rules/master_rows.h"
#include "fusion/result/exp_fusion_result_status_disp.h"
#include "fx/game/effect_mgr.h"
#include "quest/missions/mission_mgr.h"
#include "rules/battle_plugin_mgr.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/gauges/bar_base.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/touch/touch_screen.h"

REGISTER_COMPONENT(fusion::CardFusionResult);

namespace fusion {
namespace {

using Step = CardFusionResult::StatusState::Step;
using FameStep = CardFusionResult::FameMaxState::Step;

// The card icon that the fame page shows, when the window's template brings none.
constexpr std::string_view kCardIconTemplate = "Card/Card10_00";

void show(const Ref<SceneObject>& object, bool is_shown) { showPart(object, is_shown); }
void play(const Ref<Animation>& animation, std::string_view clip) { playPart(animation, clip); }

template <class Part>
void showObjectOf(const Ref<Part>& part, bool is_shown) {
  if (part) part->object()->setActive(is_shown);
}

}  // namespace

void CardFusionResult::IState::armTouchScreen() {
  // The namespace has to be written out: the bare name would find this method instead of the free
  // function.
  fusion::armTouchScreen(m_ui_desc.m_touch_screen, bind(this, &IState::onClick));
}

// Each step that comes in plays its clips and waits for a touch; one that goes passes at once.
void CardFusionResult::StatusState::update() {
  switch (m_current_step) {
    // The _IN steps last for one update. Each sets up its page and then moves to a resting step
    // that update() ignores, so the clips start once and not on every frame.
    case Step::SKILL_UI_IN:
      show(m_ui_desc.m_skill_obj, true);
      if (m_ui_desc.m_chara_image) m_ui_desc.m_chara_image->object()->setActive(true);
      play(m_ui_desc.m_chara_image_anim, "FusionRe_Chr_In_00");
      play(m_ui_desc.m_chara_comment_anim, "FusionRe_ChrWindow_In_00");
      play(m_ui_desc.m_skill_anim, "FusionRe_Status_In_00");
      armTouchScreen();
      if (const Ref<MissionMgr> missions = MissionMgr::getInstance()) {
        missions->ShowProgressMissionMessage();
      }
      m_current_step = Step::SKILL;
      break;
    case Step::STATUS_UI_IN:
      show(m_ui_desc.m_skill_obj, false);
      play(m_ui_desc.m_status_anim, "FusionRe_Status_In_00");
      armTouchScreen();
      m_current_step = Step::STATUS;
      break;
    // The summon page reuses the status panel: growth and levels are hidden and the summon object
    // takes their place. startEffect turns this back for the next card.
    case Step::SUMMON_UI_IN:
      show(m_ui_desc.m_grow_obj, false);
      show(m_ui_desc.m_level_obj, false);
      show(m_ui_desc.m_summon_skill_obj, true);
      if (m_ui_desc.m_status_disp) m_ui_desc.m_status_disp->ChangeSummonStatus();
      play(m_ui_desc.m_status_anim, "FusionRe_Status_In_00");
      play(m_ui_desc.m_skill_anim, "FusionRe_Status_In_00");
      armTouchScreen();
      m_current_step = Step::SUMMON;
      break;
    case Step::UI_OUT:
      if (m_ui_desc.m_chara_image) m_ui_desc.m_chara_image->object()->setActive(false);
      play(m_ui_desc.m_chara_comment_anim, "FusionRe_ChrWindow_Out_00");
      play(m_ui_desc.m_skill_anim, "FusionRe_Status_Out_00");
      play(m_ui_desc.m_status_anim, "FusionRe_Status_Out_00");
      // END is set before the event goes out, since the event may lead to a new run. If a closing
      // dialog holds this state as the current one, further updates find END and do nothing.
      m_current_step = Step::END;
      sendStateEndEvent();
      break;
    default: break;
  }
}

// Touches count in the resting steps alone. Two touches between updates on the skill page move
// SKILL to STATUS_UI_IN and then do nothing, so the status page cannot be skipped unseen.
void CardFusionResult::StatusState::onClick() {
  switch (m_current_step) {
    case Step::SKILL: m_current_step = Step::STATUS_UI_IN; break;
    case Step::STATUS: {
      // The summon page shows only for a card with a summon.
      const bool has_summon =
          m_ui_desc.m_summon_comment_lbl && !m_ui_desc.m_summon_comment_lbl->text().empty();
      // The label's text decides: a missing label or an empty text leads straight to UI_OUT.
      m_current_step = has_summon ? Step::SUMMON_UI_IN : Step::UI_OUT;
      break;
    }
    case Step::SUMMON: m_current_step = Step::UI_OUT; break;
    default: break;
  }
}

void CardFusionResult::FameMaxState::update() {
  switch (m_current_step) {
    case FameStep::UI_IN:
      // The effect is kept so that Dispose can remove it when the page ends or the window goes.
      m_fame_max_fx = EffectMgr::Instance()->create2DAsync("ef_Cmn_FameComplete00",
                                                           Global::ANCHOR::C, Global::LAYER::N);
      armTouchScreen();
      showObjectOf(m_ui_desc.m_card_icon, true);
      m_current_step = FameStep::WAIT;
      break;
    case FameStep::END:
      // The step stays at END, and while a closing dialog is open this state goes on being
      // updated. The flag lets the end be sent once.
      if (std::exchange(m_is_ended, true)) break;
      Dispose();
      showObjectOf(m_ui_desc.m_card_icon, false);
      sendStateEndEvent();
      break;
    default: break;
  }
}

void CardFusionResult::FameMaxState::onClick() {
  if (m_current_step == FameStep::WAIT) m_current_step = FameStep::END;
}

void CardFusionResult::FameMaxState::Dispose() {
  // Can run twice for one state, from its END step and again from retireState; emptying the member
  // makes the second call do nothing.
  if (m_fame_max_fx) destroy(std::exchange(m_fame_max_fx, nullptr));
}

void CardFusionResult::onCreate() {
  TComponentSingleton::onCreate();
  m_is_battleplugin_init = battle::BattlePluginMgr::startForScreen();
  // Gathers the parts for the states. The touch screen is left empty here, and the card icon may
  // be too; initialize fills them in.
  m_ui_desc = {.m_status_disp = m_status_disp,
               .m_skill_disp = m_skill_disp,
               .m_chara_image = m_chara_image,
               .m_chara_image_anim = m_chara_image_anim,
               .m_chara_comment_lbl = m_chara_comment_lbl,
               .m_chara_comment_anim = m_chara_comment_anim,
               .m_skill_anim = m_skill_anim,
               .m_status_anim = m_status_anim,
               .m_skill_obj = m_skill_obj,
               .m_grow_obj = m_grow_obj,
               .m_level_obj = m_level_obj,
               .m_summon_skill_obj = m_summon_skill_obj,
               .m_summon_comment_lbl = m_summon_comment_lbl,
               .m_fame_max_card_link = m_fame_max_card_link,
               .m_background = m_background,
               .m_touch_screen = {},
               .m_card_icon = m_card_icon};
}

// The tap catcher, and the card icon when the template brings none, are made once and kept for
// every run. A part whose template fails stays missing, and the runs then end at once.
void CardFusionResult::initialize(Action init_end_callback) {
  show(m_background, false);
  // Each missing part is added before it is requested, and endBegin comes after both requests, so
  // that the callback waits for the two of them. A later call finds the parts in place and
  // requests neither.
  m_pending_parts.begin(std::move(init_end_callback));
  if (!m_ui_desc.m_touch_screen) {
    m_pending_parts.add();
    createTouchScreen(bind(this,
                           [this](Ref<ui::common::TouchScreen> touch) {
                             // Stored before arrived(), which may run the callback and with it
                             // startEffect, whose readiness test looks at this member. The card
                             // icon below is adopted before its arrived() for the same reason.
                             m_ui_desc.m_touch_screen = touch;
                             m_pending_parts.arrived();
                           }),
                      this);
  }
  if (!m_ui_desc.m_card_icon) {
    m_pending_parts.add();
    UIMgr::create2DAsync(kCardIconTemplate, Placement(m_fame_max_card_link),
                         bind(this,
                              [this](Ref<SceneObject> obj) {
                                m_card_icon = UIMgr::componentOf<ui::common::CardIcon10_00>(
                                    obj, kCardIconTemplate);
                                adoptCardIcon();
                                m_pending_parts.arrived();
                                if (m_card_icon) m_card_icon->CreateRenderer();
                              }),
                         this);
  } else {
    adoptCardIcon();
  }
  anchorToUiCamera(object());
  m_pending_parts.endBegin();
}

void CardFusionResult::adoptCardIcon() {
  // Passed on even when it is null, which is how startEffect learns that there is no icon.
  m_ui_desc.m_card_icon = m_card_icon;
  if (!m_card_icon) return;
  m_card_icon->setLockIconVisible(false);
  quietIcon(m_card_icon->object());
}

// Needs a known play type, both made parts, and the card's records from before and after the
// fusion. If one is missing, effect_end_callback is called at once, state_end_callback is not, and
// the window's members stay as they were.
void CardFusionResult::startEffect(PlayType play_type,
                                   const proto::FusionResultCardInfo& result_card_info,
                                   bool is_return, StateEnd state_end_callback,
                                   Action effect_end_callback) {
  const bool can_play =
      play_type == PlayType::FAME || play_type == PlayType::ALL || play_type == PlayType::FUSION;
  const bool is_ready = m_ui_desc.m_touch_screen && m_ui_desc.m_card_icon;
  if (!can_play || !is_ready || !result_card_info.card || !result_card_info.old_card) {
    // Nothing to show: whoever waits for the effect goes on at once.
    if (effect_end_callback) effect_end_callback();
    return;
  }
  m_play_type = play_type;
  const proto::CardInfo& old_card = *result_card_info.old_card;
  const proto::CardInfo& card = *result_card_info.card;
  if (m_skill_disp) m_skill_disp->SetCardInfo(old_card, card);
  if (m_status_disp) m_status_disp->SetBonusStatus(old_card, card);
  // A window filled again shows growth and levels on its status page, not the summon of the card
  // before.
  show(m_grow_obj, true);
  show(m_level_obj, true);
  show(m_summon_skill_obj, false);
  if (const auto row = cardRow(card.cardid)) {
    // The picture arrives on its own time and the page does not wait for it. Without a master row,
    // neither the picture nor the comment is changed.
    TextureMgr::loadCardIconAsync(row, 10, false, bind(this, [this](Ptr<Texture> texture) {
                                    if (m_chara_image)
                                      m_chara_image->set_texture(std::move(texture));
                                  }));
    if (m_chara_comment_lbl) {
      // A card at level 49 of 50 speaks its level-up line, one at 50 of 50 its maximum line.
      m_chara_comment_lbl->set_text(row->GetComment(card.lv < card.lv_max
                                                        ? CardCsvData::COMMENT_TYPE::LEVEL_UP
                                                        : CardCsvData::COMMENT_TYPE::LEVEL_MAX));
    }
  }
  m_ui_desc.m_card_icon->setDataFromCardInfo(result_card_info.card);
  show(m_background, true);
  m_on_state_end_callback = std::move(state_end_callback);
  m_on_effect_end_callback = std::move(effect_end_callback);
  m_is_return = is_return;
  // ALL begins with fame like FAME does; its status page is added in onStateEnd.
  switch (play_type) {
    case PlayType::FAME:
    case PlayType::ALL: return beginState(std::make_unique<FameMaxState>(m_ui_desc));
    default: return beginState(std::make_unique<StatusState>(m_ui_desc));
  }
}

// Only installs the state and listens for its end. Its first step runs from a later onFrame call,
// so the caller can finish its own setup first.
void CardFusionResult::beginState(std::unique_ptr<IState> state) {
  retireState();
  m_current_state = std::move(state);
  m_current_state->m_on_state_end_callback += bind(this, &CardFusionResult::onStateEnd);
}

// A state that ends may still be running its step, and its end may start the next run at once: it
// is disposed now and freed at the end of the frame, and never takes a newer run's state with it.
void CardFusionResult::retireState() {
  if (!m_current_state) return;
  m_current_state->Dispose();
  retire(std::move(m_current_state));
}

void CardFusionResult::onFrame() {
  // There is no state between runs, so an idle window does nothing here.
  if (m_current_state) m_current_state->update();
}

void CardFusionResult::onStateEnd() {
  // The type is read before the callback is called, because that callback may act on this window
  // and replace the current state.
  const StateType ended = m_current_state->getStateType();
  if (m_on_state_end_callback) m_on_state_end_callback(ended);
  // An ALL run passes here twice: the end of FAME begins the status page, the end of that page
  // closes the run. The state callback thus hears both ends, the effect callback one.
  if (m_play_type == PlayType::ALL && ended == StateType::FAME) {
    return beginState(std::make_unique<StatusState>(m_ui_desc));
  }
  endEffect();
}

// With is_return set, the closing step is handed to a belt dialog, so the background and the
// caller's callback wait for it; otherwise the run closes at once.
void CardFusionResult::endEffect() {
  if (!m_is_return) return _endEffect();
  DialogMgr::Instance()->openBeltDialog(StrTable::format(StrTable::CARD_FUSION, 3, 0), {},
                                        bind(this, &CardFusionResult::_endEffect),
                                        Global::getAnchor(Global::ANCHOR::C));
}

// The callback comes last, after the state is retired and the background hidden, because it may
// call startEffect for the next card, as the automatic fusion chain does. Taking it out of the
// member first keeps the callback stored by that new run.
void CardFusionResult::_endEffect() {
  retireState();
  show(m_background, false);
  if (const Action done = std::exchange(m_on_effect_end_callback, {})) done();
}

// The battle bridge that the window started for its skill texts is let go with it. The tap
// catcher lies under a screen anchor and goes with the window.
void CardFusionResult::onDestroyed() {
  battle::BattlePluginMgr::releaseForScreen(m_is_battleplugin_init);
  // Disposes the current page, which removes a fame effect still on show. The callbacks are then
  // dropped without being called, so a run cut short by the window's end reports nothing.
  retireState();
  m_on_state_end_callback = {};
  m_on_effect_end_callback = {};
  if (m_ui_desc.m_touch_screen) destroy(m_ui_desc.m_touch_screen->object());
  TComponentSingleton::onDestroyed();
}

}  // namespace fusion
