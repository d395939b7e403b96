/*
 * Runs the hint window and its button through the player's turn. Both are made asynchronously by
 * `initialize`, and `isGiveHint` holds back the turn, input and callback methods until both have
 * arrived, or for good in the modes that get neither. `notifyUserPhase` looks up the turn's hint
 * and either opens the window at once or shows only the button, while `notifyUserAttack` takes
 * both away. In between, the window's three callbacks drive the button, bringing it back after a
 * close and letting it take touches again.
 */
#include "battle/session/battle_hint_mgr.h"

#include "app/input/input_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/windows/battle_hint.h"
#include "engine/io/stored_settings.h"
#include "rules/tables/enemy_tables.h"
#include "ui/factory/ui_mgr.h"

namespace battle {
namespace {

using Mode = BATTLE5_MODE;
using ui::battle::BattleHintBtn;
using ui::battle::BattleHintWindow;

}  // namespace

bool BattleHintMgr::initialize(BATTLE5_MODE battle_mode) {
  if (battle_mode == Mode::PVP || battle_mode == Mode::PVP_ONLINE ||
      battle_mode == Mode::TEAMRACE) {
    return true;
  }
  // Without a stored setting the default of 1 applies, so the window opens by itself until a value
  // of 0 or less is stored.
  m_is_auto_show = StoredSettings::getInt(SHOW_HINT_KEY, 1) > 0;
  const Placement placement(Global::ANCHOR::RT, Global::LAYER::N);
  if (!m_hint_window) {
    UIMgr::create2DAsync(HINT_WINDOW, placement, bind(this, [this](Ref<SceneObject> made) {
                           m_hint_window = made ? made->getComponent<BattleHintWindow>() : nullptr;
                           if (!m_hint_window) return;
                           made->setActive(false);
                           m_hint_window->endedConstantTimeDisplayFunc +=
                               bind(this, &BattleHintMgr::endedConstantTimeDisplayFunc);
                           m_hint_window->endedOpenAnimationFunc +=
                               bind(this, &BattleHintMgr::endedOpenAnimationFunc);
                           m_hint_window->endedCloseAnimationFunc +=
                               bind(this, &BattleHintMgr::endedCloseAnimationFunc);
                         }));
  }
  if (!m_hint_btn) {
    UIMgr::create2DAsync(HINT_BUTTON, placement, bind(this, [this](Ref<SceneObject> made) {
                           m_hint_btn = made ? made->getComponent<BattleHintBtn>() : nullptr;
                           if (!m_hint_btn) return;
                           m_hint_btn->showUI(false);
                           m_hint_btn->m_event_cb += bind(this, &BattleHintMgr::onClickHintBtn);
                         }));
  }
  return true;
}

void BattleHintMgr::release() {
  if (m_hint_window) destroy(m_hint_window->object());
  if (m_hint_btn) destroy(m_hint_btn->object());
  delete_();
}

void BattleHintMgr::update() {
  if (!isGiveHint()) return;
  if (!m_hint_window->isOpen()) {
    // Forgetting the press while the window is shut keeps an old touch from closing the next
    // window on its first frame.
    m_is_press = false;
    return;
  }
  if (InputMgr::Instance()->isPress()) {
    m_is_press = true;
  } else if (m_is_press) {
    m_hint_window->ForceClose();
    // `onClickHintBtn` turned the collider off when it opened the window, so closing by touch has
    // to turn it on again.
    m_hint_btn->enableCollider(true);
    m_is_press = false;
  }
}

void BattleHintMgr::notifyUserPhase() {
  if (!isGiveHint()) return;
  m_is_action = false;
  const Ref<BattleMgr> mgr = BattleMgr::getInstance();
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  const Ref<EnemyPartyDataContainer> parties = EnemyPartyDataContainer::getInstance();
  if (!mgr || !mgr->function() || !params || !parties) return;
  const auto hint =
      parties->getEnemyPartyHintCsvDataForPartyID(mgr->function()->getEnemyPartyID(), params->turn);
  if (!hint) return;
  m_hint_window->setIconID(hint->char_id, hint->face_id);
  m_hint_window->setMessage(hint->msg);
  if (m_is_auto_show) {
    m_hint_window->Open(true);
  } else {
    m_hint_btn->showUI(true);
  }
}

void BattleHintMgr::notifyUserAttack() {
  if (!isGiveHint()) return;
  // Set ahead of `ForceClose`, because the close callback tests this flag and would otherwise show
  // the button again during the attack.
  m_is_action = true;
  m_hint_window->ForceClose();
  m_hint_btn->showUI(false);
  m_is_press = false;
}

void BattleHintMgr::onClickHintBtn() {
  if (!isGiveHint() || m_hint_window->isOpen() || m_hint_window->_isLoadIcon()) return;
  m_hint_window->Open(false);
  m_hint_btn->enableCollider(false);
}

void BattleHintMgr::SetBuddy(bool is_buddy) {
  if (isGiveHint()) m_hint_btn->SetBuddy(is_buddy);
}

void BattleHintMgr::endedOpenAnimationFunc() {
  if (isGiveHint() && !m_is_action) m_hint_window->constantTimeDisplay();
}

void BattleHintMgr::endedCloseAnimationFunc() {
  if (isGiveHint() && !m_is_action) m_hint_btn->showUI(true);
}

void BattleHintMgr::endedConstantTimeDisplayFunc() {
  if (isGiveHint()) m_hint_btn->enableCollider(true);
}

}  // namespace battle
