/*
 * Lets a script read, set and measure a number shown by a digit component. Both getValue and
 * execCommand look the component up on each call, and leave whatever they do not handle to the
 * scene object class.
 */
#include "script/display/counter_variable.h"

#include "script/script_declaration.h"
#include "script/scriptor_base.h"
#include "ui/gauges/number_tip_sprite.h"

using Digits = ui::common::NumberTipSpriteLong;

namespace {

const ScriptDeclaration kCounter("Counter", &ScriptDeclaration::make<ScriptorVariableCounter>);

}  // namespace

bool ScriptorVariableCounter::isValid() const { return bool(component<Digits>()); }

Ptr<ScriptorVariableBase> ScriptorVariableCounter::getValue(std::string_view name) {
  if (name == "num" && isValid())
    return makePtr<ScriptorVariableInt>(component<Digits>()->paramNum());
  return ScriptorVariableSceneObject::getValue(name);
}

bool ScriptorVariableCounter::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  const Ref<Digits> digits = component<Digits>();
  if (digits && cmd == "Set") {
    const std::optional<int32_t> number = scriptor.popInt();
    if (number) digits->set_paramNum(*number);
    return number.has_value();
  }
  if (digits && cmd == "GetPos") {
    const std::optional<std::string> side = scriptor.popText();
    // Text other than R or L means the centre. Missing text gives the centre here too, but the
    // command then fails below and leaves `counter_pos` untouched.
    const Pivot pivot = side == "R" ? Pivot::Right : side == "L" ? Pivot::Left : Pivot::Center;
    const Vec3 edge = digits->getLocalPositionFromPivot(pivot);
    return side && scriptor.setValue("counter_pos", makePtr<ScriptorVariableVector3>(edge));
  }
  return ScriptorVariableSceneObject::execCommand(scriptor, cmd);
}
