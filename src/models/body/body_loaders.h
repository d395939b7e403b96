#pragma once

#include "models/body/chr_model.h"

namespace chr {

// Reads a description, waits for the files that it names, reports once, and destroys its object.
class DescriptionLoader : public Component {
 protected:
  using Fields = std::vector<std::string>;

  // Kept across scene changes, and parented to the master when one is given.
  static Ref<SceneObject> makeCarrier(std::string_view name, Ref<SceneObject> master);
  // The path up to and with its slash `levels` from the end; empty when it has fewer slashes.
  static std::string cutAfterSlash(std::string_view path, int levels);

  // Gives each record to `readRecord`: a line without its trailing white space, cut at commas,
  // and neither blank nor a comment. Only the fields that are names are trimmed, by their reader.
  // Files may arrive meanwhile; they only count down, and the load is finished after the reading.
  // False at a malformed record, where the reading stops.
  bool read(std::string_view text);
  void expectLoad() { ++m_num_loads; }
  // Counts a file down; once the count is 0, after a failure, what still arrives is dropped.
  void loadArrived(bool succeeded);
  // After a failure: the count and the reading end, so that the reading stops at its next record.
  void stopLoads();
  // Marks the load complete and destroys the loader's object; false when it already was.
  bool endLoad();
  bool isComplete() const { return m_is_complete; }
  int32_t numLoads() const { return m_num_loads; }

 private:
  // False for a malformed record.
  virtual bool readRecord(const Fields& fields) = 0;
  virtual void finish(bool succeeded) = 0;

  int32_t m_num_loads = 0;
  bool m_parsing = false;
  bool m_is_complete = false;
};

// Fills a part from an attribute file, with an element for it and for each file that it includes.
// Only a missing texture or a file that includes itself fails the part.
class ChrPartsLoader : public DescriptionLoader {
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
  bool readRecord(const Fields& fields) override;
  bool readModel(const Fields& fields);
  bool readTexture(const Fields& fields);
  void onModel(const std::string& name, const Ptr<Asset>& asset);
  void onTexture(const std::string& name, const Ptr<Asset>& asset);
  // Says how the last file awaited came, before it is counted.
  void logLastFile(std::string_view name, bool succeeded) const;
  void finish(bool succeeded) override;
  void OnLoadComplete(Ptr<PartsProperty> prop);
  PartsElement& element() { return m_target_prop->elements.at(m_element_index); }

  std::string m_file_name;
  std::string m_base_path;
  int32_t m_priority = 0;
  Ptr<PartsProperty> m_target_prop;
  size_t m_element_index = 0;
  OnComplete m_callback;
};

// Builds one commander's body from its template and its base parts.
class ChrModelLoader : public DescriptionLoader {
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
  bool readRecord(const Fields& fields) override;
  void finish(bool succeeded) override;
  void OnLoadComplete(Ref<SceneObject> master);

  ModelType m_model_type{0};
  OnComplete m_callback;
  Ref<SceneObject> m_master;
  Ref<ChrModel> m_body;
  std::string m_base_path;
};

}  // namespace chr
