#pragma once

#include "script/variables/variable.h"

// A text. Scripts join, format and compare it, or take it from the string table.
class ScriptorVariableString final : public ScriptorVariableBase {
 public:
  explicit ScriptorVariableString(std::string val = {}) : m_val(std::move(val)) {}

  // The text that the commands "Table" and "Fmt" make of the rest of the line. Nothing for another
  // command, or when an argument is missing.
  static std::optional<std::string> format(ScriptorBase& scriptor, std::string_view cmd);

  bool isValid() const override { return true; }
  TYPE getType() const override { return TYPE::STRING; }
  // Throws unless the text is "true" or "false".
  bool getBool() const override;
  std::string getString() const override { return m_val; }
  void setString(std::string val) { m_val = std::move(val); }
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;

 private:
  std::optional<bool> compare(OPERATOR op, const ScriptorVariableBase& right) const override;

  std::string m_val;
};
