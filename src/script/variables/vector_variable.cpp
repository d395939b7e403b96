#include "script/variables/vector_variable.h"

#include "script/variables/expression.h"

namespace {

constexpr float kEqualBelowSquared = 9.99999944e-11f;
constexpr float kShortestLength = 9.99999747e-06f;
constexpr std::string_view kComponentNames[] = {"x", "y", "z", "w"};

}  // namespace

template <int Size>
TScriptorVariableVector<Size>::TScriptorVariableVector(Vector val) {
  for (int i = 0; i < Size; ++i) m_components[i] = makePtr<ScriptorVariableFloat>(val[i]);
}

template <int Size>
bool TScriptorVariableVector<Size>::areEqual(Vector a, Vector b) {
  return glm::dot(a - b, a - b) < kEqualBelowSquared;
}

template <int Size>
auto TScriptorVariableVector<Size>::getVector() const -> Vector {
  Vector value;
  for (int i = 0; i < Size; ++i) value[i] = m_components[i]->getFloat();
  return value;
}

template <int Size>
void TScriptorVariableVector<Size>::setVector(Vector val) {
  for (int i = 0; i < Size; ++i) m_components[i]->setFloat(val[i]);
}

template <int Size>
void TScriptorVariableVector<Size>::to(Vector target, float time, Lerp::MODE mode) {
  for (int i = 0; i < Size; ++i) m_components[i]->to(target[i], time, mode);
}

template <int Size>
void TScriptorVariableVector<Size>::curve(Vector p1, Vector p2, Vector target, float time,
                                          Bezier::MODE mode) {
  for (int i = 0; i < Size; ++i) m_components[i]->curve(p1[i], p2[i], target[i], time, mode);
}

template <int Size>
void TScriptorVariableVector<Size>::update(float time) {
  for (const auto& component : m_components) component->update(time);
}

template <int Size>
bool TScriptorVariableVector<Size>::isAnim() const {
  return std::ranges::any_of(m_components, [](const auto& part) { return part->isAnim(); });
}

template <int Size>
bool TScriptorVariableVector<Size>::isWait() {
  return std::ranges::any_of(m_components, [](const auto& part) { return part->isWait(); });
}

template <int Size>
std::string TScriptorVariableVector<Size>::getString() const {
  std::string text;
  for (const auto& part : m_components) text += (text.empty() ? "(" : ",") + part->getString();
  return text + ")";
}

template <int Size>
auto TScriptorVariableVector<Size>::unitVector() const -> Vector {
  const float length = glm::length(getVector());
  return length > kShortestLength ? getVector() / length : Vector(0);
}

template <int Size>
Ptr<ScriptorVariableBase> TScriptorVariableVector<Size>::getValue(std::string_view name) {
  for (int i = 0; i < Size; ++i) {
    if (name == kComponentNames[i]) return m_components[i];
  }
  const Vector value = getVector();
  if (name == "mag") return makePtr<ScriptorVariableFloat>(glm::length(value));
  if (name == "sqrmag") return makePtr<ScriptorVariableFloat>(glm::dot(value, value));
  if (name == "inv") return makePtr<TScriptorVariableVector>(-value);
  if (name == "normalize") return makePtr<TScriptorVariableVector>(unitVector());
  return nullptr;
}

template <int Size>
bool TScriptorVariableVector<Size>::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  if (cmd == "To") return execTo(scriptor, Vector(0));
  if (cmd == "ToAdd") return execTo(scriptor, getVector());
  if (cmd == "Curve") return execCurve(scriptor);
  const std::optional<Vector> value = calcAssigned(scriptor, cmd);
  if (value) setVector(*value);
  return value.has_value();
}

template <int Size>
auto TScriptorVariableVector<Size>::calcAssigned(ScriptorBase& scriptor, std::string_view cmd) const
    -> std::optional<Vector> {
  if (cmd == "=") {
    return calcValue<Vector>(
        scriptor, [&] { return scriptor.popVector<Size>(); }, &applyRealOperator<Vector>);
  }
  if (cmd == "Normalize") return unitVector();
  if (cmd == "Scale") {
    if (const std::optional<float> factor = scriptor.popFloat()) return getVector() * *factor;
  }
  return std::nullopt;
}

template <int Size>
bool TScriptorVariableVector<Size>::execTo(ScriptorBase& scriptor, Vector origin) {
  const std::optional<Vector> target = scriptor.popVector<Size>();
  if (!target) return false;
  const float time = scriptor.popFloat().value_or(0);
  to(origin + *target, time, scriptor.popEnum(Lerp::MODE::ONCE));
  return true;
}

template <int Size>
bool TScriptorVariableVector<Size>::execCurve(ScriptorBase& scriptor) {
  const std::optional<Vector> p1 = scriptor.popVector<Size>();
  const std::optional<Vector> p2 = scriptor.popVector<Size>();
  const std::optional<Vector> target = scriptor.popVector<Size>();
  if (!p1 || !p2 || !target) return false;
  const float time = scriptor.popFloat().value_or(0);
  curve(*p1, *p2, *target, time, scriptor.popEnum(Bezier::MODE::ONCE));
  return true;
}

template <int Size>
std::optional<bool> TScriptorVariableVector<Size>::compare(
    OPERATOR op, const ScriptorVariableBase& right) const {
  const auto* other = dynamic_cast<const TScriptorVariableVector*>(&right);
  if (!other) return compareByEquality(op, std::nullopt);
  return compareByEquality(op, areEqual(getVector(), other->getVector()));
}

template class TScriptorVariableVector<2>;
template class TScriptorVariableVector<3>;
template class TScriptorVariableVector<4>;
