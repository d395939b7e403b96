/*
 * Builds a card and its skill panel for a battle script from two separate creations that may
 * finish in either order. `createAppendCard` reads the script's arguments and starts both, and
 * `takePanel` and `takeIcon` fill in whichever arrives. The panel is the base variable's object,
 * while the card has its own request owner and wait count. The variable is valid once both are
 * held, and until then "Show" and "Close" fail.
 */
#include "battle/presentation/skill_info_variable.h"

#include "battle/hud/hand/battle_card_icon.h"
#include "battle/hud/skillinfo/skill_info_panel.h"
#include "script/scriptor_base.h"
#include "shared/global/global.h"
#include "ui/factory/ui_mgr.h"

namespace {

void placeY(const Ref<SceneObject>& obj, float y) {
  Vec3 pos = obj->localPosition();
  pos.y = y;
  obj->set_localPosition(pos);
}

}  // namespace

// The flag is up while the base swaps its object, so a `release` during the swap lets go of the
// panel and keeps the card.
void ScriptorVariableSkillInfo::setSceneObject(Ref<SceneObject> obj) {
  m_is_taking_panel = true;
  ScriptorVariableSceneObject::setSceneObject(obj);
  m_is_taking_panel = false;
}

void ScriptorVariableSkillInfo::release() {
  ScriptorVariableSceneObject::release();
  m_skillinfopanel = nullptr;
  if (!m_is_taking_panel) dropIcon();
}

void ScriptorVariableSkillInfo::dropIcon() {
  // Replacing the owner ends the pending callback, which would have lowered the count, so the
  // count is reset by hand.
  m_icon_requests.emplace();
  m_icon_wait_count = 0;
  if (m_card_icon) destroy(m_card_icon->object());
  m_card_icon = nullptr;
}

bool ScriptorVariableSkillInfo::isValid() const {
  return ScriptorVariableSceneObject::isValid() && m_skillinfopanel && m_card_icon;
}

bool ScriptorVariableSkillInfo::isWaitAsync() const {
  return ScriptorVariableSceneObject::isWaitAsync() || m_icon_wait_count > 0;
}

Ptr<ScriptorVariableBase> ScriptorVariableSkillInfo::getValue(std::string_view name) {
  if (name == "skillinfopanel" || name == "card_icon") {
    // Neither member is handed out until both objects are there.
    if (!isValid()) return nullptr;
    return makePtr<ScriptorVariableSceneObject>(
        name == "card_icon" ? m_card_icon->object() : m_skillinfopanel->object(), false);
  }
  return ScriptorVariableSceneObject::getValue(name);
}

bool ScriptorVariableSkillInfo::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd == "CreateAppendCard") return createAppendCard(scriptor);
  if (cmd == "Show" || cmd == "Close") {
    if (!isValid()) return false;
    const bool is_show = cmd == "Show";
    m_skillinfopanel->show(is_show);
    m_card_icon->object()->setActive(is_show);
    return true;
  }
  return ScriptorVariableSceneObject::execCommand(scriptor, cmd);
}

bool ScriptorVariableSkillInfo::createAppendCard(ScriptorBase& scriptor) {
  // The type and the skill id are required. The rest is popped in the order of the initialisers,
  // so their order must stay: a script that gives just two numbers gets level 1, power -1 and turn
  // -1.
  const std::optional<int32_t> card_type = scriptor.popInt();
  const std::optional<int32_t> skill_id = scriptor.popInt();
  if (!card_type || !skill_id) return false;
  const AppendCard card{.card_type = static_cast<BATTLE5_CARD_TYPE>(*card_type),
                        .skill_id = *skill_id,
                        .skill_lv = scriptor.popInt().value_or(1),
                        .power = scriptor.popInt().value_or(-1),
                        .turn = scriptor.popInt().value_or(-1)};
  // A second card replaces the first: what the first still waits for is dropped.
  removeLoadRequest();
  // The card already shown is not destroyed here; it stays until `takeIcon` has its successor.
  m_icon_requests.emplace();
  m_icon_wait_count = 0;
  const Ref<SceneObject> centre = Global::getAnchor(Global::ANCHOR::C);
  create2DObject(PANEL_TEMPLATE_NAME, centre, [this, card] { takePanel(card); });
  // The card arrives apart from the panel, so that either may come first.
  ++m_icon_wait_count;
  // The count is raised before the request, so it balances even if the callback runs at once. The
  // callback lowers it for a null object too, or a failed load would hold the script for good.
  // `card` is captured by value because this call has returned by the time a late object arrives.
  UIMgr::create2DAsync(ICON_TEMPLATE_NAME, centre,
                       bind(&*m_icon_requests,
                            [this, card](Ref<SceneObject> obj) {
                              --m_icon_wait_count;
                              if (obj) takeIcon(obj, card);
                            }),
                       &*m_icon_requests);
  return true;
}

void ScriptorVariableSkillInfo::takePanel(const AppendCard& card) {
  m_skillinfopanel = component<ui::battle::HoldSkillInfoPanel>();
  if (!m_skillinfopanel) {
    // `m_val` is cleared before the object is destroyed, so the variable does not keep a dead
    // object and stays invalid.
    destroy(std::exchange(m_val, nullptr));
    return;
  }
  m_skillinfopanel->set(card.card_type, card.skill_id, card.skill_lv);
  placeY(m_val, PANEL_POS_Y);
}

void ScriptorVariableSkillInfo::takeIcon(Ref<SceneObject> obj, const AppendCard& card) {
  obj->setActive(false);
  const Ref<ui::common::BattleCardIcon> icon = obj->getComponent<ui::common::BattleCardIcon>();
  // An object without the icon component is discarded before the old card is touched.
  if (!icon) return destroy(obj);
  if (m_card_icon) destroy(m_card_icon->object());
  m_card_icon = icon;
  icon->setAppendCard(card.card_type, card.skill_id, card.skill_lv, card.power, card.turn);
  placeY(obj, ICON_POS_Y);
}
