#pragma once

#include "net/api/json_value.h"

// A puppet's setting file: which files make it up, and its motions by group. What is absent reads
// as an empty text, a count of 0 or the default fade.
class ModelSettingJson {
 public:
  using Names = std::vector<std::string>;
  using Numbers = std::map<std::string, float, std::less<>>;
  using Group = std::string_view;
  static constexpr int32_t kDefaultFade = 1000;

  // Throws when the text is no JSON.
  explicit ModelSettingJson(std::string_view text) : m_root(JsonValue::parse(text)) {}

  std::string getModelName() const { return textOf(m_root["name"]); }
  std::string getModelFile() const { return textOf(m_root["model"]); }
  std::string getPhysicsFile() const { return textOf(m_root["physics"]); }
  std::string getPoseFile() const { return textOf(m_root["pose"]); }
  std::string getLipSyncSetting() const { return textOf(m_root["lip_sync"]); }

  int32_t getTextureNum() const { return countOf(m_root["textures"]); }
  std::string getTextureFile(int32_t n) const { return textOf(m_root["textures"].element(n)); }
  Names getTextureFiles() const;

  int32_t getHitAreasNum() const { return countOf(m_root["hit_areas"]); }
  std::string getHitAreaID(int32_t n) const { return textOf(field("hit_areas", n, "id")); }
  std::string getHitAreaName(int32_t n) const { return textOf(field("hit_areas", n, "name")); }

  int32_t getExpressionNum() const { return countOf(m_root["expressions"]); }
  std::string getExpressionFile(int32_t n) const { return textOf(field("expressions", n, "file")); }
  std::string getExpressionName(int32_t n) const { return textOf(field("expressions", n, "name")); }
  Names getExpressionFiles() const { return column("expressions", "file"); }
  Names getExpressionNames() const { return column("expressions", "name"); }

  int32_t getInitParamNum() const { return countOf(m_root["init_param"]); }
  std::string getInitParamID(int32_t n) const { return textOf(field("init_param", n, "id")); }
  float getInitParamValue(int32_t n) const { return numberOf(field("init_param", n, "val")); }

  int32_t getInitPartsVisibleNum() const { return countOf(m_root[kParts]); }
  std::string getInitPartsVisibleID(int32_t n) const { return textOf(field(kParts, n, "id")); }
  float getInitPartsVisibleValue(int32_t n) const { return numberOf(field(kParts, n, "val")); }

  std::optional<Numbers> getLayout() const { return numbersOf(m_root["layout"]); }
  std::optional<Numbers> getCameraSettings() const { return numbersOf(m_root["camera"]); }

  Names getMotionGroupNames() const;
  bool existMotion(Group name) const { return !m_root["motions"][name].isNull(); }
  int32_t getMotionNum(Group name) const { return countOf(m_root["motions"][name]); }

  std::string getMotionFile(Group name, int32_t n) const { return text(name, n, "file"); }
  std::string getMotionName(Group name, int32_t n) const { return text(name, n, "name"); }
  std::string getMotionSound(Group name, int32_t n) const { return text(name, n, "sound"); }
  std::string getMotionAtomSound(Group name, int32_t n) const {
    return text(name, n, "atom_sound");
  }
  std::string getMotionMessage(Group name, int32_t n) const { return text(name, n, "msg_id"); }
  std::string getMotionExpression(Group name, int32_t n) const {
    return text(name, n, "expressions");
  }
  std::string getMotionJoint(Group name, int32_t n) const { return text(name, n, "joint"); }
  // In milliseconds.
  int32_t getMotionFadeIn(Group name, int32_t n) const { return fade(name, n, "fade_in"); }
  int32_t getMotionFadeOut(Group name, int32_t n) const { return fade(name, n, "fade_out"); }

  bool existMotionName(Group name, int32_t n) const { return has(name, n, "name"); }
  bool existMotionSound(Group name, int32_t n) const { return has(name, n, "sound"); }
  bool existMotionAtomSound(Group name, int32_t n) const { return has(name, n, "atom_sound"); }
  bool existMotionMessage(Group name, int32_t n) const { return has(name, n, "msg_id"); }
  bool existMotionExpression(Group name, int32_t n) const { return has(name, n, "expressions"); }
  bool existMotionJoint(Group name, int32_t n) const { return has(name, n, "joint"); }
  bool existMotionFadeIn(Group name, int32_t n) const { return has(name, n, "fade_in"); }
  bool existMotionFadeOut(Group name, int32_t n) const { return has(name, n, "fade_out"); }

 private:
  using Key = std::string_view;
  static constexpr Key kParts = "init_parts_visible";

  static int32_t countOf(const JsonValue& list) {
    return static_cast<int32_t>(list.elements().size());
  }
  static std::string textOf(const JsonValue& value);
  static float numberOf(const JsonValue& value);
  static std::optional<Numbers> numbersOf(const JsonValue& object);

  const JsonValue& field(Key list, int32_t n, Key key) const {
    return m_root[list].element(n)[key];
  }
  Names column(Key list, Key key) const;

  const JsonValue& entry(Group name, int32_t n) const { return m_root["motions"][name].element(n); }
  bool has(Group name, int32_t n, Key key) const { return !entry(name, n)[key].isNull(); }
  std::string text(Group name, int32_t n, Key key) const { return textOf(entry(name, n)[key]); }
  int32_t fade(Group name, int32_t n, Key key) const;

  JsonValue m_root;
};

using ModelSetting = ModelSettingJson;
