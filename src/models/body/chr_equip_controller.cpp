#include "models/body/chr_equip_controller.h"

#include "assets/file_loader.h"
#include "engine/core/text.h"
#include "models/body/body_loaders.h"
#include "models/model_node_list.h"
#include "shared/masterdata/default_parts_table.h"

namespace chr {
namespace {

// Part 49 still loads with LOAD_PRIORITY_HIGH, part 50 with LOAD_PRIORITY_LOW.
constexpr int32_t kFirstLowPriorityPart = 50;
constexpr std::string_view kStandardAttribute =
    "{2:D3}/Attributes/attr_{0:D3}_{1:D2}_{2:D3}_{3:D5}";

}  // namespace

REGISTER_COMPONENT(ChrEquipController);

bool ChrEquipController::RequestEquip(int32_t item_id, std::span<int32_t> states) {
  const auto row = item_id != 0 ? AvatarPartsContainer::Instance()->getData(item_id) : nullptr;
  const Slot target = row ? Extension::GetTargetSlot(row->slot_mask) : Slot::Invalid;
  if (target == Slot::Invalid) return false;

  // A part that is already wanted is not queued again; the call still succeeds and fills the
  // states.
  if (const auto wanted = GetEquipItem(target); !wanted || wanted->id != item_id) {
    for (const Slot slot : Extension::SlotsOf(row->slot_mask)) {
      // The old part has to go from its other slots too. If it covers slots 3 and 4 and the new
      // one only 4, both are cleared before 4 is set, so no half of a part stays wanted.
      unwant(slot);
      m_equip_state.at(toInt(slot)) = row;
    }
    m_req_list.push_back({.type = Request::Type::Equip, .item_id = item_id});
  }
  GetStates(states);
  return true;
}

bool ChrEquipController::RequestRemove(Slot slot, std::span<int32_t> states) {
  if (!GetEquipItem(slot)) return false;
  unwant(slot);

  // A part on its way into another slot of the one that is on will take that off anyway.
  const Ptr<PartsProperty>& worn = m_equip_parts.at(toInt(slot));
  const auto is_wanted = [this](Slot other) { return static_cast<bool>(GetEquipItem(other)); };
  // With nothing worn the list of slots is empty and the test holds. The removal is then queued
  // all the same, behind any equip that still waits, and takes off what that one puts on.
  if (std::ranges::none_of(Extension::SlotsOf(worn ? worn->slot_mask : SlotMask{}), is_wanted)) {
    m_req_list.push_back({.type = Request::Type::Remove, .slot = slot});
    ExecRequest();
  }
  GetStates(states);
  return true;
}

bool ChrEquipController::RequestRemoveAll(std::span<int32_t> states) {
  return std::ranges::all_of(Extension::SlotsOf(SlotMask::All),
                             [&](Slot slot) { return RequestRemove(slot, states); });
}

// Out of all the slots that it covers.
void ChrEquipController::unwant(Slot slot) {
  // Held by value, because the loop clears the very entries that it was read from.
  const auto part = GetEquipItem(slot);
  for (const Slot covered : Extension::SlotsOf(part ? part->slot_mask : SlotMask{}))
    m_equip_state.at(toInt(covered)) = nullptr;
}

Ptr<const AvatarPartsCsvData> ChrEquipController::GetEquipItem(Slot slot) const {
  return Extension::IsValid(slot) ? m_equip_state.at(toInt(slot)) : nullptr;
}

bool ChrEquipController::GetStates(std::span<int32_t> states) const {
  // Entries past the last slot are left as they are, and a shorter span gets just the first slots.
  for (size_t i = 0; i < std::min(states.size(), kSlotCount); ++i)
    states[i] = m_equip_state[i] ? m_equip_state[i]->id : 0;
  return !states.empty();
}

void ChrEquipController::SetTarget(Ref<ChrModel> target) {
  // The new target is stored even when it is null; requests that run while there is none are
  // dropped by EquipParts and RemoveParts.
  if (std::exchange(m_target, target) == target || !target) return;
  if (!target->locked()) target->ResetAll();
  // What is already wanted stays queued once.
  for (const Slot slot : Extension::SlotsOf(SlotMask::All)) {
    if (const auto wanted = GetEquipItem(slot)) RequestEquip(wanted->id);
  }
  refreshNodeList();
}

std::string ChrEquipController::GetAttributeFileName(const AvatarPartsCsvData& row,
                                                     int32_t model_type) {
  const ModelType type(model_type);
  const int32_t part_number = Extension::ToPartID(Extension::GetTargetSlot(row.slot_mask));
  const std::string_view pattern = row.attr.empty() ? kStandardAttribute : row.attr;
  // With avatar 1, variant 2, part number 10 and id 123, the standard pattern gives
  // "010/Attributes/attr_001_02_010_00123" behind the model's folder. A row's own pattern gets the
  // same four arguments in the same order.
  return type.folder() + formatText(pattern, type.avatar, type.variant, part_number, row.id) +
         ".csv";
}

void ChrEquipController::ExecRequest() {
  // One load at a time, so parts go on in the order in which they were asked for.
  if (m_loading || m_req_list.empty()) return;
  const Request request = m_req_list.front();
  m_req_list.pop_front();
  if (request.type == Request::Type::Remove) return RemoveParts(request.slot);
  EquipParts(request.item_id);
}

bool ChrEquipController::EquipParts(int32_t item_id) {
  const auto row = AvatarPartsContainer::Instance()->getData(item_id);
  if (!m_target || !row) return false;
  // Set before the load starts, so that a callback from within the call would still leave it
  // cleared.
  m_loading = true;
  ChrPartsLoader::LoadAsync(
      object(), makePtr<PartsProperty>(PartsProperty{row->id, row->slot_mask}),
      GetAttributeFileName(*row, m_target->model_type()),
      item_id < kFirstLowPriorityPart ? LOAD_PRIORITY_HIGH : LOAD_PRIORITY_LOW,
      bind(this, &ChrEquipController::OnLoadComplete));
  return true;
}

void ChrEquipController::RemoveParts(Slot slot) {
  if (!Extension::IsValid(slot)) return;
  // A copy of the pointer, since the loop empties the entry that it came from and still needs the
  // mask.
  const Ptr<PartsProperty> worn = m_equip_parts.at(toInt(slot));
  if (!m_target || !worn) return;
  for (const Slot covered : Extension::SlotsOf(worn->slot_mask)) {
    m_target->Reset(covered);
    m_equip_parts.at(toInt(covered)) = nullptr;
  }
  refreshNodeList();
}

void ChrEquipController::OnLoadComplete(Ptr<PartsProperty> prop) {
  m_loading = false;
  if (!prop || !m_target) return tellIfDone();
  bool is_replaced = false;
  if (prop->elements.empty()) {
    is_replaced = replaceMissing(*prop);
  } else if (!putOn(prop)) {
    return tellIfDone();
  }
  refreshNodeList();
  // A stand-in's own arrival tells the caller, once it is on. Told now as well, a caller would
  // take the look for done while it loads, and hear of it twice: the dress-up screen would
  // lower its touch wall early, and again over whatever raised it meanwhile.
  if (!is_replaced) tellIfDone();
  ExecRequest();
}

void ChrEquipController::tellIfDone() {
  if (m_req_list.empty()) callback();
}

bool ChrEquipController::putOn(const Ptr<PartsProperty>& prop) {
  const std::vector<Slot> slots = Extension::SlotsOf(prop->slot_mask);
  // All come off first: taking one off brings back the base parts of every slot that it covered.
  for (const Slot slot : slots) RemoveParts(slot);
  // Clears the base parts that RemoveParts has just brought back, or they would show together with
  // the new part. Slots covered only by an old part keep theirs.
  for (const Slot slot : slots) m_target->Detach(slot);
  if (!m_target->Attach(prop)) return false;
  for (const Slot slot : slots) m_equip_parts.at(toInt(slot)) = prop;
  return true;
}

// For a player who does without the avatar data, the default part stands in.
bool ChrEquipController::replaceMissing(const PartsProperty& prop) {
  const int32_t stand_in = defaultPartFor(prop.slot_mask);
  // The comparison of ids ends the chain: a default part that itself comes without elements would
  // otherwise be loaded again and again. EquipParts stands last because it starts the load.
  if (stand_in != 0 && stand_in != prop.item_id &&
      !fileLoader().isDownloadForDlType(FileLoader::DL_Type::EASY_AVATAR) && EquipParts(stand_in)) {
    return true;
  }
  for (const Slot slot : Extension::SlotsOf(prop.slot_mask)) RemoveParts(slot);
  return false;
}

int32_t ChrEquipController::defaultPartFor(SlotMask mask) const {
  const ModelType body(m_target->model_type());
  // Two variants to an avatar: avatar 1 gives 1 and 2 for variants 1 and 2, avatar 2 gives 3 and
  // 4.
  const int32_t type = body.variant + (body.avatar - 1) * 2;
  if (type <= 0 || type >= toInt(DRAVEL_TYPE::sizeof_DRAVEL_TYPE)) return 0;
  const auto defaults = DefaultPartsContainer::Instance()->getData(static_cast<DRAVEL_TYPE>(type));
  if (!defaults) return 0;
  for (const Slot slot : Extension::SlotsOf(mask)) {
    // The first covered slot with a default decides for the whole mask. The slot is compared
    // before parts_ids is read, so later slots never index it.
    if (slot <= Slot::AccHip && defaults->parts_ids.at(toInt(slot)) > 0)
      return defaults->parts_ids.at(toInt(slot));
  }
  return 0;
}

void ChrEquipController::refreshNodeList() {
  if (const Ref<ModelNodeList> nodes = getComponent<ModelNodeList>()) nodes->SetNodeList();
}

}  // namespace chr
