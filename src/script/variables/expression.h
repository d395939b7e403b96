#pragma once

#include "script/scriptor_base.h"

// The arithmetic that reals and vectors have.
template <class T>
std::optional<T> applyRealOperator(ScriptorVariableBase::OPERATOR op, T left, T right) {
  using enum ScriptorVariableBase::OPERATOR;
  if (op == MULTI) return left * right;
  if (op == DIV) return left / right;
  if (op == PLUS) return left + right;
  if (op == MINUS) return left - right;
  return std::nullopt;
}

// Evaluates the rest of the line as operands with operators between them. Gives nothing as soon as
// `getParam` or `apply` does.
template <class T, class GetParam, class Apply>
std::optional<T> calcValue(ScriptorBase& scriptor, GetParam getParam, Apply apply) {
  using OPERATOR = ScriptorVariableBase::OPERATOR;
  struct Pending {
    T left;
    OPERATOR op;
  };
  // Each binds tighter than the one before it, so there is at most one for each operator.
  std::array<Pending, toInt(OPERATOR::LOGIC_OR) + 1> pending;
  size_t count = 0;

  while (std::optional<T> value = getParam()) {
    const bool isLast = scriptor.script().isParamEnd();
    const OPERATOR next = ScriptorVariableBase::getOperator(scriptor.popToken());
    while (value && count > 0 && (isLast || pending[count - 1].op <= next)) {
      --count;
      value = apply(pending[count].op, pending[count].left, *value);
    }
    if (isLast || !value) return value;
    pending[count++] = {*value, next};
  }
  return std::nullopt;
}
