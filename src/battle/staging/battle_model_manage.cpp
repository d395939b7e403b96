/*
 * Keeps one slot per battle member, indexed by the member type's number, and fills it through
 * asynchronous loads. A create call reserves the slot with its ticket, the load hands the model to
 * that slot, the battle setup runs on it, and then the member's target point is stored in its
 * battle data before the caller hears back. Because the slot can be deleted or reserved anew
 * during either wait, the ticket is checked after the load and again after the setup. The
 * remaining methods act on whichever slots hold a model and skip those still loading.
 */
#include "battle/staging/battle_model_manage.h"

#include "app/scene/simple_scene_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/staging/battle_placement_manage.h"
#include "battle/staging/static_function_battle.h"
#include "battle/state/member_data.h"
#include "models/chr_loader.h"
#include "models/model_node_list.h"
#include "models/motion/animation_event_defs.h"
#include "models/motion/attach_control.h"
#include "models/motion/model_animation.h"
#include "models/motion/model_control_base.h"
#include "shared/masterdata/default_parts_table.h"

REGISTER_COMPONENT(battle::BattleModelManage);

namespace battle {
namespace {

using Member = BATTLE5_MEMBER_TYPE;

// A missing list and an empty one both mean that no parts are given.
bool isEmpty(const std::optional<std::vector<int32_t>>& parts) { return !parts || parts->empty(); }

}  // namespace

// Null while the slot is reserved but its model has not arrived; callers use this to skip such
// slots.
Ref<ModelControlBase> BattleModelManage::ModelInfo::control() const {
  return chara_model ? chara_model->control() : nullptr;
}

Ref<ModelAnimation> BattleModelManage::ModelInfo::model_anim() const {
  const Ref<ModelControlBase> model_control = control();
  return model_control ? model_control->modelAnimation() : nullptr;
}

Ref<SceneObject> BattleModelManage::ModelInfo::GetNodeTransform(std::string_view node_name) const {
  return animation_event::AnimationEventDefs::GetNodeTransform(transform(), node_name);
}

// The costume decides first: two equal costumes above 0 match whatever the commander type and
// parts are. Without such a costume the type must match too, and the parts are compared regardless
// of order, so {3, 5} matches {5, 3}.
bool BattleModelManage::ModelInfo::isSameModel(
    DRAVEL_TYPE type, int32_t costume, const std::optional<std::vector<int32_t>>& parts) const {
  if (costume_id != costume) return false;
  if (costume > 0) return true;
  if (dravel_type != type) return false;
  if (isEmpty(parts_ids) && isEmpty(parts)) return true;
  // Exactly one empty list ends the comparison here, before either size is read, so both optionals
  // are known to hold a value from this point on. The size check keeps {3} from matching {3, 5}.
  if (isEmpty(parts_ids) != isEmpty(parts) || parts_ids->size() != parts->size()) return false;
  return std::ranges::all_of(*parts_ids,
                             [&](int32_t id) { return std::ranges::count(*parts, id) > 0; });
}

Quat BattleModelManage::ModelInfo::CalcQuaternionDirectionToPositionXZ(Vec3 pos) const {
  return StaticFunctionBattle::CalcQuaternionDirectionToPositionXZ(transform(), pos);
}

void BattleModelManage::onCreate() {
  BattleManageBase::onCreate();
  if (!DefaultPartsContainer::getInstance()) DefaultPartsContainer::Instance()->initialize();
  m_modelinfos = {};
}

// The pointer leads into the slot array, so it must not be used after the member's slot is deleted
// or reserved again. A slot whose load is still running gives null.
const BattleModelManage::ModelInfo* BattleModelManage::GetModelInfo(Member member_type) const {
  // Conversion to an unsigned size turns a negative member value into a huge one, so the single
  // upper bound below rejects both ends; slots 0 to 11 pass.
  const size_t slot = toInt(member_type);
  if (!chr::ChrLoader::getInstance() || slot >= kSlots) return nullptr;
  const std::optional<ModelInfo>& info = m_modelinfos[slot];
  return info && info->transform() ? &*info : nullptr;
}

BattleModelManage::ModelInfo* BattleModelManage::takeLoaded(Member member_type, int32_t number,
                                                            const Ptr<CharaModel>& model) {
  // A failed load leaves the slot reserved without a model, and GetModelInfo keeps giving null for
  // it until a new request fills it.
  if (!model) return nullptr;
  std::optional<ModelInfo>& slot = m_modelinfos.at(toInt(member_type));
  // Say ticket 5 is loading when ticket 6 reserves the slot: the model of 5 arrives, finds 6 and
  // is released, while the slot goes on waiting for 6.
  if (!slot || slot->number != number) {
    chr::ChrLoader::Instance()->ReleaseChrModel(model);
    return nullptr;
  }
  // A slot loaded twice under one ticket keeps only the later model.
  if (slot->chara_model && slot->chara_model != model) {
    chr::ChrLoader::Instance()->ReleaseChrModel(slot->chara_model);
  }
  slot->chara_model = model;
  return &*slot;
}

// Free the slot with DeleteModel first, as the field setter does, since reserving it overwrites
// the old record without releasing its model. Without a callback nothing is reserved or loaded.
void BattleModelManage::CreatePlayer(int32_t number, DRAVEL_TYPE dravel_type, int32_t costume_id,
                                     std::optional<std::vector<int32_t>> parts_ids,
                                     Member member_type, OnModel callback) {
  if (!callback) return;
  // The ticket is stored before the load is requested, so even a load that completes at once finds
  // its slot. A member outside the array throws here, where GetModelInfo would give null.
  m_modelinfos.at(toInt(member_type)) = ModelInfo{.number = number};
  const auto on_loaded = [this, number, dravel_type, costume_id, parts_ids, member_type,
                          callback](Ptr<CharaModel> model) {
    ModelInfo* info = takeLoaded(member_type, number, model);
    if (!info) return callback(nullptr);
    model->model()->set_name(std::string(enumName(member_type)));
    info->dravel_type = dravel_type;
    info->costume_id = costume_id;
    info->parts_ids = parts_ids;
    info->model_id.clear();
    model->control()->setType(ModelControlBase::TYPE::PLAYER);
    model->BattleSetup(member_type, dravel_type, bind(this, [this, member_type, number, callback] {
                         const std::optional<ModelInfo>& slot = m_modelinfos.at(toInt(member_type));
                         // A stale ticket only reports null and releases nothing, because the slot
                         // already owned the model by then and DeleteModel releases it when
                         // emptying the slot.
                         if (!slot || slot->number != number) return callback(nullptr);
                         aimAtCommander(*slot, member_type);
                         callback(&*slot);
                       }));
  };
  chr::ChrLoader::Instance()->LoadPlayerModelAsync(dravel_type, costume_id, parts_ids, false,
                                                   bind(this, on_loaded));
}

// Takes the same steps and needs the same freed slot as CreatePlayer, but records the model id,
// which is what the next request is compared with, and leaves the commander fields neutral.
void BattleModelManage::CreateEnemy(int32_t number, const std::string& model_id, Member member_type,
                                    OnModel callback) {
  if (!callback) return;
  m_modelinfos.at(toInt(member_type)) = ModelInfo{.number = number};
  const auto on_loaded = [this, number, model_id, member_type, callback](Ptr<CharaModel> model) {
    ModelInfo* info = takeLoaded(member_type, number, model);
    if (!info) return callback(nullptr);
    info->dravel_type = DRAVEL_TYPE::NULL_;
    info->costume_id = 0;
    info->parts_ids.reset();
    info->model_id = model_id;
    model->control()->setType(ModelControlBase::TYPE::ENEMY);
    model->BattleSetup(member_type, DRAVEL_TYPE::NULL_,
                       bind(this, [this, member_type, number, callback] {
                         const std::optional<ModelInfo>& slot = m_modelinfos.at(toInt(member_type));
                         if (!slot || slot->number != number) return callback(nullptr);
                         aimAtEnemyMembers(*slot);
                         callback(&*slot);
                       }));
  };
  chr::ChrLoader::Instance()->LoadChrModelAsync(model_id, bind(this, on_loaded));
}

void BattleModelManage::aimAtCommander(const ModelInfo& info, Member member_type) {
  const Ref<ModelAnimation> anim = info.model_anim();
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  // With no animation, parameters or member data, the member's previous target point is left as it
  // was.
  if (!anim || !params) return;
  const Ptr<MemberData> member = params->getMemberData(member_type);
  if (!member) return;
  // A summons member has no commander type, and is aimed at by its card.
  const bool is_commander =
      member->dravel && DRAVEL_TYPE(member->dravel->user_data.dravel_type) != DRAVEL_TYPE::NULL_;
  member->target_transform =
      anim->GetNodeTransform(is_commander ? PLAYER_TARGET_NODE_NAME : SUMMONS_TARGET_NODE_NAME);
}

// One enemy model carries the target points of all four enemy members.
void BattleModelManage::aimAtEnemyMembers(const ModelInfo& info) {
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  const Ref<ModelNodeList> nodes =
      info.transform() ? info.transform()->getComponentInChildren<ModelNodeList>() : nullptr;
  if (!info.model_anim() || !nodes || !params) return;
  // Members and node names run in step, though the nodes count from zero: i = 0 gives ENEMY1 the
  // node chr_target_00, and i = 3 gives the fourth enemy chr_target_03.
  for (int32_t i = 0; i < Const::ENEMY_BATTLE_MAX; ++i) {
    const Ptr<MemberData> member =
        params->getMemberData(static_cast<Member>(toInt(Member::ENEMY1) + i));
    if (member)
      member->target_transform = nodes->GetNodeTransform(fmt::format("chr_target_0{}", i));
  }
}

// Emptying the slot also cancels a load in progress, because its model will find no matching
// ticket on arrival and be released. If the loader is already gone, only the record is dropped.
void BattleModelManage::DeleteModel(Member member_type) {
  std::optional<ModelInfo>& slot = m_modelinfos.at(toInt(member_type));
  if (!slot) return;
  if (slot->chara_model) {
    if (const auto loader = chr::ChrLoader::getInstance())
      loader->ReleaseChrModel(slot->chara_model);
  }
  slot.reset();
}

bool BattleModelManage::Attach(Member member_type, std::string_view attach_name,
                               Ref<SceneObject> attach_object, bool is_active) {
  const ModelInfo* info = GetModelInfo(member_type);
  if (!info || !info->control()) return false;
  info->control()->attach_control()->AddAttach(attach_name, attach_object, is_active);
  // The node list is refreshed after the object is attached, so that the refresh sees the new
  // state. A model without an animation still counts as attached.
  if (const Ref<ModelAnimation> anim = info->model_anim()) anim->UpdateNodeList();
  return true;
}

// Reaches only the models present now; one that finishes loading later does not receive this
// setting.
void BattleModelManage::SetActiveAll(bool is_active) {
  for (const std::optional<ModelInfo>& info : m_modelinfos) {
    if (info && info->control()) info->control()->SetActive(is_active);
  }
}

void BattleModelManage::ClearAllModelStatus() {
  for (const std::optional<ModelInfo>& info : m_modelinfos) {
    if (info && info->control()) info->control()->clearStatus();
  }
}

void BattleModelManage::ClearAllCancelAction() {
  for (const std::optional<ModelInfo>& info : m_modelinfos) {
    if (info && info->control()) info->control()->CancelAction(false);
  }
}

// Members in the list hold their place, as does a commander in the SUMMON_KNIGHT_COSTUME_ID
// costume. With only USER2 listed, the other user members up to USER4 step back if they have a
// model.
void BattleModelManage::ChangePlayerStepBack(std::span<const Member> damage_member_list) {
  for (Member member = Member::USER1; member <= Member::USER4;
       member = static_cast<Member>(toInt(member) + 1)) {
    if (std::ranges::count(damage_member_list, member) > 0) continue;
    const ModelInfo* info = GetModelInfo(member);
    if (info && info->costume_id != SUMMON_KNIGHT_COSTUME_ID && info->control()) {
      info->control()->ChangeStepBack({});
    }
  }
}

// Makes no exceptions: members that were kept from stepping back get the call as well.
void BattleModelManage::ChangePlayerStepIn() {
  for (Member member = Member::USER1; member <= Member::USER4;
       member = static_cast<Member>(toInt(member) + 1)) {
    const ModelInfo* info = GetModelInfo(member);
    if (info && info->control()) info->control()->ChangeStepIn({});
  }
}

// The vector is taken as a direction, not as a point in the field, so its length has no effect:
// (0, 0, 5) becomes (0, 0, 1), which is the unturned pose. A zero vector cannot be normalised, so
// the rotation stays and the result only tells whether the member has a model.
bool BattleModelManage::SetDirection(Vec3 look_position, Member member_type) {
  const ModelInfo* info = GetModelInfo(member_type);
  if (!info || glm::length(look_position) <= 0) return info != nullptr;
  info->SetRotation(glm::quatLookAtLH(glm::normalize(look_position), Vec3(0, 1, 0)));
  return true;
}

}  // namespace battle
