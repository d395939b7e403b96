#pragma once

#include "script/variables/shake.h"
#include "script/variables/variable.h"
#include "shared/types/bezier.h"
#include "ui/tween/lerp.h"

// What the four kinds of number share: comparisons, members such as "sin", and animation.
class ScriptorVariableNumber : public ScriptorVariableBase {
 public:
  bool isValid() const override { return true; }
  const ScriptorVariableNumber* asNumber() const override { return this; }
  Ptr<ScriptorVariableBase> getValue(std::string_view name) override;
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;
  bool isAnim() const override;
  bool isWait() override;

  // A read includes the shake. A write stops a move or a curve, and leaves the shake.
  virtual int32_t getInt() const = 0;
  virtual int64_t getLong() const = 0;
  virtual float getFloat() const = 0;
  virtual double getDouble() const = 0;
  virtual void setLong(int64_t value) = 0;
  virtual void setDouble(double value) = 0;
  void setInt(int32_t value) { setLong(value); }
  void setFloat(float value) { setDouble(value); }

  // Without a time, these set the target at once.
  void to(double tgt, float time, Lerp::MODE mode);
  void curve(float p1, float p2, double tgt, float time, Bezier::MODE mode);

 protected:
  std::optional<bool> compare(OPERATOR op, const ScriptorVariableBase& right) const override;
  virtual bool canHold(double value) const = 0;

  Lerp m_lerp;
  Shake m_shake;
  Bezier m_bezier;

 private:
  bool execTo(ScriptorBase& scriptor, double origin);
  bool execCurve(ScriptorBase& scriptor);
  bool execShake(ScriptorBase& scriptor);
};

template <class T>
class TScriptorVariableNumber final : public ScriptorVariableNumber {
 public:
  explicit TScriptorVariableNumber(T val = 0) : m_val(val) {}

  void update(float time) override;
  TYPE getType() const override;
  bool getBool() const override { return get() != 0; }
  std::string getString() const override;
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;

  int32_t getInt() const override;
  int64_t getLong() const override;
  float getFloat() const override;
  double getDouble() const override;
  void setLong(int64_t value) override;
  void setDouble(double value) override;

 private:
  bool canHold(double value) const override;
  T get() const;
  void set(T value);
  std::optional<T> getParam(ScriptorBase& scriptor) const;

  T m_val;
};

using ScriptorVariableInt = TScriptorVariableNumber<int32_t>;
using ScriptorVariableLong = TScriptorVariableNumber<int64_t>;
using ScriptorVariableFloat = TScriptorVariableNumber<float>;
using ScriptorVariableDouble = TScriptorVariableNumber<double>;

extern template class TScriptorVariableNumber<int32_t>;
extern template class TScriptorVariableNumber<int64_t>;
extern template class TScriptorVariableNumber<float>;
extern template class TScriptorVariableNumber<double>;
