/*
 * Gives typed access to the JSON setting that describes a puppet. ModelSetting is the interface
 * that the loading and motion code reads through, and ModelSettingJson answers it from one parsed
 * document. The document is parsed once in the constructor and only read afterwards, so the
 * getters can be called in any order. Getters look their value up on each call and return copies,
 * which stay valid after the setting is gone. Motions are addressed by group name and a position
 * counted from 0.
 */
#pragma once

#include "engine/io/asset_store.h"
#include "net/api/json_value.h"

// What a puppet reads of its setting: which files make it up, and its motions by group. What is
// absent reads as an empty text, a count of 0 or the default fade.
class ModelSetting {
 public:
  using Names = std::vector<std::string>;
  using Numbers = std::map<std::string, float, std::less<>>;
  using Group = std::string_view;
  // In milliseconds, used when a motion names no fade of its own.
  static constexpr int32_t kDefaultFade = 1000;

  // Virtual, so that an implementation can be destroyed through a pointer to this interface.
  virtual ~ModelSetting() = default;

  virtual std::string getModelName() const = 0;
  virtual std::string getModelFile() const = 0;
  virtual int32_t getTextureNum() const = 0;
  virtual std::string getTextureFile(int32_t n) const = 0;
  // In the order of the document. The position in this list is the texture number that the loader
  // passes to the model.
  virtual Names getTextureFiles() const = 0;
  virtual int32_t getHitAreasNum() const = 0;
  virtual std::string getHitAreaID(int32_t n) const = 0;
  virtual std::string getHitAreaName(int32_t n) const = 0;
  virtual std::string getPhysicsFile() const = 0;
  virtual std::string getPoseFile() const = 0;
  virtual int32_t getExpressionNum() const = 0;
  virtual std::string getExpressionFile(int32_t n) const = 0;
  // Entry n here belongs to entry n of getExpressionNames(); the loader pairs the two by position.
  virtual Names getExpressionFiles() const = 0;
  virtual std::string getExpressionName(int32_t n) const = 0;
  virtual Names getExpressionNames() const = 0;
  virtual Names getMotionGroupNames() const = 0;
  // An unknown group has 0 motions, so a loop up to this count needs no check that the group
  // exists.
  virtual int32_t getMotionNum(Group name) const = 0;
  // An empty text means there is no such motion. The puppet relies on this to turn down a group or
  // number it cannot play.
  virtual std::string getMotionFile(Group name, int32_t n) const = 0;
  virtual std::string getMotionSound(Group name, int32_t n) const = 0;
  // In milliseconds.
  virtual int32_t getMotionFadeIn(Group name, int32_t n) const = 0;
  virtual int32_t getMotionFadeOut(Group name, int32_t n) const = 0;
  virtual std::string getMotionAtomSound(Group name, int32_t n) const = 0;
  // The id comes as text and the puppet parses it; an empty or zero id means the motion has no
  // comment.
  virtual std::string getMotionMessage(Group name, int32_t n) const = 0;
  virtual std::string getMotionExpression(Group name, int32_t n) const = 0;
  // Text that is searched for the names of motions in the joint group, to find the follow-up.
  virtual std::string getMotionJoint(Group name, int32_t n) const = 0;
  virtual std::string getMotionName(Group name, int32_t n) const = 0;
  // Empty when the setting does not say, which the loader takes as on.
  virtual std::string getLipSyncSetting() const = 0;
  // Adds the placement's numbers to `map`; false, leaving it as it was, without a placement.
  virtual bool getLayout(Numbers& map) const = 0;
  virtual int32_t getInitParamNum() const = 0;
  virtual float getInitParamValue(int32_t n) const = 0;
  // Goes with getInitParamValue() of the same number; both read one row of the list.
  virtual std::string getInitParamID(int32_t n) const = 0;
  virtual int32_t getInitPartsVisibleNum() const = 0;
  virtual float getInitPartsVisibleValue(int32_t n) const = 0;
  virtual std::string getInitPartsVisibleID(int32_t n) const = 0;
  // The same for the enlarged card camera's numbers.
  virtual bool getCameraSettings(Numbers& map) const = 0;
};

// The setting as a JSON document.
class ModelSettingJson : public ModelSetting {
 public:
  // Throws when the text is no JSON.
  explicit ModelSettingJson(std::string_view text) : m_root(JsonValue::parse(text)) {}
  // Goes through the text constructor, so it throws under the same condition.
  explicit ModelSettingJson(const TextAsset& asset) : ModelSettingJson(asset.text()) {}

  std::string getModelName() const override { return textOf(m_root["name"]); }
  std::string getModelFile() const override { return textOf(m_root["model"]); }
  std::string getPhysicsFile() const override { return textOf(m_root["physics"]); }
  std::string getPoseFile() const override { return textOf(m_root["pose"]); }
  std::string getLipSyncSetting() const override { return textOf(m_root["lip_sync"]); }

  int32_t getTextureNum() const override { return countOf(m_root["textures"]); }
  std::string getTextureFile(int32_t n) const override {
    return textOf(m_root["textures"].element(n));
  }
  Names getTextureFiles() const override;

  int32_t getHitAreasNum() const override { return countOf(m_root["hit_areas"]); }
  std::string getHitAreaID(int32_t n) const override { return textOf(field("hit_areas", n, "id")); }
  std::string getHitAreaName(int32_t n) const override {
    return textOf(field("hit_areas", n, "name"));
  }

  int32_t getExpressionNum() const override { return countOf(m_root["expressions"]); }
  std::string getExpressionFile(int32_t n) const override {
    return textOf(field("expressions", n, "file"));
  }
  std::string getExpressionName(int32_t n) const override {
    return textOf(field("expressions", n, "name"));
  }
  // Both columns walk the same rows, so they have equal lengths even when a row lacks its file or
  // its name.
  Names getExpressionFiles() const override { return column("expressions", "file"); }
  Names getExpressionNames() const override { return column("expressions", "name"); }

  int32_t getInitParamNum() const override { return countOf(m_root["init_param"]); }
  std::string getInitParamID(int32_t n) const override {
    return textOf(field("init_param", n, "id"));
  }
  // A row without "val" starts its parameter at 0.
  float getInitParamValue(int32_t n) const override {
    return numberOf(field("init_param", n, "val"));
  }

  int32_t getInitPartsVisibleNum() const override { return countOf(m_root[kParts]); }
  std::string getInitPartsVisibleID(int32_t n) const override {
    return textOf(field(kParts, n, "id"));
  }
  float getInitPartsVisibleValue(int32_t n) const override {
    return numberOf(field(kParts, n, "val"));
  }

  // The numbers are merged into the map: a key already there is overwritten if the document has it
  // and kept if not. Pass an empty map to see only what the document gives.
  bool getLayout(Numbers& map) const override { return numbersOf(m_root["layout"], map); }
  bool getCameraSettings(Numbers& map) const override { return numbersOf(m_root["camera"], map); }

  Names getMotionGroupNames() const override;
  // Differs from a count above 0: a group written as an empty list exists but has no motions.
  bool existMotion(Group name) const { return !m_root["motions"][name].isNull(); }
  int32_t getMotionNum(Group name) const override { return countOf(m_root["motions"][name]); }

  std::string getMotionFile(Group name, int32_t n) const override { return text(name, n, "file"); }
  std::string getMotionName(Group name, int32_t n) const override { return text(name, n, "name"); }
  std::string getMotionSound(Group name, int32_t n) const override {
    return text(name, n, "sound");
  }
  std::string getMotionAtomSound(Group name, int32_t n) const override {
    return text(name, n, "atom_sound");
  }
  std::string getMotionMessage(Group name, int32_t n) const override {
    return text(name, n, "msg_id");
  }
  // The key is plural, yet it holds the name of a single expression.
  std::string getMotionExpression(Group name, int32_t n) const override {
    return text(name, n, "expressions");
  }
  std::string getMotionJoint(Group name, int32_t n) const override {
    return text(name, n, "joint");
  }
  int32_t getMotionFadeIn(Group name, int32_t n) const override { return fade(name, n, "fade_in"); }
  int32_t getMotionFadeOut(Group name, int32_t n) const override {
    return fade(name, n, "fade_out");
  }

  // These tell an absent key from one with an empty or zero value, which the getters above cannot
  // always do. A sound of "" exists, though getMotionSound() returns the same empty text for an
  // absent one.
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

  // Narrowed to int32_t to match the signed numbers that the getters take.
  static int32_t countOf(const JsonValue& list) {
    return static_cast<int32_t>(list.elements().size());
  }
  static std::string textOf(const JsonValue& value);
  static float numberOf(const JsonValue& value);
  static bool numbersOf(const JsonValue& object, Numbers& map);

  // The reference points into m_root, so it must not outlive the setting. The private helpers
  // convert it to a text or a number before returning to outside callers.
  const JsonValue& field(Key list, int32_t n, Key key) const {
    return m_root[list].element(n)[key];
  }
  Names column(Key list, Key key) const;

  const JsonValue& entry(Group name, int32_t n) const { return m_root["motions"][name].element(n); }
  // A key written as null counts as absent. That is why fade() gives 1000 for a null fade_in but 0
  // for a fade_in of 0.
  bool has(Group name, int32_t n, Key key) const { return !entry(name, n)[key].isNull(); }
  std::string text(Group name, int32_t n, Key key) const { return textOf(entry(name, n)[key]); }
  int32_t fade(Group name, int32_t n, Key key) const;

  // Owns the whole document and is not changed after construction, which keeps references from
  // field() and entry() valid for the life of the setting.
  JsonValue m_root;
};
