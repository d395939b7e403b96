/*
 * Builds a character's body from text descriptions. ChrModelLoader instantiates the model, reads
 * its description and starts a ChrPartsLoader for each part listed; that one reads an attribute
 * file, which can name models, textures and further attribute files. Each loader sits on its own
 * scene object, counts the files it awaits in m_num_loads, and calls back once, through
 * OnLoadComplete, which also destroys that object. Files may arrive while the text that asked for
 * them is still being read, so m_parsing holds back completion until the reading is over. A null
 * result means failure and passes from an included file up to the whole body.
 */
#include "models/body/body_loaders.h"

#include "assets/file_loader.h"
#include "engine/core/text.h"
#include "engine/render/texture.h"
#include "engine/templates/template.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"

namespace chr {
namespace {

// Avatar 12 in variant 3 gives avt_012/Model/mdl_012_03_000P.
constexpr std::string_view kModelTemplate = "avt_{0:03}/Model/mdl_{0:03}_{1:02}_000P";
constexpr std::string_view kPartsDescription = "avt_{0:03}/Model/avt_{0:03}_{1:02}.csv";

void logFailure(std::string_view where, std::string_view name) {
  Dbg::LogWarning(fmt::format("{}() > {} load failed.", where, name));
}

std::string trimmed(std::string_view field) { return std::string(trim(field)); }

using Fields = std::vector<std::string>;

// Kept across scene changes, and parented to the master when one is given.
Ref<SceneObject> makeCarrier(std::string_view name, Ref<SceneObject> master) {
  const Ref<SceneObject> carrier = SceneObject::create(name);
  carrier->surviveLoads();
  // A scene change keeps or ends whole trees, so below a master the loader goes with its master;
  // the master's own tree is left where it is.
  if (master) carrier->setParent(master, Keep::Local);
  return carrier;
}

// The path up to and with its slash `levels` from the end; empty when it has fewer slashes.
std::string cutAfterSlash(std::string_view path, int levels) {
  // From a/b/c/d.csv two levels leave a/b/ and three leave a/; a fourth finds no slash and gives
  // the empty path, which the loaders refuse.
  for (int level = 0; level < levels; ++level) {
    const size_t slash = path.rfind('/');
    if (slash == path.npos) return {};
    path = path.substr(0, slash);
  }
  return std::string(path) + '/';
}

// Ended means that the whole text was read. Stopped means that a failure has already completed the
// loader, so the caller has nothing more to do. Malformed leaves it to the caller to complete.
enum class Reading { Ended, Stopped, Malformed };

// Gives each record to `read_record`: a line without its trailing white space, cut at commas,
// and neither blank nor a comment. Only the fields that are names are trimmed, by their reader.
// The reading stops at a malformed record, and once `parsing` was cleared by a failure that a
// file reported as it arrived meanwhile.
template <class ReadRecord>
Reading readRecords(std::string_view text, const bool& parsing, ReadRecord read_record) {
  for (const std::string& line : split(text, '\n')) {
    // Trimming the end also removes the carriage return of a CRLF line, which would otherwise
    // cling to the last field.
    const Fields fields = split(trimEnd(line), ',');
    if (fields.empty() || fields[0].empty() || fields[0].starts_with('#')) continue;
    if (!read_record(fields)) return Reading::Malformed;
    // Tested after the last record too, so that a failure there is reported as Stopped and not as
    // Ended.
    if (!parsing) return Reading::Stopped;
  }
  return Reading::Ended;
}

}  // namespace

void ChrPartsLoader::LoadAsync(Ref<SceneObject> master, Ptr<PartsProperty> prop,
                               const std::string& attr_fname, int32_t priority,
                               OnComplete callback) {
  Create(master)->LoadAsync(std::move(prop), attr_fname, priority, std::move(callback));
}

Ref<ChrPartsLoader> ChrPartsLoader::Create(Ref<SceneObject> master) {
  return makeCarrier("ChrPartsLoader", master)->addComponent<ChrPartsLoader>();
}

std::string ChrPartsLoader::GetBasePath(std::string_view path) {
  // From x/y/z/part.csv this gives x/, to which the file names in the records are appended.
  constexpr int kLevels = 3;
  return cutAfterSlash(path, kLevels);
}

void ChrPartsLoader::LoadAsync(Ptr<PartsProperty> prop, const std::string& attr_fname,
                               int32_t priority, OnComplete callback) {
  // A property that is handed in is filled in place; this is how an included file adds its
  // elements to the part that includes it.
  m_target_prop = prop ? prop : makePtr<PartsProperty>();
  m_callback = std::move(callback);
  m_file_name = attr_fname;
  // No file name is a success with nothing to load, whereas a file that includes itself is a
  // failure.
  if (attr_fname.empty()) return OnLoadComplete(m_target_prop);
  if (isIncludedByItself()) return OnLoadComplete(nullptr);
  const auto on_loaded = [this, priority](const std::string&, const Ptr<Asset>& asset) {
    if (!asset.as<TextAsset>()) logFailure("ChrPartsLoader.LoadAsync", m_file_name);
    // An attribute file that is absent or malformed still completes with the property, filled as
    // far as the reading got. Null is left for a failed texture or a failed include.
    if (!LoadAttribute(asset, GetBasePath(m_file_name), priority)) OnLoadComplete(m_target_prop);
  };
  fileLoader().loadAsync(attr_fname, bind(this, on_loaded), {}, priority);
}

bool ChrPartsLoader::isIncludedByItself() const {
  // Included loaders are created as children of their includer, so the chain of parents is the
  // chain of includes. If A includes B and B includes A, the second A finds the first two levels
  // up. The same file included twice side by side is allowed.
  for (Ref<SceneObject> above = object()->parent(); above; above = above->parent()) {
    const Ref<ChrPartsLoader> includer = above->getComponent<ChrPartsLoader>();
    if (includer && includer->m_file_name == m_file_name) return true;
  }
  return false;
}

bool ChrPartsLoader::LoadAttribute(const Ptr<Asset>& source, const std::string& base_path,
                                   int32_t priority) {
  const Ptr<TextAsset> text = source.as<TextAsset>();
  if (!text || base_path.empty()) return false;
  m_base_path = base_path;
  m_priority = priority;
  // The position is kept and not a reference, because included files append to the same list while
  // this one is loading.
  m_element_index = m_target_prop->elements.size();
  m_target_prop->elements.emplace_back();
  // Files that arrive during the reading only count down; the part is complete after it.
  m_parsing = true;
  const Reading reading = readRecords(text->text(), m_parsing,
                                      [this](const Fields& fields) { return readRecord(fields); });
  // OnLoadComplete has already run; true keeps the caller from completing again with the property.
  if (reading == Reading::Stopped) return true;
  m_parsing = false;
  if (reading == Reading::Malformed) return false;
  // Zero here means that nothing was requested or that everything arrived during the reading, so
  // no later arrival would complete the part.
  if (m_num_loads == 0) OnLoadComplete(m_target_prop);
  return true;
}

bool ChrPartsLoader::readRecord(const Fields& fields) {
  // Unknown tags and records with too few fields are skipped; what makes a record malformed is a
  // number that cannot be read.
  if (fields[0] == "[MDL]" && fields.size() >= 3) return readModel(fields);
  if (fields[0] == "[TEX]" && fields.size() >= 3) return readTexture(fields);
  if (fields[0] == "[ATTR]" && fields.size() >= 2) {
    // Counted before the request, since the answer may come at once and loadArrived ignores
    // arrivals while the count is zero.
    ++m_num_loads;
    LoadAsync(
        object(), m_target_prop, m_base_path + trimmed(fields[1]) + ".csv", m_priority,
        bind(this, [this](Ptr<PartsProperty> prop) { loadArrived(static_cast<bool>(prop)); }));
  }
  return true;
}

// [MDL],file,name[,node[,shown[,x,y,z]]]
bool ChrPartsLoader::readModel(const Fields& fields) {
  constexpr size_t kFirstOffset = 5;
  element().name = trimmed(fields[2]);
  if (fields.size() > 3) element().target_node = trimmed(fields[3]);
  // Anything but "false", in either case, leaves the piece shown, an empty field included.
  if (fields.size() > 4) element().active = !equalsIgnoreCase(trim(fields[4]), "false");
  // The offset is read when all three fields are there: a record of 8 fields has it in fields 5 to
  // 7, while one of 7 fields has its incomplete offset ignored.
  for (int axis = 0; axis < 3 && fields.size() >= kFirstOffset + 3; ++axis) {
    const std::optional<float> value = Global::tryParse<float>(fields[kFirstOffset + axis]);
    if (!value) return false;
    element().offset[axis] = *value;
  }
  ++m_num_loads;
  fileLoader().loadAsync(m_base_path + trimmed(fields[1]), bind(this, &ChrPartsLoader::onModel), {},
                         m_priority);
  return true;
}

// [TEX],mesh index,file
bool ChrPartsLoader::readTexture(const Fields& fields) {
  const std::optional<int32_t> mesh_index = Global::tryParse<int32_t>(fields[1]);
  if (!mesh_index) return false;
  element().mesh_index = *mesh_index;
  ++m_num_loads;
  fileLoader().loadAsync(m_base_path + trimmed(fields[2]), bind(this, &ChrPartsLoader::onTexture),
                         {}, m_priority);
  return true;
}

void ChrPartsLoader::onModel(const std::string& name, const Ptr<Asset>& asset) {
  // Files still on their way when the loader failed or finished are turned away here.
  if (m_is_complete || m_num_loads == 0) return;
  PartsElement& piece = element();
  const Ptr<Template> model = piece.src_model = asset.as<Template>();
  piece.src_effects.clear();
  piece.target_effect_node.clear();
  for (int32_t i = 0; model && i < PARTS_CHILD_EFFECT_MAX; ++i) {
    const Ref<SceneObject> effect =
        Extension::Find(model->root(), fmt::format("chr_ef{:02}", i), true);
    // The effects are numbered without gaps from chr_ef00: with 00 and 02 present, just 00 is
    // taken. Each is stored with the name of its parent node, at the same index in the two lists.
    if (!effect) break;
    piece.src_effects.push_back(effect);
    piece.target_effect_node.push_back(effect->parent()->name());
  }
  // A part without its model still stands.
  logLastFile(name, static_cast<bool>(model));
  loadArrived(true);
}

void ChrPartsLoader::onTexture(const std::string& name, const Ptr<Asset>& asset) {
  if (m_is_complete || m_num_loads == 0) return;
  const Ptr<Texture> texture = element().src_texture = asset.as<Texture>();
  if (!texture) {
    logFailure("ChrPartsLoader.LoadAttribute", name);
    // Unlike a missing model, a missing texture fails the whole part.
    return loadArrived(false);
  }
  logLastFile(name, true);
  loadArrived(true);
}

void ChrPartsLoader::logLastFile(std::string_view name, bool succeeded) const {
  // Only the last file awaited is logged, so this has to be called before loadArrived lowers the
  // count.
  if (m_num_loads != 1) return;
  if (!succeeded) return logFailure("ChrPartsLoader.LoadAttribute", name);
  Dbg::Log(fmt::format("ChrPartsLoader.LoadAttribute() > {} load success.", name));
}

void ChrPartsLoader::loadArrived(bool succeeded) {
  if (m_is_complete || m_num_loads == 0) return;
  if (!succeeded) return OnLoadComplete(nullptr);
  // The count may touch zero several times while the text is read, as each file arrives before the
  // next is requested; m_parsing keeps that from completing the part early.
  if (--m_num_loads == 0 && !m_parsing) OnLoadComplete(m_target_prop);
}

void ChrPartsLoader::OnLoadComplete(Ptr<PartsProperty> prop) {
  // Several paths can end here, and the exchange lets the first one through alone.
  if (std::exchange(m_is_complete, true)) return;
  if (!prop) {
    // A zero count turns away files that arrive later, and clearing m_parsing stops a reading that
    // is still under way.
    m_num_loads = 0;
    m_parsing = false;
  }
  // Included loaders, being children of this object, go with it.
  destroy(object());
  m_callback(prop);
}

void ChrModelLoader::LoadAsync(Ref<SceneObject> master, int32_t model_type, OnComplete callback) {
  // Checked before the loader is made: one that loads nothing would never end.
  if (!callback) return Dbg::LogWarning("ChrModelLoader.LoadAsync() > Invalid callback.");
  const Ref<ChrModelLoader> loader = Create(master);
  loader->startRoutine(loader->load(model_type, std::move(callback)));
}

Ref<ChrModelLoader> ChrModelLoader::Create(Ref<SceneObject> master) {
  return makeCarrier("ChrModelLoader", master)->addComponent<ChrModelLoader>();
}

std::string ChrModelLoader::GetBasePath(std::string_view path) {
  // The description avt_012/Model/avt_012_03.csv gives avt_012/ below the assets path, so parts
  // are named relative to the avatar's directory.
  constexpr int kLevels = 2;
  return cutAfterSlash(path, kLevels);
}

Routine ChrModelLoader::load(int32_t model_type, OnComplete callback) {
  m_model_type = model_type;
  m_callback = std::move(callback);
  m_num_loads = 0;
  m_parsing = false;
  // The request waits for the next frame, so the callback does not run inside the call that
  // started the load.
  co_await nextFrame();
  const ModelType type(m_model_type);
  const std::string name = std::string(CHR_ASSETS_PATH) +
                           fmt::format(fmt::runtime(kModelTemplate), type.avatar, type.variant);
  fileLoader().loadAsync(name, bind(this, &ChrModelLoader::onTemplate));
}

void ChrModelLoader::onTemplate(const std::string& name, const Ptr<Asset>& resource) {
  if (!resource.as<Template>()) logFailure("ChrModelLoader.LoadAsync", name);
  if (!CreateBaseModel(resource)) OnLoadComplete(nullptr);
}

bool ChrModelLoader::CreateBaseModel(const Ptr<Asset>& resource) {
  const Ptr<Template> model = resource.as<Template>();
  if (!model) return false;
  // Kept in m_master from here on, so that a later failure can destroy it; a template without a
  // root counts as failed.
  m_master = model->root() ? model->instantiate() : nullptr;
  if (!m_master) {
    Dbg::LogWarning("ChrModelLoader.CreateBaseModel() > Instantiate() failed.");
    return false;
  }
  const ModelType type(m_model_type);
  const std::string name = std::string(CHR_ASSETS_PATH) +
                           fmt::format(fmt::runtime(kPartsDescription), type.avatar, type.variant);
  fileLoader().loadAsync(name, bind(this, &ChrModelLoader::onDescription));
  return true;
}

void ChrModelLoader::onDescription(const std::string& name, const Ptr<Asset>& source) {
  if (!source.as<TextAsset>()) logFailure("ChrModelLoader.CreateBaseModel", name);
  if (!LoadBaseParts(m_master, source, GetBasePath(name))) OnLoadComplete(nullptr);
}

bool ChrModelLoader::LoadBaseParts(Ref<SceneObject> master, const Ptr<Asset>& source,
                                   const std::string& base_path) {
  const Ptr<TextAsset> text = source.as<TextAsset>();
  if (!master || !text || base_path.empty()) return false;
  // A ChrModel that the template brings along is used as it is, and one is added when there is
  // none.
  m_body = master->getComponentInChildren<ChrModel>();
  if (!m_body) m_body = master->addComponent<ChrModel>();
  if (!m_body) return false;
  m_base_path = base_path;
  // Parts that arrive during the reading only count down; the body is finished after it.
  m_parsing = true;
  const Reading reading = readRecords(text->text(), m_parsing,
                                      [this](const Fields& fields) { return readRecord(fields); });
  if (reading == Reading::Stopped) return true;
  m_parsing = false;
  if (reading == Reading::Malformed) return false;
  if (m_num_loads == 0) finish();
  return true;
}

// [PARTS],slot,attribute file
bool ChrModelLoader::readRecord(const Fields& fields) {
  // Other tags and short records are skipped without failing the body.
  if (fields[0] != "[PARTS]" || fields.size() < 3) return true;
  // The fallback lies just past the last slot, so an unreadable number is refused in the same way
  // as one that is too large.
  const auto slot = static_cast<Slot>(Global::parseInt(fields[1], toInt(Slot::NumElements)));
  if (slot >= Slot::NumElements) return false;

  const auto part = makePtr<PartsProperty>();
  part->slot_mask = Extension::ToBitMask(slot);
  // The body receives the property while it is still empty, and the part's loader fills that same
  // object afterwards.
  m_body->SetBaseParts(slot, part);
  ++m_num_loads;
  // With this object as master, the loaders of the parts are its children and go when it is
  // destroyed.
  ChrPartsLoader::LoadAsync(
      object(), part, m_base_path + trimmed(fields[2]) + ".csv", 0,
      bind(this, [this](Ptr<PartsProperty> prop) { loadArrived(static_cast<bool>(prop)); }));
  return true;
}

void ChrModelLoader::loadArrived(bool succeeded) {
  if (m_is_complete || m_num_loads == 0) return;
  // One failed part fails the whole body; the parts still loading are then ignored.
  if (!succeeded) return OnLoadComplete(nullptr);
  if (--m_num_loads == 0 && !m_parsing) finish();
}

void ChrModelLoader::finish() {
  // A scene load may have taken the body meanwhile.
  if (!m_body) return OnLoadComplete(nullptr);
  // A locked body is handed over without being reset.
  if (!m_body->locked()) m_body->ResetAll();
  OnLoadComplete(m_master);
}

void ChrModelLoader::OnLoadComplete(Ref<SceneObject> master) {
  if (std::exchange(m_is_complete, true)) return;
  if (!master) {
    m_num_loads = 0;
    m_parsing = false;
    // A body that is not handed over is not kept.
    destroy(m_master);
  }
  m_callback(master);
  destroy(object());
}

}  // namespace chr
