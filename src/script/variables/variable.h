#pragma once

#include "engine/prelude.h"

class ScriptorBase;
class ScriptorVariableNumber;

// A value that a script works with: a number, a text, a vector, or a handle on something on screen.
class ScriptorVariableBase {
 public:
  NAMED_ENUM(TYPE, int32_t, NONE, INT, LONG, FLOAT, DOUBLE, STRING, VECTOR2, VECTOR3, VECTOR4,
             SCENEOBJECT, MODEL, FX, IMAGE, LABEL, COUNTER, WINDOW, TOUCH_SCREEN, CHARCTER, MOVIE,
             UI, EXPLORE_TALK, EXPLORE_TREASURE, EXPLORE_CARDGET, EXPLORE_SPHEREGET,
             EXPLORE_CRYSTAL, EXPLORE_ITEMGET, EXPLORE_ITEMGETNUM, EXPLORE_MEETWINDOW, EXPLORE_LOVE,
             RESULTCMD);
  // In arithmetic each operator is a level of its own, and the lower value binds tighter.
  NAMED_ENUM(OPERATOR, int32_t, UNKNOWN, MULTI, DIV, SURPLUS, PLUS, MINUS, L_SHIFT, R_SHIFT, LESS,
             GREATER, LESS_EQUAL, GREATER_EQUAL, EQUAL, NOT_EQUAL, AND, NOR, OR, LOGIC_AND,
             LOGIC_OR);

  static OPERATOR getOperator(std::string_view token);

  ScriptorVariableBase() = default;
  ScriptorVariableBase(const ScriptorVariableBase&) = delete;
  ScriptorVariableBase& operator=(const ScriptorVariableBase&) = delete;
  virtual ~ScriptorVariableBase() = default;

  // Frees what it owns, when its script removes or replaces it.
  virtual void release() {}
  // A script drops a variable that is not valid at its next step.
  virtual bool isValid() const { return false; }
  // It stood for something that is now lost, so that waiting for it would never end.
  virtual bool isGone() const { return false; }
  virtual void update(float /*time*/) {}
  virtual TYPE getType() const { return TYPE::NONE; }
  // Itself when it is a number. Every operand of a line's arithmetic asks, so this is no cast.
  virtual const ScriptorVariableNumber* asNumber() const { return nullptr; }
  virtual bool getBool() const { return isValid(); }
  virtual std::string getString() const { return {}; }
  // A member, for dotted paths.
  virtual Ptr<ScriptorVariableBase> getValue(std::string_view /*name*/) { return nullptr; }
  // Takes the command's arguments from the rest of the script's line. False on an error.
  virtual bool execCommand(ScriptorBase& /*scriptor*/, std::string_view /*cmd*/) { return false; }
  virtual bool isAnim() const { return false; }
  // A "Wait" on it goes on waiting.
  virtual bool isWait() { return false; }
  // It is loading something, which holds the whole script.
  virtual bool isWaitAsync() const { return false; }

  // One step of a condition: takes an operator and a value from the line. Gives `o` as a number,
  // which is the left side of the next step, or nothing when the step fails.
  Ptr<ScriptorVariableBase> calcBool(bool& o, ScriptorBase& scriptor) const;

 protected:
  // For every operator of a condition but "&&" and "||". Nothing when it has no such comparison.
  virtual std::optional<bool> compare(OPERATOR /*op*/,
                                      const ScriptorVariableBase& /*right*/) const {
    return std::nullopt;
  }
  // For `compare`. Values without an `order` are of different kinds, and no comparison holds.
  static std::optional<bool> compareByOrder(OPERATOR op,
                                            std::optional<std::partial_ordering> order);
  static std::optional<bool> compareByEquality(OPERATOR op, std::optional<bool> equal);
};
