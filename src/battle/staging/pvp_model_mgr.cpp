/*
 * Sets up the map and the commander models of a battle between players and stands the models by a
 * named placement set. A created player is loaded, stored under its member type, prepared by
 * BattleSetup and only then placed by standReady, which uses the set that is current at that
 * moment. Placement sets are parsed from text and kept by name, with a separate copy as the
 * current one. Loading a set, adding one or looking one up by name makes it current, so the wanted
 * set should be chosen before players are created.
 */
#include "battle/staging/pvp_model_mgr.h"

#include "assets/file_loader.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/staging/map_loader.h"
#include "battle/state/member_data.h"
#include "engine/core/text.h"
#include "models/chara_model.h"
#include "models/chr_loader.h"
#include "models/motion/animation_event_defs.h"
#include "models/motion/model_control_base.h"
#include "shared/global/global.h"

namespace battle {
namespace {

using Member = BATTLE5_MEMBER_TYPE;

constexpr int32_t kSlotsOfASide = 4;
// Side, slot, three numbers of position and three of rotation; parse sizes its values from this
// count less the first two.
constexpr size_t kLineFields = 8;
constexpr std::string_view kAimNode = "chr_Spine1";

std::optional<float> number(std::string_view text) { return Global::tryParse<float>(text); }

// The member of a line's side and slot; none for another side or a slot out of range.
std::optional<Member> memberOf(std::string_view side, std::string_view slot_text) {
  const std::optional<int32_t> slot = Global::tryParse<int32_t>(slot_text);
  if (!slot || *slot < 0 || *slot >= kSlotsOfASide) return std::nullopt;
  if (side == "Player") return static_cast<Member>(toInt(Member::USER1) + *slot);
  if (side == "Enemy") return static_cast<Member>(toInt(Member::ENEMY1) + *slot);
  return std::nullopt;
}

}  // namespace

void PvPModelMgr::PlacementData::output(Member member_type, SceneObject& transform) const {
  // A negative member value becomes a huge index here, so the one comparison covers both ends. A
  // member without a line in the set goes to the world origin, unturned.
  const size_t index = static_cast<size_t>(toInt(member_type));
  if (index >= data.size()) return;
  transform.set_position(data[index].position);
  transform.set_rotation(data[index].rotation);
}

PvPModelMgr::PlacementData PvPModelMgr::PlacementData::parse(std::string name,
                                                             std::string_view text) {
  PlacementData set{.name = std::move(name)};
  for (const std::string& line : split(text, '\n', EmptyPieces::Drop)) {
    const std::vector<std::string> fields = split(trim(line), ',', EmptyPieces::Drop);
    if (fields.size() < kLineFields) continue;
    const std::optional<Member> member = memberOf(fields[0], fields[1]);
    std::array<float, kLineFields - 2> values{};
    // The entry is written only once the member and all six numbers are good, so a faulty line
    // leaves an earlier one for that member untouched.
    bool readable = member.has_value();
    for (size_t i = 0; readable && i < values.size(); ++i) {
      const std::optional<float> value = number(fields[i + 2]);
      readable = value.has_value();
      if (value) values[i] = *value;
    }
    if (!readable) continue;
    Data& entry = set.data[static_cast<size_t>(toInt(*member))];
    entry.position = {values[0], values[1], values[2]};
    // The file gives the rotation's x, y and z with a w of one; made a unit, so that the model
    // turns without being scaled.
    entry.rotation = glm::normalize(Quat(1, values[3], values[4], values[5]));
  }
  return set;
}

void PvPModelMgr::release() {
  m_placement_list.clear();
  m_current_placement.reset();
  // The own handles are dropped before the loaders release what they hold. MapLoader's Release
  // covers every map it lists, not only the one created here, and ends that loader too.
  m_player_model = {};
  m_map_model = nullptr;
  if (const auto chr = chr::ChrLoader::getInstance()) chr->Release();
  if (const auto maps = MapLoader::getInstance()) maps->Release();
  delete_();
}

void PvPModelMgr::createMap(int32_t map_id, Callback<void(bool)> callback) {
  if (m_map_model && m_map_model->map_id() == map_id) return callback(true);
  const Ref<MapLoader> maps = MapLoader::Instance();
  // The former map is given up before the new load begins, so getMapModel is null meanwhile and
  // stays null if the load fails.
  maps->ReleaseMapModel(std::exchange(m_map_model, nullptr));
  maps->LoadMapModelAsync(map_id, bind(this, [this, callback](Ptr<MapModel> model) {
                            m_map_model = model;
                            callback(model != nullptr);
                          }));
}

void PvPModelMgr::createPlayer(CreatePlayerOptions options, Callback<void(bool)> callback) {
  const auto on_loaded = [this, options, callback](Ptr<CharaModel> model) {
    onPlayerLoaded(options, model, callback);
  };
  chr::ChrLoader::Instance()->LoadPlayerModelAsync(options.dravel_type, options.costume_id,
                                                   options.parts_ids, false, bind(this, on_loaded));
}

void PvPModelMgr::onPlayerLoaded(const CreatePlayerOptions& options, const Ptr<CharaModel>& model,
                                 const Callback<void(bool)>& callback) {
  const size_t index = static_cast<size_t>(toInt(options.member_type));
  if (!model || index >= kMembers) return callback(false);
  // The new model takes the slot before the old one is released, so getPlayerModel doesn't return
  // a released model.
  if (const Ptr<CharaModel> old = std::exchange(m_player_model[index], model)) {
    chr::ChrLoader::Instance()->ReleaseChrModel(old);
  }
  if (model->control()) model->control()->setType(ModelControlBase::TYPE::PLAYER);
  // The caller hears true only after BattleSetup has called back and the model has been placed.
  model->BattleSetup(options.member_type, options.dravel_type,
                     bind(this, [this, options, model, callback] {
                       standReady(options, model);
                       callback(true);
                     }));
}

void PvPModelMgr::standReady(const CreatePlayerOptions& options, const Ptr<CharaModel>& model) {
  const Ref<SceneObject> object = model->model();
  if (!object) return;
  object->set_name(std::string(enumName(options.member_type)));
  if (model->control()) model->control()->playWaitAnimation(false, false);
  // The place may be another member's, as placement_member_type is separate from member_type.
  // Without a current set the model stays where it is, and a set chosen later doesn't move it.
  if (m_current_placement) m_current_placement->output(options.placement_member_type, *object);
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  if (const auto member = params ? params->getMemberData(options.member_type) : nullptr) {
    member->target_transform =
        animation_event::AnimationEventDefs::GetNodeTransform(object, kAimNode);
  }
}

void PvPModelMgr::loadPlacementData(std::string name, Callback<void(bool)> callback) {
  const std::string path = fmt::format(fmt::runtime(PLACEMENT_PATH), name);
  const auto on_loaded = [this, name, callback](Ptr<engine::TextAsset> text) {
    if (!text) return callback(false);
    addPlacementData(PlacementData::parse(name, text->text()));
    callback(true);
  };
  if (!fileLoader().loadAsync<engine::TextAsset>(path, bind(this, on_loaded))) callback(false);
}

bool PvPModelMgr::addPlacementData(PlacementData set) {
  if (set.name.empty()) return false;
  const auto known = std::ranges::find(m_placement_list, set.name, &PlacementData::name);
  if (known != m_placement_list.end()) {
    *known = set;
  } else {
    m_placement_list.push_back(set);
  }
  // The current set is a copy of its own, so a later change to the list entry doesn't reach it.
  m_current_placement = std::move(set);
  return true;
}

std::optional<PvPModelMgr::PlacementData> PvPModelMgr::getPlacementData(std::string_view name) {
  const auto found = std::ranges::find(m_placement_list, name, &PlacementData::name);
  if (found == m_placement_list.end()) return std::nullopt;
  // Written before the copies are made, so that both the current set and the returned one carry
  // their position in the list.
  found->idx = static_cast<int32_t>(found - m_placement_list.begin());
  m_current_placement = *found;
  return *found;
}

Ptr<CharaModel> PvPModelMgr::getPlayerModel(Member member_type) const {
  const size_t index = static_cast<size_t>(toInt(member_type));
  return index < kMembers ? m_player_model[index] : nullptr;
}

}  // namespace battle
