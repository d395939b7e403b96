#pragma once

#include "models/body/chr_model.h"

namespace chr {

// Fills a part from an attribute file, with an element for it and for each file that it includes.
// Only a missing texture or a file that includes itself fails the part.
class ChrPartsLoader : public Component {
 public:
  static constexpr int32_t PARTS_CHILD_EFFECT_MAX = 10;
  using OnComplete = Callback<void(Ptr<PartsProperty>)>;

  static void LoadAsync(Ref<SceneObject> master, Ptr<PartsProperty> prop,
                        const std::string& attr_fname, int32_t priority, OnComplete callback);
  static Ref<ChrPartsLoader> Create(Ref<SceneObject> master);
  // "a/b/c/d/e.csv" gives "a/b/"; empty when the path is not that deep.
  static std::string GetBasePath(std::string_view path);

  void LoadAsync(Ptr<PartsProperty> prop, const std::string& attr_fname, int32_t priority,
                 OnComplete callback);

 private:
  bool isIncludedByItself() const;
  // False when the part is to be reported as it stands: no text, no base path, or a malformed
  // number.
  bool LoadAttribute(const Ptr<Asset>& source, const std::string& base_path, int32_t priority);
  // False for a malformed record.
  bool readRecord(const std::vector<std::string>& fields);
  bool readModel(const std::vector<std::string>& fields);
  bool readTexture(const std::vector<std::string>& fields);
  void onModel(const std::string& name, const Ptr<Asset>& asset);
  void onTexture(const std::string& name, const Ptr<Asset>& asset);
  // Says how the last file awaited came, before it is counted.
  void logLastFile(std::string_view name, bool succeeded) const;
  // Counts a file down; once the count is 0, after a failure or the end, what arrives is dropped.
  void loadArrived(bool succeeded);
  void OnLoadComplete(Ptr<PartsProperty> prop);
  PartsElement& element() { return m_target_prop->elements.at(m_element_index); }

  std::string m_file_name;
  std::string m_base_path;
  int32_t m_priority = 0;
  Ptr<PartsProperty> m_target_prop;
  size_t m_element_index = 0;
  OnComplete m_callback;
  int32_t m_num_loads = 0;
  bool m_parsing = false;
  bool m_is_complete = false;
};

// Builds one commander's body from its template and its base parts.
class ChrModelLoader : public Component {
 public:
  using OnComplete = Callback<void(Ref<SceneObject>)>;
  static constexpr std::string_view CHR_ASSETS_PATH = "01_Character_Assets/player/";

  // Calls back with nothing on failure, and never before the next frame.
  static void LoadAsync(Ref<SceneObject> master, int32_t model_type, OnComplete callback);
  static Ref<ChrModelLoader> Create(Ref<SceneObject> master);
  // "a/b/c/d.csv" gives "a/b/"; empty when the path is not that deep.
  static std::string GetBasePath(std::string_view path);

 private:
  Routine load(int32_t model_type, OnComplete callback);
  void onTemplate(const std::string& name, const Ptr<Asset>& resource);
  bool CreateBaseModel(const Ptr<Asset>& resource);
  void onDescription(const std::string& name, const Ptr<Asset>& source);
  bool LoadBaseParts(Ref<SceneObject> master, const Ptr<Asset>& source,
                     const std::string& base_path);
  // False for a malformed record.
  bool readRecord(const std::vector<std::string>& fields);
  // Counts a part down; once the count is 0, after a failure or the end, what arrives is dropped.
  void loadArrived(bool succeeded);
  // Attaches the base parts, unless the body is locked, and hands the body over.
  void finish();
  void OnLoadComplete(Ref<SceneObject> master);

  int32_t m_model_type = 0;
  OnComplete m_callback;
  int32_t m_num_loads = 0;
  bool m_parsing = false;
  bool m_is_complete = false;
  Ref<SceneObject> m_master;
  Ref<ChrModel> m_body;
  std::string m_base_path;
};

}  // namespace chr
