/*
 * Turns JSON values into the texts, numbers and lists a puppet asks for, with a plain fallback
 * instead of an error for a value of another type.
 */
#include "models/puppet/model_setting.h"

// Whole numbers become digits, so a msg_id may be written as 12 or "12". Fractions, lists and
// objects give an empty text.
std::string ModelSettingJson::textOf(const JsonValue& value) {
  if (value.is<std::string>()) return std::get<std::string>(value.value);
  if (value.is<int64_t>()) return std::to_string(std::get<int64_t>(value.value));
  if (value.is<bool>()) return std::get<bool>(value.value) ? "true" : "false";
  return {};
}

float ModelSettingJson::numberOf(const JsonValue& value) {
  if (value.is<double>()) return static_cast<float>(std::get<double>(value.value));
  return value.is<int64_t>() ? static_cast<float>(std::get<int64_t>(value.value)) : 0;
}

bool ModelSettingJson::numbersOf(const JsonValue& object, Numbers& map) {
  if (object.isNull()) return false;
  for (const auto& [key, value] : object.members()) map[key] = numberOf(value);
  return true;
}

ModelSettingJson::Names ModelSettingJson::getTextureFiles() const {
  Names files;
  for (const JsonValue& file : m_root["textures"].elements()) files.push_back(textOf(file));
  return files;
}

// A row without the key adds an empty text, so two columns of one list keep matching positions.
ModelSettingJson::Names ModelSettingJson::column(Key list, Key key) const {
  Names names;
  for (const JsonValue& row : m_root[list].elements()) names.push_back(textOf(row[key]));
  return names;
}

ModelSettingJson::Names ModelSettingJson::getMotionGroupNames() const {
  Names names;
  for (const auto& [name, group] : m_root["motions"].members()) names.push_back(name);
  return names;
}

int32_t ModelSettingJson::fade(Group name, int32_t n, Key key) const {
  // A fade_in of 250.7 gives 250, and a written 0 stays 0.
  return has(name, n, key) ? truncateToInt(numberOf(entry(name, n)[key])) : kDefaultFade;
}
