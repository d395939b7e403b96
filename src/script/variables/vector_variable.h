#pragma once

#include "script/variables/number_variable.h"

// A vector whose components are variables of their own, so that each can be animated alone.
template <int Size>
class TScriptorVariableVector final : public ScriptorVariableBase {
 public:
  using Vector = glm::vec<Size, float>;

  explicit TScriptorVariableVector(Vector val = Vector(0));

  // Within the tolerance of a script's "==".
  static bool areEqual(Vector a, Vector b);

  Vector getVector() const;
  void setVector(Vector val);
  void to(Vector target, float time, Lerp::MODE mode);
  void curve(Vector p1, Vector p2, Vector target, float time, Bezier::MODE mode);

  bool isValid() const override { return true; }
  void update(float time) override;
  TYPE getType() const override { return static_cast<TYPE>(toInt(TYPE::VECTOR2) + Size - 2); }
  bool getBool() const override { return !areEqual(getVector(), Vector(0)); }
  std::string getString() const override;
  Ptr<ScriptorVariableBase> getValue(std::string_view name) override;
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;
  bool isAnim() const override;
  bool isWait() override;

 private:
  std::optional<bool> compare(OPERATOR op, const ScriptorVariableBase& right) const override;
  Vector unitVector() const;
  std::optional<Vector> calcAssigned(ScriptorBase& scriptor, std::string_view cmd) const;
  bool execTo(ScriptorBase& scriptor, Vector origin);
  bool execCurve(ScriptorBase& scriptor);

  std::array<Ptr<ScriptorVariableFloat>, Size> m_components;
};

using ScriptorVariableVector2 = TScriptorVariableVector<2>;
using ScriptorVariableVector3 = TScriptorVariableVector<3>;
using ScriptorVariableVector4 = TScriptorVariableVector<4>;

extern template class TScriptorVariableVector<2>;
extern template class TScriptorVariableVector<3>;
extern template class TScriptorVariableVector<4>;

// A vector variable that stands for a property of something on screen, which clips and other code
// may also change. What the script changed since the last frame wins.
template <int Size>
class MirroredVector {
 public:
  using Variable = TScriptorVariableVector<Size>;
  using Vector = typename Variable::Vector;

  const Ptr<Variable>& variable() const { return m_variable; }
  Variable* operator->() const { return m_variable.get(); }

  void take(Vector value) { m_variable->setVector(m_last = value); }

  // Given the property's value, advances by `time`. Gives the value to write back, if it differs.
  std::optional<Vector> update(Vector current, float time) {
    const auto equals = [&](Vector other) {
      return Variable::areEqual(m_variable->getVector(), other);
    };
    if (m_variable->isAnim()) {
      m_variable->update(time);
    } else if (equals(m_last)) {
      take(current);
    }
    m_last = m_variable->getVector();
    return equals(current) ? std::nullopt : std::optional(m_last);
  }

 private:
  Ptr<Variable> m_variable = makePtr<Variable>();
  Vector m_last{0};
};
