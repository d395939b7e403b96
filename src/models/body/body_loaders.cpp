#include "models/body/body_loaders.h"

#include "assets/file_loader.h"
#include "engine/core/text.h"
#include "engine/render/texture.h"
#include "engine/templates/template.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"

namespace chr {
namespace {

void logFailure(std::string_view where, std::string_view name) {
  Dbg::LogWarning(fmt::format("{}() > {} load failed.", where, name));
}

// "a/b/c/d.csv" gives "a/"; empty when the path is not that deep.
std::string GetBasePath(std::string_view path) {
  constexpr int kLevels = 3;
  for (int level = 0; level < kLevels; ++level) {
    const size_t slash = path.rfind('/');
    if (slash == path.npos) return {};
    path = path.substr(0, slash);
  }
  return std::string(path) + '/';
}

std::string trimmed(std::string_view field) { return std::string(trim(field)); }

}  // namespace

Ref<SceneObject> DescriptionLoader::makeCarrier(std::string_view name, Ref<SceneObject> master) {
  const Ref<SceneObject> carrier = SceneObject::create(name, master);
  // Only a whole tree outlives a scene change: one under a master lives as long as its master.
  if (!master) carrier->surviveLoads();
  return carrier;
}

void DescriptionLoader::read(std::string_view text) {
  expectLoad();
  m_is_reading = true;
  for (const std::string& line : split(text, '\n')) {
    const Fields fields = split(trimEnd(line), ',');
    if (fields.empty() || fields[0].empty() || fields[0].starts_with('#')) continue;
    if (!m_is_complete) readRecord(fields);
  }
  m_is_reading = false;
  loadArrived(true);
}

void DescriptionLoader::loadArrived(bool succeeded) {
  if (!succeeded || --m_num_loads == 0) complete(succeeded);
}

void DescriptionLoader::complete(bool succeeded) {
  if (std::exchange(m_is_complete, true)) return;
  destroy(object());
  OnLoadComplete(succeeded);
}

void ChrPartsLoader::LoadAsync(Ref<SceneObject> master, Ptr<PartsProperty> prop,
                               const std::string& attr_fname, int32_t priority,
                               OnComplete callback) {
  const auto loader = makeCarrier("ChrPartsLoader", master)->addComponent<ChrPartsLoader>();
  loader->m_target_prop = prop ? prop : makePtr<PartsProperty>();
  loader->m_file_name = attr_fname;
  loader->m_base_path = GetBasePath(attr_fname);
  loader->m_priority = priority;
  loader->m_callback = std::move(callback);
  loader->start();
}

void ChrPartsLoader::start() {
  if (m_file_name.empty()) return complete(true);
  if (isIncludedByItself()) return complete(false);
  const auto on_loaded = [this](const std::string&, const Ptr<Asset>& asset) {
    LoadAttribute(asset);
  };
  fileLoader().loadAsync(m_file_name, bind(this, on_loaded), {}, m_priority);
}

bool ChrPartsLoader::isIncludedByItself() const {
  for (Ref<SceneObject> above = object()->parent(); above; above = above->parent()) {
    const Ref<ChrPartsLoader> includer = above->getComponent<ChrPartsLoader>();
    if (includer && includer->m_file_name == m_file_name) return true;
  }
  return false;
}

void ChrPartsLoader::LoadAttribute(const Ptr<Asset>& source) {
  const Ptr<TextAsset> text = source.as<TextAsset>();
  if (!text) logFailure("ChrPartsLoader.LoadAsync", m_file_name);
  if (!text || m_base_path.empty()) return complete(true);
  m_element_index = m_target_prop->elements.size();
  m_target_prop->elements.emplace_back();
  read(text->text());
}

void ChrPartsLoader::readRecord(const Fields& fields) {
  if (fields[0] == "[MDL]" && fields.size() >= 3) {
    readModel(fields);
  } else if (fields[0] == "[TEX]" && fields.size() >= 3) {
    readTexture(fields);
  } else if (fields[0] == "[ATTR]" && fields.size() >= 2) {
    expectLoad();
    LoadAsync(
        object(), m_target_prop, m_base_path + trimmed(fields[1]) + ".csv", m_priority,
        bind(this, [this](Ptr<PartsProperty> prop) { loadArrived(static_cast<bool>(prop)); }));
  }
}

// [MDL],file,name[,node[,shown[,x,y,z]]]
void ChrPartsLoader::readModel(const Fields& fields) {
  constexpr size_t kFirstOffset = 5;
  element().name = trimmed(fields[2]);
  if (fields.size() > 3) element().target_node = trimmed(fields[3]);
  if (fields.size() > 4) element().active = !equalsIgnoreCase(trim(fields[4]), "false");
  for (int axis = 0; axis < 3 && fields.size() >= kFirstOffset + 3; ++axis) {
    const std::optional<float> value = Global::tryParse<float>(fields[kFirstOffset + axis]);
    if (!value) return complete(true);
    element().offset[axis] = *value;
  }
  expectLoad();
  fileLoader().loadAsync(m_base_path + trimmed(fields[1]), bind(this, &ChrPartsLoader::onModel), {},
                         m_priority);
}

// [TEX],mesh index,file
void ChrPartsLoader::readTexture(const Fields& fields) {
  const std::optional<int32_t> mesh_index = Global::tryParse<int32_t>(fields[1]);
  if (!mesh_index) return complete(true);
  element().mesh_index = *mesh_index;
  expectLoad();
  fileLoader().loadAsync(m_base_path + trimmed(fields[2]), bind(this, &ChrPartsLoader::onTexture),
                         {}, m_priority);
}

void ChrPartsLoader::onModel(const std::string& name, const Ptr<Asset>& asset) {
  if (isComplete()) return;
  PartsElement& piece = element();
  const Ptr<Template> model = piece.src_model = asset.as<Template>();
  piece.src_effects.clear();
  piece.target_effect_node.clear();
  for (int32_t i = 0; model && i < PARTS_CHILD_EFFECT_MAX; ++i) {
    const Ref<SceneObject> effect =
        Extension::Find(model->root(), fmt::format("chr_ef{:02}", i), true);
    if (!effect) break;
    piece.src_effects.push_back(effect);
    piece.target_effect_node.push_back(effect->parent()->name());
  }
  // A part without its model still stands.
  logLastFile(name, static_cast<bool>(model));
  loadArrived(true);
}

void ChrPartsLoader::onTexture(const std::string& name, const Ptr<Asset>& asset) {
  if (isComplete()) return;
  const Ptr<Texture> texture = element().src_texture = asset.as<Texture>();
  if (!texture) {
    logFailure("ChrPartsLoader.LoadAttribute", name);
    return loadArrived(false);
  }
  logLastFile(name, true);
  loadArrived(true);
}

void ChrPartsLoader::logLastFile(std::string_view name, bool succeeded) const {
  if (pendingFiles() != 1) return;
  if (!succeeded) return logFailure("ChrPartsLoader.LoadAttribute", name);
  Dbg::Log(fmt::format("ChrPartsLoader.LoadAttribute() > {} load success.", name));
}

void ChrPartsLoader::OnLoadComplete(bool succeeded) {
  m_callback(succeeded ? m_target_prop : nullptr);
}

void ChrModelLoader::LoadAsync(Ref<SceneObject> master, int32_t model_type, OnComplete callback) {
  if (!callback) return Dbg::LogWarning("ChrModelLoader.LoadAsync() > Invalid callback.");
  const auto loader = makeCarrier("ChrModelLoader", master)->addComponent<ChrModelLoader>();
  loader->m_model_type = ModelType(model_type);
  loader->m_callback = std::move(callback);
  loader->startRoutine(loader->load());
}

Routine ChrModelLoader::load() {
  co_await nextFrame();
  fileLoader().loadAsync(
      fmt::format("{}Model/mdl_{}_000P", m_model_type.folder(), m_model_type.digits()),
      bind(this, &ChrModelLoader::CreateBaseModel));
}

void ChrModelLoader::CreateBaseModel(const std::string& name, const Ptr<Asset>& resource) {
  const Ptr<Template> model = resource.as<Template>();
  if (!model) {
    logFailure("ChrModelLoader.LoadAsync", name);
    return complete(false);
  }
  m_master = model->instantiate();
  m_body = m_master->getComponentInChildren<ChrModel>();
  if (!m_body) m_body = m_master->addComponent<ChrModel>();
  fileLoader().loadAsync(
      fmt::format("{}Model/avt_{}.csv", m_model_type.folder(), m_model_type.digits()),
      bind(this, &ChrModelLoader::LoadBaseParts));
}

void ChrModelLoader::LoadBaseParts(const std::string& name, const Ptr<Asset>& source) {
  const Ptr<TextAsset> text = source.as<TextAsset>();
  if (text && m_body) return read(text->text());
  logFailure("ChrModelLoader.CreateBaseModel", name);
  complete(false);
}

// [PARTS],slot,attribute file
void ChrModelLoader::readRecord(const Fields& fields) {
  if (fields[0] != "[PARTS]" || fields.size() < 3) return;
  const auto slot = static_cast<Slot>(Global::parseInt(fields[1], toInt(Slot::NumElements)));
  if (slot >= Slot::NumElements) return complete(false);

  const auto part = makePtr<PartsProperty>();
  part->slot_mask = Extension::ToBitMask(slot);
  m_body->SetBaseParts(slot, part);
  expectLoad();
  ChrPartsLoader::LoadAsync(
      object(), part, m_model_type.folder() + trimmed(fields[2]) + ".csv", 0,
      bind(this, [this](Ptr<PartsProperty> prop) { loadArrived(static_cast<bool>(prop)); }));
}

void ChrModelLoader::OnLoadComplete(bool succeeded) {
  // A scene load may have taken the body meanwhile.
  if (!succeeded || !m_body) {
    destroy(m_master);
    return m_callback(nullptr);
  }
  m_body->ResetAll();
  m_callback(m_master);
}

}  // namespace chr
