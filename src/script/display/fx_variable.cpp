/*
 * Requests 3D and 2D effects from the effect manager for a script, and takes each one over when
 * the manager hands it to the callback. The create methods return before relying on any result, so
 * true means that the request was made. The script commands read their arguments in a fixed order:
 * name, time, anchor, layer.
 */
#include "script/display/fx_variable.h"

#include "fx/game/effect_mgr.h"
#include "fx/runtime/zob_fx.h"
#include "script/script_declaration.h"
#include "script/scriptor_base.h"

namespace {

const ScriptDeclaration kFx("Fx", &ScriptDeclaration::make<ScriptorVariableFx>);

}  // namespace

Callback<void(Ref<SceneObject>)> ScriptorVariableFx::onCreateFX(Ref<SceneObject> parent) {
  return awaitLoad<Ref<SceneObject>>([this, parent](Ref<SceneObject> effect) {
    if (parent) effect->setParent(parent, Keep::Local);
    // Uses setSceneObject and not own, so the variable never counts as the effect's owner and does
    // not destroy it on letting go.
    setSceneObject(effect);
    effect->setActive(false);
    EffectMgr::Instance()->registDestory(effect);
  });
}

bool ScriptorVariableFx::create(std::string_view asset_name, float time, Ref<SceneObject> parent) {
  EffectMgr::Instance()->create3D(asset_name, nullptr, time, onCreateFX(parent));
  return true;
}

bool ScriptorVariableFx::create2D(std::string_view asset_name, float time,
                                  Ref<SceneObject> parent) {
  EffectMgr::Instance()->create2D(asset_name, nullptr, time, onCreateFX(parent));
  return true;
}

bool ScriptorVariableFx::create2D(std::string_view asset_name, float time, Global::ANCHOR anchor,
                                  Global::LAYER layer) {
  EffectMgr::Instance()->create2D(asset_name, anchor, layer, time, onCreateFX(nullptr));
  return true;
}

bool ScriptorVariableFx::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd == "Create" || cmd == "Create2D") return execCreate(scriptor, cmd == "Create2D");
  if (cmd != "LoopEnd") return ScriptorVariableSceneObject::execCommand(scriptor, cmd);
  if (const auto player = component<zorbe::zobFX>()) player->LoopEnd = true;
  // The result tells whether an effect is held; one without a zobFX component is left as it is.
  return isValid();
}

bool ScriptorVariableFx::execCreate(ScriptorBase& scriptor, bool is_2d) {
  const std::optional<std::string> name = scriptor.popText();
  if (!name) return false;
  // The time may be left out and is then 0. The number of further arguments picks the overload:
  // none uses no parent, an anchor alone uses that anchor's object as the parent, and an anchor
  // with a layer passes both to the manager.
  const float time = scriptor.popFloat().value_or(0);
  if (!is_2d) return create(*name, time, nullptr);

  const std::optional<std::string> anchor_name = scriptor.popText();
  if (!anchor_name) return create2D(*name, time, nullptr);
  const Global::ANCHOR anchor = Global::parseEnum(*anchor_name, Global::ANCHOR::C);
  const std::optional<std::string> layer_name = scriptor.popText();
  if (!layer_name) return create2D(*name, time, Global::getAnchor(anchor));
  return create2D(*name, time, anchor, Global::parseEnum(*layer_name, Global::LAYER::FX_TOP));
}
