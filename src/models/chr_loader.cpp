/*
 * Loads characters asynchronously and keeps those it made in m_chr_models until they are released.
 * Both kinds of load fetch the bundles first, then get a template or build a body, wrap it in a
 * CharaModel, add it to the list and answer through the callback, with null for a failure. A
 * player's model is also dressed in parts, and the answer may wait for these. When the asset cache
 * is cleared, the models stay and their controls drop their animation clips.
 */
#include "models/chr_loader.h"

#include "assets/asset_host.h"
#include "assets/file_loader.h"
#include "engine/core/text.h"
#include "engine/templates/template.h"
#include "models/body/body_loaders.h"
#include "models/body/chr_equip_controller.h"
#include "models/motion/animation_event_call.h"
#include "models/motion/model_control_base.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/costume_table.h"
#include "shared/masterdata/default_parts_table.h"

namespace chr {
namespace {

constexpr size_t kPlayerKeyLength = 6;
constexpr size_t kEnemyKeyLength = 7;
// Parts up to this one come with the body, and are always waited for.
constexpr int32_t kLastBasicPart = 50;

// The start of the id that a family of models shares.
std::string_view familyOf(std::string_view id) {
  // Player ids are cut to 6 characters and enemy ids to 7, so "p10100_01" gives "p10100". A
  // shorter id comes back whole, since substr stops at the end.
  return id.substr(0, id.starts_with('p')   ? kPlayerKeyLength
                      : id.starts_with('e') ? kEnemyKeyLength
                                            : id.size());
}

}  // namespace

ChrLoader::ChrLoader() { AssetHost::clearing_cache += bind(this, &ChrLoader::ReleaseAnimClips); }

int32_t ChrLoader::GetBaseModelType(DRAVEL_TYPE dravelType) {
  switch (dravelType) {
    case DRAVEL_TYPE::MERCENARY: return 101;
    case DRAVEL_TYPE::GOLDWARDEN: return 102;
    case DRAVEL_TYPE::THIEF: return 201;
    case DRAVEL_TYPE::SINGER: return 202;
    case DRAVEL_TYPE::ALCHEMIST: return 43000;
    // Zero means no body of its own. LoadPlayerModelAsync() refuses it before looking up a
    // costume, except for the summoned knight.
    default: return 0;
  }
}

// "sphere/e1234567" becomes "01_Character_Assets/enemy/sphere/e123456/template/e1234567_pack": the
// prefix leaves the id and comes back as a folder between the kind and the family.
std::string ChrLoader::GetChrModelPath(std::string_view model_id) {
  const std::string id = replaceAll(model_id, "sphere/", "");
  std::string folder = containsText(model_id, "sphere") ? "sphere/" : "";
  if (id.starts_with('p') || id.starts_with('e')) {
    folder = fmt::format("{}/{}{}", id.starts_with('p') ? "player" : "enemy", folder, familyOf(id));
  }
  return fmt::format("01_Character_Assets/{}/template/{}_pack", folder, id);
}

std::array<std::string, 3> ChrLoader::GetChrBundles(std::string_view model_id) {
  // Animations are shared by a whole family. The other two bundles are shared only among players:
  // for "e1234567" they keep the full id, while the animation bundle uses "e123456".
  const std::string_view key = model_id.starts_with('p') ? familyOf(model_id) : model_id;
  return {fmt::format(fmt::runtime(FormatAnm), familyOf(model_id)),
          fmt::format(fmt::runtime(FormatMdl), key), fmt::format(fmt::runtime(FormatTxt), key)};
}

// The steps of a load hold the loader weakly: when it is released meanwhile, the caller still
// hears.
void ChrLoader::LoadChrModelAsync(const std::string& model_id, OnLoaded callback) {
  if (model_id.empty() || !ServiceLocator<FileLoader>::getInstance()) return callback(nullptr);
  const auto on_loaded = [self = Ref(this), callback](const std::string& name,
                                                      const Ptr<Asset>& asset) {
    self ? self->finishCharacter(name, asset, callback) : callback(nullptr);
  };
  fileLoader().DownloadBundlesAsync(GetChrBundles(model_id), 0, [=](bool succeeded) {
    // Unlike the player path, this one does not fall back on files that are already there.
    if (!succeeded) return callback(nullptr);
    fileLoader().loadAsync(GetChrModelPath(model_id), on_loaded);
  });
}

void ChrLoader::finishCharacter(const std::string& name, const Ptr<Asset>& asset,
                                const OnLoaded& callback) {
  const auto model = makePtr<battle::CharaModel>();
  // Initialize() refuses a null template, so a failed load and an asset of another type both end
  // in the warning. The callback gets its own copy of the pointer, because it may release models
  // and so change the list.
  if (model->Initialize(asset.as<Template>()))
    return callback(Ptr(m_chr_models.emplace_back(model)));
  Dbg::LogWarning(asset ? "LoadCharModelAsync() : CharaModel.Initialize() failed."
                        : "LoadCharModelAsync() : load failed ... " + name);
  callback(nullptr);
}

void ChrLoader::LoadPlayerModelAsync(DRAVEL_TYPE dravelType, int32_t costumeID,
                                     std::optional<std::vector<int32_t>> partsIDs,
                                     bool waitComplete, OnLoaded callback) {
  // A negative costume is stored as 0, but the original sign still matters below.
  PlayerRequest request{dravelType, std::max(costumeID, 0),      partsIDs, waitComplete,
                        callback,   GetBaseModelType(dravelType)};
  const bool is_summoned =
      dravelType == DRAVEL_TYPE::NULL_ && costumeID == SUMMON_KNIGHT_COSTUME_ID;
  if ((request.model_type == 0 && !is_summoned) || !ServiceLocator<FileLoader>::getInstance())
    return callback(nullptr);

  // A negative costume takes the type's default parts in place of those passed, if there are any
  // defaults. Zero keeps the passed parts. A positive one takes the costume's model, or keeps the
  // base model when the table has no such costume, and dress() then ignores the parts.
  if (const auto defaults =
          costumeID < 0 ? DefaultPartsContainer::Instance()->getData(dravelType) : nullptr) {
    request.parts.emplace(defaults->parts_ids.begin(), defaults->parts_ids.end());
  }
  if (const auto costume =
          costumeID > 0 ? CostumeContainer::Instance()->getData(costumeID) : nullptr) {
    request.model_type = costume->model_id;
  }

  const auto on_built = [self = Ref(this), request](Ref<SceneObject> body) {
    if (self) return self->finishPlayer(request, body);
    // With the loader gone nobody else takes the body, so it is destroyed here.
    destroy(body);
    request.callback(nullptr);
  };
  const std::array bundles = GetChrBundles(ModelType(request.model_type).key());
  const auto on_downloaded = [self = Ref(this), request, on_built, bundles](bool succeeded) {
    // Only a failed costume download with the loader still alive goes past this block.
    if (succeeded || request.costume_id == 0 || !self) {
      // A failed update leaves the files that were there to build from; with model downloads
      // switched off they are gone, and a body built from a part of them would lack its skeleton.
      if (!succeeded && !std::ranges::all_of(bundles, &FileLoader::isExistBundleFile))
        return request.callback(nullptr);
      return ChrModelLoader::LoadAsync(nullptr, request.model_type, on_built);
    }
    // Tries again with costume 0 and the type's base body. This cannot repeat, since costume 0 is
    // handled in the block above. For the summoned knight the second call is refused and answers
    // null, as its base type is 0.
    self->LoadPlayerModelAsync(request.type, 0, request.parts, request.waits, request.callback);
  };
  fileLoader().DownloadBundlesAsync(bundles, 0, on_downloaded);
}

void ChrLoader::finishPlayer(const PlayerRequest& request, Ref<SceneObject> body) {
  const auto model = makePtr<battle::CharaModel>();
  if (!model->Initialize(body, request.type, request.model_type)) return request.callback(nullptr);
  // Listed before the parts are loaded, so that a release of all models reaches one that is still
  // being dressed.
  m_chr_models.push_back(model);

  const bool waits = dress(*model, request);
  if (waits) {
    const Ref<ChrEquipController> equip = model->chr_equip();
    // One of these two answers a waiting caller: this one with null, the next with the model.
    // Handing over the model clears both, so that no second answer follows.
    equip->abandoned = [callback = request.callback] { callback(nullptr); };
    equip->callback = [equip, model, callback = request.callback] {
      // A released model lasts until the end of the frame, and may still get its last part.
      if (!model->model()) return;
      equip->callback = equip->abandoned = nullptr;
      callback(model);
    };
  }
  const Ref<AnimationEventCall> events = model->control()->modelAnimation()->event_call();
  events->set_dravel_type(request.type);
  events->set_costume_id(request.costume_id);
  // Without waiting, the caller gets the model now and accepted parts may still appear on it
  // later.
  if (!waits) request.callback(model);
}

// True when the caller is to wait for the parts.
bool ChrLoader::dress(battle::CharaModel& model, const PlayerRequest& request) {
  // Parts go only on costume 0; a real costume is used as it is built.
  if (request.costume_id != 0 || !request.parts || !model.chr_equip()) return false;
  bool any_accepted = false;
  // The |= does not short-circuit, so every part is requested even after one was accepted.
  for (const int32_t id : *request.parts) any_accepted |= model.chr_equip()->RequestEquip(id);
  // Parts {1, 20} are waited for in any case, {1, 70} only when the request asks for it. An
  // accepted part also proves that the list is not empty, which max needs.
  return any_accepted && (request.waits || std::ranges::max(*request.parts) <= kLastBasicPart);
}

void ChrLoader::ReleaseChrModel(const Ptr<battle::CharaModel>& model) {
  // The argument may refer to an entry of the list itself, which the erase would overwrite or
  // destroy. The copy keeps the model alive until it is released.
  const Ptr<battle::CharaModel> released = model;
  // A model that is not in the list is left alone, so releasing one twice does nothing.
  if (std::erase(m_chr_models, released) > 0) released->Release();
}

void ChrLoader::ReleaseAllChrModels() {
  // The list is emptied before the first model goes, so nothing that runs during a release finds
  // half-released entries in it.
  for (const Ptr<battle::CharaModel>& model : std::exchange(m_chr_models, {})) model->Release();
}

void ChrLoader::ReleaseAnimClips() {
  for (const Ptr<battle::CharaModel>& model : m_chr_models) {
    if (model->control()) model->control()->ClearAnimeClip();
  }
}

void ChrLoader::Release() {
  // The models go first, while the loader still has its list of them.
  ReleaseAllChrModels();
  delete_();
}

}  // namespace chr
