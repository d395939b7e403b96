/*
 * Gathers a rarity limit and six switches from the player and hands them to a listener as one
 * SelectionDesc, which can also be packed into a single number. Initialization asks for a text
 * picker asynchronously and holds the window back until that load has answered. Opening with a
 * description copies it into the toggles and an index; the player then changes those, and
 * confirming reads them back into a new description. The picker's texts depend on the view type,
 * so it has to be set before the label is drawn.
 */
#include "collection/inventory/batch_select_window.h"

#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"

namespace ui::card {

REGISTER_COMPONENT(BatchSelectWindow);

namespace {

using common::ToggleState;
using Mask = BatchSelectWindow::SelectDescMask;

constexpr int32_t kRarityTexts = 20;
constexpr std::string_view kPickerTemplate = "Cmn_WindowPicker";

bool isOn(const Ref<common::ToggleBase>& toggle) {
  return toggle->toggleState() == ToggleState::Selected;
}

void setOn(const Ref<common::ToggleBase>& toggle, bool is_on) {
  toggle->SetSelectedFlagNotEvents(is_on ? ToggleState::Selected : ToggleState::Unselected);
}

}  // namespace

// A negative number is replaced by the defaults, so -1 is read as 769 = 512 + 256 + 1. For 5121 =
// 4096 + 1024 + 1 the low byte gives type 1, RBelow, with the protected and same-card flags set.
// The values are filled in by position and must follow the field order of SelectionDesc.
BatchSelectWindow::SelectionDesc BatchSelectWindow::SelectionDesc::unpack(int32_t flags) {
  if (flags < 0) flags = kDefaultFlags;
  return {static_cast<SelectType>(flags & Mask::SelectTypeMask),
          (flags & Mask::LowestFlagMask) != 0,
          (flags & Mask::MatExceptFlagMask) != 0,
          (flags & Mask::ProtectedFlagMask) != 0,
          (flags & Mask::OtherProFlagMask) != 0,
          (flags & Mask::SameCardFlagMask) != 0,
          (flags & Mask::MatFusionFlagMask) != 0};
}

// The type goes in unmasked, so it has to lie within 0 to 255 or its bits would spill into the
// flags. RBelow with lowest-only gives 1 + 256 = 257, which unpack turns back into the same
// fields.
int32_t BatchSelectWindow::SelectionDesc::pack() const {
  return toInt(type) | (is_lowest_only ? Mask::LowestFlagMask : 0) |
         (is_except_mat ? Mask::MatExceptFlagMask : 0) |
         (is_protected_only ? Mask::ProtectedFlagMask : 0) |
         (is_other_ptotected_only ? Mask::OtherProFlagMask : 0) |
         (is_same_card_priority ? Mask::SameCardFlagMask : 0) |
         (is_fusion_mat ? Mask::MatFusionFlagMask : 0);
}

RARITY BatchSelectWindow::ConvToRarity(SelectType type, bool is_sphere) {
  if (is_sphere) {
    if (type == SelectType::RBelow) return RARITY::RARE;
    if (type == SelectType::SRBelow) return RARITY::QUORVEXRARE;
    return RARITY::NORMAL;
  }
  // A card limit lies two below its rarity value: RBelow is 1 and becomes rarity 3. Anything
  // outside 0 to 5 falls back to NORMAL.
  const int32_t value = toInt(type);
  return value >= 0 && value <= 5 ? static_cast<RARITY>(value + 2) : RARITY::NORMAL;
}

// The window opens once its picker is there, or known to be missing.
bool BatchSelectWindow::DoInitialize() {
  // The wait begins before the load is requested, so adoptPicker has a wait to end however early
  // it is called.
  InitWait();
  UIMgr::create2DAsync(kPickerTemplate, Global::ANCHOR::C, Global::LAYER::N_TOP,
                       bind(this, &BatchSelectWindow::adoptPicker), this);
  for (const auto& toggle : {lowestLvOnlyToggle, exceptEvoMatToggle, protectedOnlyToggle,
                             otherProtectedToggle, sameCardPriorityToggle, fusionMatToggle}) {
    setOn(toggle, false);
  }
  preCloseCallback += [] { ScreenEffectMgr::Instance()->createWall(); };
  postCloseCallback += [] { ScreenEffectMgr::Instance()->clearCreateWall(); };
  return true;
}

void BatchSelectWindow::adoptPicker(Ref<SceneObject> made) {
  batchTypeSelectPicker = UIMgr::componentOf<cmn::CmnTextPickerWindow>(made, kPickerTemplate);
  if (batchTypeSelectPicker) made->setActive(false);
  InitWaitEnd();
}

void BatchSelectWindow::onDestroyed() {
  // The picker was made on a global anchor rather than under this window, so it is destroyed here
  // by hand.
  if (batchTypeSelectPicker) destroy(batchTypeSelectPicker->object());
  CmnWindowBase::onDestroyed();
}

void BatchSelectWindow::Open(const SelectionDesc& desc, ViweType view_type) {
  setOn(lowestLvOnlyToggle, desc.is_lowest_only);
  setOn(exceptEvoMatToggle, desc.is_except_mat);
  setOn(protectedOnlyToggle, desc.is_protected_only);
  setOn(otherProtectedToggle, desc.is_other_ptotected_only);
  setOn(sameCardPriorityToggle, desc.is_same_card_priority);
  setOn(fusionMatToggle, desc.is_fusion_mat);
  // DoOpen draws the label from this index and the view type, so both are set before Open().
  selectedBatchTypeIndex = toInt(desc.type);
  viewType = view_type;
  Open();
}

void BatchSelectWindow::SetToggleGroup(::card_inve::InventoryStateKind kind) {
  cardMoveToggleGroup->setActive(kind == ::card_inve::InventoryStateKind::CardMoveSelect);
  cardExpMatToggleGroup->setActive(kind == ::card_inve::InventoryStateKind::ExpMaterialSelect);
}

std::vector<std::string> BatchSelectWindow::pickerTexts() const {
  std::vector<std::string> texts;
  // A view has as many rarities as its texts: the spheres' end before the cards' do.
  const int32_t sub = kRarityTexts + toInt(viewType);
  // Stopping at the first missing or empty text keeps a text's position equal to its SelectType
  // value. The Card view reads group 20 + 1 = 21, the Sphere view group 22.
  for (int32_t i = 0; i <= toInt(SelectType::QQRBelow); ++i) {
    if (!StrTable::contains(StrTable::CARD_COMMON, sub, i)) break;
    std::string text = StrTable::format(StrTable::CARD_COMMON, sub, i);
    if (text.empty()) break;
    texts.push_back(std::move(text));
  }
  return texts;
}

void BatchSelectWindow::showPicked() {
  const std::vector<std::string> texts = pickerTexts();
  // The stored index may lie past a shorter list: with three texts, index 4 shows an empty label
  // instead of reading beyond the vector.
  const bool is_known = selectedBatchTypeIndex >= 0 && selectedBatchTypeIndex < std::ssize(texts);
  pickerLabel->set_text(is_known ? texts[selectedBatchTypeIndex] : "");
}

void BatchSelectWindow::OnPickerOpen() {
  const std::vector<std::string> texts = pickerTexts();
  if (!batchTypeSelectPicker) return;
  // Once, however often the picker opens.
  batchTypeSelectPicker->OnDecisionButtonFunc.remove(this, &BatchSelectWindow::OnDecisionPicker);
  batchTypeSelectPicker->OnDecisionButtonFunc += bind(this, &BatchSelectWindow::OnDecisionPicker);
  batchTypeSelectPicker->OpenWithTextsAndIndex(texts, selectedBatchTypeIndex);
}

void BatchSelectWindow::OnDecisionPicker(int32_t index) {
  selectedBatchTypeIndex = index;
  showPicked();
}

void BatchSelectWindow::OnLeftButton() {
  // The listener gets the choice before the window closes. The fields are passed by position, as
  // in unpack.
  if (OnDecisionBatchSelectFunc) {
    OnDecisionBatchSelectFunc({static_cast<SelectType>(selectedBatchTypeIndex),
                               isOn(lowestLvOnlyToggle), isOn(exceptEvoMatToggle),
                               isOn(protectedOnlyToggle), isOn(otherProtectedToggle),
                               isOn(sameCardPriorityToggle), isOn(fusionMatToggle)});
  }
  Close();
}

}  // namespace ui::card
