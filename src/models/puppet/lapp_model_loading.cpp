/*
 * Loads a puppet and takes it down again. Initialize() clears the previous puppet through reset()
 * and Release(), then fetches the setting, which applySetting() parses and loadModelParam() turns
 * into separate asynchronous loads. Each load marks its own part in m_complete_params, and motions
 * are held back until the parts are complete. m_init_end_callback tells whether the setting was
 * read, which can be before the model, textures or voices have arrived.
 */
#include "assets/file_manager.h"
#include "engine/core/text.h"
#include "engine/media/audio_player.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "models/model_host.h"
#include "models/puppet/lapp_model.h"
#include "models/puppet/model_setting.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/navi_tables.h"
#include "shared/sound/sound.h"
#include "ui/messages/message_window_base.h"

REGISTER_COMPONENT(LAppModel);

namespace {

// Gives the puppet of its object a turn with each camera.
class PuppetCanvas : public Drawable {
 public:
  void draw(DrawList& list) override {
    if (const Ref<LAppModel> model = getComponent<LAppModel>()) model->onRender(list);
  }
};

// A damaged file counts as one that cannot be read.
template <class Read>
bool tryToRead(const Read& read) {
  // Only Error is caught here. Other exceptions pass on to the caller.
  try {
    read();
    return true;
  } catch (const Error& error) {
    logError("A puppet cannot be loaded: {}", error.what());
    return false;
  }
}

// Size is applied before position. Each key that is present takes effect in the order written
// below, so "right" is applied after "left" when a layout has both.
void applyLayout(const ModelSetting::Numbers& layout, PuppetMatrix& matrix) {
  if (layout.contains("width")) matrix.setWidth(layout.at("width"));
  if (layout.contains("height")) matrix.setHeight(layout.at("height"));
  using Side = std::pair<const char*, float>;
  // The share is the point across the width that is put at the given number: 0 for the left edge,
  // 0.5 for the middle, 1 for the right edge. A center_x of 0.2 becomes alignX(0.5, 0.2).
  for (const auto& [key, share] : {Side("x", 0), {"center_x", 0.5f}, {"left", 0}, {"right", 1}}) {
    if (layout.contains(key)) matrix.alignX(share, layout.at(key));
  }
  for (const auto& [key, share] : {Side("y", 0), {"center_y", 0.5f}, {"top", 0}, {"bottom", 1}}) {
    if (layout.contains(key)) matrix.alignY(share, layout.at(key));
  }
}

// A setting names its textures as drawn, with ".png"; the loader knows them without it.
std::string textureAssetName(std::string_view path) {
  constexpr std::string_view kPictureEnding = "png";
  constexpr size_t kEndingWithDot = kPictureEnding.size() + 1;
  // Four characters go, so "face/body.png" becomes "face/body". The length is tested first because
  // remove_suffix must not take more than there is; a bare "png" stays whole.
  if (path.size() >= kEndingWithDot && path.ends_with(kPictureEnding))
    path.remove_suffix(kEndingWithDot);
  return std::string(path);
}

// Lip sync is on unless the setting turns it off. A JSON true or false arrives here as the text
// "true" or "false", while a number such as 1 arrives as "1" and is refused.
bool readLipSync(std::string_view text) {
  if (text.empty() || equalsIgnoreCase(text, "true")) return true;
  if (!equalsIgnoreCase(text, "false")) fail("lip_sync is \"{}\"", text);
  return false;
}

}  // namespace

// Asking again for the navigator already shown returns at once: nothing is reloaded and the new
// callback is not called.
void LAppModel::Initialize(int32_t navi_id, InitEndCallback on_init_end_callback) {
  if (m_navi_id == navi_id && initialized) return;
  reset(navi_id, std::move(on_init_end_callback));
  if (m_message_window) m_message_window->immediateClose();
  m_msg_disp_end_time = kNotNoted;
  m_as_voice = object()->getOrAddComponent<AudioSource>();
  m_view.emplace(this);
  // The text ends up in modelJson, so load() gets an empty path and reads it from there. The final
  // true allows one more try.
  setModelJsonText(navi_id, bind(this, [this](Ptr<TextAsset>) { load({}); }), true);
  if (m_input_obj) connectInput();
  if (LAppDefine::DEBUG_DRAW_HIT_AREA) makeHitAreaMaterial();
}

// Alpha blended with vertex colours, drawn over the puppet without writing depth.
void LAppModel::makeHitAreaMaterial() {
  m_mt_hit_area = makePtr<Material>(Shader::kTransparent);
  m_mt_hit_area->set_renderQueue(RenderQueue::kOverlay);
}

// Only clears and stores the callback. The setting has to be loaded by a later load() with a path,
// which then calls it.
void LAppModel::Initialize(InitEndCallback on_init_end_callback) {
  reset(kNoNavigator, std::move(on_init_end_callback));
}

// Release() drops the stored callback, so the new one may only be stored after it. Without a mesh,
// m_bounds keeps its earlier value.
void LAppModel::reset(int32_t navi_id, InitEndCallback on_init_end_callback) {
  m_complete_params = {};
  Release();
  m_init_end_callback = std::move(on_init_end_callback);
  m_navi_id = navi_id;
  const Ref<MeshFilter> filter = getComponent<MeshFilter>();
  if (filter && filter->mesh) m_bounds = filter->mesh->bounds();
}

// The handlers use m_view, which must exist before a touch arrives. They pass a touch count of 1,
// so each touch is handled as a single finger.
void LAppModel::connectInput() {
  m_input_obj->Clear();
  m_input_obj->OnPressTouch.set(bind(this, [this](Vec3 at) { m_view->touchDown(at, 1); }));
  m_input_obj->OnReleaseTouch.set(bind(this, [this](Vec3 at) { m_view->touchUp(at); }));
  m_input_obj->OnMoveTouch.set(bind(this, [this](Vec3 at) { m_view->drag(at, 1); }));
}

void LAppModel::initModel() { BaseModelEngine::initModel(); }

// Finds the navigator's folder and loads its setting. An unknown id ends here with
// callback(false), and on_create is not called.
void LAppModel::setModelJsonText(int32_t navi_id, OnCreate on_create, bool retry) {
  const Ptr<const NaviCsvData> row = NaviDataContainer::Instance()->getNaviCsvData(navi_id);
  if (!row) {
    Dbg::LogError(formatText("Not Exists NaviID : {0}", navi_id));
    return m_init_end_callback(false);
  }
  const auto on_loaded = [this, navi_id, on_create, retry](Ptr<TextAsset> text) {
    // The first failure starts the same load again with retry off. A second failure falls through
    // to defaultJson and navigator 0, and on_create still runs, so the default puppet can appear.
    if (!text && retry) return setModelJsonText(navi_id, on_create, false);
    m_is_success = bool(text);
    modelJson = text ? text : defaultJson;
    if (!text) m_navi_id = 0;
    on_create(text);
  };
  FileManager::loadTextAssetAsync(
      formatText(NAVI_FILE_PATH_FORMAT, row->folder_name, row->folder_name),
      untilRelease(on_loaded));
}

void LAppModel::load(std::string_view model_setting_path) {
  initialized = false;
  updating = true;
  // A setting already in modelJson wins over the path; the path is used only while modelJson is
  // null.
  if (model_setting_path.empty() || modelJson) {
    const bool is_read = applySetting(modelJson);
    if (is_read) updateModel();
    // With the default setting is_read can be true while m_is_success is false, so the caller
    // hears of a failure although a puppet is shown.
    return m_init_end_callback(is_read && m_is_success);
  }
  FileManager::loadTextAssetAsync(model_setting_path, untilRelease([this](Ptr<TextAsset> text) {
                                    m_is_success = applySetting(text);
                                    m_init_end_callback(m_is_success);
                                    // The callback may have released it.
                                    if (!initialized) return;
                                    object()->setActive(true);
                                    updateModel();
                                  }));
}

// Returns false for a missing text or one that does not parse, and then leaves initialized as it
// was. The pieces are requested only after parsing has succeeded, since they are all named in
// m_model_setting.
bool LAppModel::applySetting(const Ptr<TextAsset>& text) {
  if (!text || !tryToRead([&] { m_model_setting = makePtr<ModelSettingJson>(*text); }))
    return false;
  // Get-or-add keeps a single canvas on the object however often a setting is applied.
  object()->getOrAddComponent<PuppetCanvas>();
  loadModelParam();
  initialized = true;
  updating = false;
  return true;
}

void LAppModel::loadModelParam() {
  const ModelSetting& setting = *m_model_setting;
  loadModelData(setting.getModelFile(), setting.getTextureFiles());
  loadExpressions(setting.getExpressionNames(), setting.getExpressionFiles());
  loadPhysics(m_model_setting->getPhysicsFile());
  loadPose(m_model_setting->getPoseFile());
  bindVoices();
}

void LAppModel::loadPhysics(const std::string& file_name) {
  loadOptionalPiece(file_name, physics, &CompletePuppetParam::setPhysicsComplete);
}

void LAppModel::loadPose(const std::string& file_name) {
  loadOptionalPiece(file_name, pose, &CompletePuppetParam::setPoseComplete);
}

// Without its file, `read` never runs and the puppet stays incomplete.
void LAppModel::loadPiece(const std::string& path, std::function<void(std::string_view)> read) {
  FileManager::loadTextAssetAsync(path, untilRelease([read = std::move(read)](Ptr<TextAsset> file) {
                                    if (file) tryToRead([&] { read(file->text()); });
                                  }));
}

// A setting without a model counts as complete with no puppetModel, so code that uses puppetModel
// must allow for null.
void LAppModel::loadModelData(const std::string& model_file_path,
                              const std::vector<std::string>& tex_file_paths) {
  if (model_file_path.empty()) {
    m_complete_params.setModelParamComplete();
    m_complete_params.setTextureComplete();
    return;
  }
  loadPiece(model_file_path, [this, model_file_path, tex_file_paths](std::string_view text) {
    puppetModel = makePtr<PuppetModel>(text, model_file_path);
    loadTextures(tex_file_paths);
    setUpModel();
    // Marked last on purpose: if the model text or a value used in setUpModel() throws,
    // loadPiece() catches it and the puppet stays incomplete.
    m_complete_params.setModelParamComplete();
  });
}

// Counts arrivals rather than successes. With three paths and one that cannot load, a null texture
// is still added, m_image_assets reaches 3 and the textures count as complete.
void LAppModel::loadTextures(const std::vector<std::string>& paths) {
  m_image_assets.clear();
  m_complete_params.setTextureComplete(paths.empty());
  for (size_t index = 0; index < paths.size(); ++index) {
    const auto on_loaded = [this, index, path = paths[index],
                            count = paths.size()](Ptr<Texture> texture) {
      puppetModel->setTexture(index, texture);
      m_image_assets.push_back({AssetBundleDef::RESOURCE_TYPE::Texture, path, std::move(texture)});
      m_complete_params.setTextureComplete(m_image_assets.size() == count);
    };
    const std::string name = textureAssetName(paths[index]);
    // A load that cannot start reports through the same handler, or the count would never be
    // reached.
    if (!fileLoader().loadAsync<Texture>(name, untilRelease(on_loaded))) on_loaded(nullptr);
  }
}

void LAppModel::setUpModel() {
  const ModelSetting& setting = *m_model_setting;
  modelMatrix = PuppetMatrix(puppetModel->canvasSize());
  if (ModelSetting::Numbers layout; setting.getLayout(layout)) applyLayout(layout, modelMatrix);
  for (int32_t n = 0; n < setting.getInitParamNum(); ++n) {
    puppetModel->setParameter(setting.getInitParamID(n), setting.getInitParamValue(n));
  }
  // Each frame starts from the saved values, and a model has none of its own yet.
  puppetModel->saveParameters();
  for (int32_t n = 0; n < setting.getInitPartsVisibleNum(); ++n) {
    puppetModel->setPartOpacity(setting.getInitPartsVisibleID(n),
                                setting.getInitPartsVisibleValue(n));
  }
  lipSync = readLipSync(setting.getLipSyncSetting());

  m_camera_settings.reset();
  if (ModelSetting::Numbers given; setting.getCameraSettings(given)) {
    // A key missing from the camera block reads as 0, because operator[] adds it. Without the
    // block the setting stays empty, not left over from the previous puppet.
    m_camera_settings = {{given["position_x"], given["position_y"], given["position_z"]},
                         given["size"]};
  }
  eyeBlink = {};
}

void LAppModel::loadExpressions(const std::vector<std::string>& names,
                                const std::vector<std::string>& file_names) {
  // Shared by the handlers and counted down as files are read: 3 files give 2, 1, 0. The size of
  // the map would not do, as two expressions with the same name fill one entry. A file that fails
  // leaves the count above 0.
  const auto pending = makePtr<size_t>(file_names.size());
  expressions.clear();
  m_complete_params.setExpressionComplete(file_names.empty());
  for (size_t i = 0; i < file_names.size(); ++i) {
    const std::string& path = file_names[i];
    loadPiece(path, [this, name = names.at(i), path, pending](std::string_view text) {
      expressions[name] = makePtr<PuppetExpression>(text, path);
      m_complete_params.setExpressionComplete(--*pending == 0);
    });
  }
}

// A piece without a path is complete at once. The handler keeps a reference to `piece`, so it must
// be a member of the puppet and not a local.
template <class Piece>
void LAppModel::loadOptionalPiece(const std::string& path, std::optional<Piece>& piece,
                                  void (CompletePuppetParam::*set_complete)(bool)) {
  piece.reset();
  (m_complete_params.*set_complete)(path.empty());
  if (path.empty()) return;
  loadPiece(path, [this, path, &piece, set_complete](std::string_view text) {
    piece.emplace(text, path);
    (m_complete_params.*set_complete)(true);
  });
}

// Without a navigator or a host that binds voices, the voice part is complete at once. Otherwise
// the archive's name is kept so that Release() can unbind it.
void LAppModel::bindVoices() {
  const bool has_no_voice = m_navi_id < 0 || !ModelHost::bind_voices;
  m_complete_params.setVoiceComplete(has_no_voice);
  if (has_no_voice) return;
  m_voice_archive = formatText(VOICE_FILE_NAME_FORMAT, m_navi_id);
  ModelHost::bind_voices(m_voice_archive,
                         untilRelease([this] { m_complete_params.setVoiceComplete(); }));
}

void LAppModel::Release() {
  m_requests.emplace();
  puppetModel = nullptr;
  m_join_motion_enumerator.stop();
  m_join_motion_enumerator = {};
  stopAllRoutines();
  // A routine stopped halfway cannot clear this itself, and while it is set joinMotion() returns
  // at once.
  m_is_play_motion = false;
  mainMotionManager.stopAll();
  expressionManager.stopAll();
  lipSyncValue = 0;
  Sound::release(std::exchange(m_sound2d, nullptr));
  // The exchange empties the name, so a second Release() does not unbind the archive again.
  if (!m_voice_archive.empty()) ModelHost::unbind_voices(std::exchange(m_voice_archive, {}));
  // Their store unloads the textures at the end of this frame, unless another picture still
  // draws with one.
  m_image_assets.clear();
  stopScript();
  m_init_end_callback = nullptr;
  initialized = false;
}
