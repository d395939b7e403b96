/*
 * Lets a script own a burst cut-in and drive it by command. "Create" asks for the object, and
 * onCreate() then keeps its BurstCutin component; until both are there, the other commands fail.
 * The component belongs to the held object, so the two are set and dropped together.
 */
#include "battle/presentation/burst_cutin_variable.h"

#include "battle/hud/buddies/burst_cutin.h"
#include "script/scriptor_base.h"
#include "shared/global/global.h"

void ScriptorVariableBurstCutin::release() {
  ScriptorVariableSceneObject::release();
  if (burstCutin) destroy(burstCutin->object());
  burstCutin = nullptr;
}

bool ScriptorVariableBurstCutin::isValid() const {
  return ScriptorVariableSceneObject::isValid() && burstCutin;
}

void ScriptorVariableBurstCutin::onCreate() {
  burstCutin = component<ui::battle::BurstCutin>();
  // Without its cut-in the object is of no use, and the variable stays empty.
  if (!burstCutin) destroy(std::exchange(m_val, nullptr));
}

bool ScriptorVariableBurstCutin::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  using ui::battle::BurstCutin;
  if (cmd == "Create") {
    // Heard only while the variable waits for it.
    create2DObject(TEMPLATE_NAME, Global::getAnchor(Global::ANCHOR::C), [this] { onCreate(); });
    return true;
  }
  // Stands after "Create", the one command that an empty variable must accept.
  if (!isValid()) return false;
  const Ref<BurstCutin> cutin = burstCutin;
  if (cmd == "Show") {
    m_val->setActive(true);
    cutin->PlayFadeIn();
    return true;
  }
  if (cmd == "Close") {
    cutin->PlayFadeOut();
    return true;
  }
  if (cmd == "LoadImage") {
    std::array<int32_t, BurstCutin::ITEM_MAX> ids{};
    for (int32_t& id : ids) {
      const std::optional<int32_t> given = scriptor.popInt();
      // A missing id fails the command before any image is asked for or any wait begins.
      if (!given) return false;
      id = *given;
    }
    // The script waits until every portrait is there.
    const Callback<void(bool)> loaded = awaitLoad<bool>([](bool) {});
    cutin->LoadImage(ids[0], ids[1], ids[2], ids[3], ids[4], [loaded] { loaded(true); });
    return true;
  }
  if (cmd == "PlayIn") {
    // Without an argument the slide gets -1.
    cutin->PlaySlideIn(scriptor.popInt().value_or(-1));
    return true;
  }
  if (cmd == "PlayOut") {
    cutin->PlaySlideOut();
    return true;
  }
  if (cmd == "PlaySlideEndEffect") {
    cutin->PlaySlideEndEffect();
    return true;
  }
  if (cmd == "PlayVoice") {
    cutin->PlayVoice(scriptor.popFloat().value_or(1.0f));
    return true;
  }
  // Names not known here go to the scene object's commands, also only once the cut-in exists.
  return ScriptorVariableSceneObject::execCommand(scriptor, cmd);
}
