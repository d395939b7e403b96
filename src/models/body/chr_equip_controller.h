#pragma once

#include "models/body/chr_model.h"
#include "shared/masterdata/avatar_tables.h"

namespace chr {

// Dresses the body on its object. A request changes the wanted look at once; the parts are then
// loaded and put on one after another.
class ChrEquipController : public Component {
 public:
  static constexpr int32_t LOAD_PRIORITY_HIGH = 10;
  static constexpr int32_t LOAD_PRIORITY_LOW = 20;

  using OnComplete = Action;
  // A part to put on, or a slot to clear.
  struct Request {
    enum class Type { Equip = 0, Remove = 1 };
    Type type = Type::Equip;
    int32_t item_id = 0;
    Slot slot = Slot::Invalid;
  };

  // Called whenever a part has arrived and no request waits.
  OnComplete callback;
  // Called when the body is destroyed, for whoever still waits for `callback`.
  Action abandoned;

  // Each fills `states` as `GetStates` does, when it succeeds. False for an unknown part.
  bool RequestEquip(int32_t item_id, std::span<int32_t> states = {});
  // False for a slot in which nothing is wanted; the second stops at the first such slot.
  bool RequestRemove(Slot slot, std::span<int32_t> states = {});
  bool RequestRemoveAll(std::span<int32_t> states = {});

  Ptr<const AvatarPartsCsvData> GetEquipItem(Slot slot) const;
  // A part is still to be put on; `callback` comes when none is.
  bool isBusy() const { return m_loading || !m_req_list.empty(); }
  // The wanted part's id, or 0, by slot.
  bool GetStates(std::span<int32_t> states) const;

  void SetTarget(Ref<ChrModel> target);
  static std::string GetAttributeFileName(const AvatarPartsCsvData& row, int32_t model_type);

  void onFirstFrame() override { SetTarget(getComponent<ChrModel>()); }
  void onFrame() override { ExecRequest(); }
  void onDestroyed() override { abandoned.take()(); }

 private:
  void unwant(Slot slot);
  void ExecRequest();
  // False when it starts no load.
  bool EquipParts(int32_t item_id);
  void RemoveParts(Slot slot);
  void OnLoadComplete(Ptr<PartsProperty> prop);
  // Calls `callback` when no request waits.
  void tellIfDone();
  bool putOn(const Ptr<PartsProperty>& prop);
  // True when a stand-in is on its way, which tells the caller itself once it is on.
  bool replaceMissing(const PartsProperty& prop);
  int32_t defaultPartFor(SlotMask mask) const;
  void refreshNodeList();

  Ref<ChrModel> m_target;
  // What is wanted and what is on. A part stands under every slot that it covers.
  std::array<Ptr<const AvatarPartsCsvData>, kSlotCount> m_equip_state;
  std::array<Ptr<PartsProperty>, kSlotCount> m_equip_parts;
  std::deque<Request> m_req_list;
  bool m_loading = false;
  COMPONENT(ChrEquipController, Component);
};

}  // namespace chr
