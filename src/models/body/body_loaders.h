#pragma once

#include "models/body/chr_model.h"

namespace chr {

// Reads a description, waits for the files that it names, reports once, and destroys its object.
class DescriptionLoader : public Component {
 protected:
  using Fields = std::vector<std::string>;

  // Below the master, or else out of reach of scene loads.
  static Ref<SceneObject> makeCarrier(std::string_view name, Ref<SceneObject> master);

  // Gives each record to `readRecord`: a line without its trailing white space, cut at commas,
  // and neither blank nor a comment. Only the fields that are names are trimmed, by their reader.
  // Files may arrive meanwhile, so the reading counts as one more load.
  void read(std::string_view text);
  void expectLoad() { ++m_num_loads; }
  void loadArrived(bool succeeded);
  void complete(bool succeeded);
  bool isComplete() const { return m_is_complete; }
  // The files still awaited, the reading not counted.
  int32_t pendingFiles() const { return m_num_loads - (m_is_reading ? 1 : 0); }

 private:
  virtual void readRecord(const Fields& fields) = 0;
  virtual void OnLoadComplete(bool succeeded) = 0;

  int32_t m_num_loads = 0;
  bool m_is_reading = false;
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

 private:
  void start();
  bool isIncludedByItself() const;
  void LoadAttribute(const Ptr<Asset>& source);
  void readRecord(const Fields& fields) override;
  void readModel(const Fields& fields);
  void readTexture(const Fields& fields);
  void onModel(const std::string& name, const Ptr<Asset>& asset);
  void onTexture(const std::string& name, const Ptr<Asset>& asset);
  // Says how the last file awaited came, before it is counted.
  void logLastFile(std::string_view name, bool succeeded) const;
  void OnLoadComplete(bool succeeded) override;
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

  // Calls back with nothing on failure, and never before the next frame.
  static void LoadAsync(Ref<SceneObject> master, int32_t model_type, OnComplete callback);

 private:
  Routine load();
  void CreateBaseModel(const std::string& name, const Ptr<Asset>& resource);
  void LoadBaseParts(const std::string& name, const Ptr<Asset>& source);
  void readRecord(const Fields& fields) override;
  void OnLoadComplete(bool succeeded) override;

  ModelType m_model_type{0};
  OnComplete m_callback;
  Ref<SceneObject> m_master;
  Ref<ChrModel> m_body;
};

}  // namespace chr
