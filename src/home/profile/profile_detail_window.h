/*
 * Holds the state of the honor editor and the row that fills its lists. The window owns the sorted
 * lists and the unsaved deck; a row stores no honor but looks it up by its index through the
 * window's static instance. The mode and the edited slot must agree: S belongs to the special
 * mode, and A to C to the normal one.
 */
#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "shared/masterdata/honor_table.h"
#include "ui/lists/dynamic_list.h"
#include "ui/toggles/toggle.h"
#include "ui/windows/cmn_window_base.h"

// Edits the player's own honor deck: three titles in slots A, B and C, or one special title in
// slot S. Only the mode on show is saved.
class Profile_DetailWindow : public ui::cmn::CmnWindowBase {
 public:
  struct honorData {
    // Taken when the lists are sorted, not asked again when a row is drawn.
    bool isNew = false;
    int32_t id = 0;
  };

  // Null before a window is created and after it is destroyed, so callers must check.
  static Ref<Profile_DetailWindow> instance() { return s_instance; }

  void OpenWindow();
  void GetHonorIdTypeList();
  static bool IsNewHonor(int32_t honor);
  void SetHonor();
  void ChangeType();
  void setEffectStyle();
  int32_t GetHonorNum() const { return static_cast<int32_t>(getHonorLists().size()); }
  const std::vector<honorData>& getHonorLists() const;
  void SelectedHonor(int32_t honor);
  bool isSelectHonor(int32_t honorId) const;
  // The working copy, indexed by slot number, with 0 for an empty slot. It can differ from the
  // worn deck until it is saved.
  const std::vector<int32_t>& deck() const { return deckHonorids; }

  void onCreate() override;

 private:
  void onTabChange(Ref<ui::common::ToggleBase> toggle, int32_t index);
  void onChangeTypeButton();
  void onResetButton();
  void onSendButton();
  void OnHonorDeckSet();
  void onCloseButton();
  void DoDestroy() override;
  Ref<ui::common::DynamicList> rowList() const { return type ? honorList : specialHonorList; }
  // The first honor of a slot's list, or nothing.
  int32_t firstOf(HONOR_SLOT_TYPE slot) const;
  void showSlot(HONOR_SLOT_TYPE slot);
  void refill(const Ref<ui::common::DynamicList>& list);

  Ref<ui::common::DynamicList> honorList;
  Ref<ui::common::DynamicList> specialHonorList;
  Ref<Sprite> typeChangeSprite;
  Ref<ui::common::ToggleGroup> toggleGroup;
  Ref<SceneObject> nomal;
  Ref<SceneObject> special;
  // Indexed by slot number like the deck, so the scene must bind four.
  std::vector<Ref<Label>> labels;
  bool type = true;
  HONOR_SLOT_TYPE currentType = HONOR_SLOT_TYPE::A;
  // The number of owned honors at the last sorting. It starts at 0, so the first opening with any
  // honor sorts them.
  int32_t num = 0;
  std::array<std::vector<honorData>, 4> honorLists;
  std::vector<int32_t> deckHonorids = std::vector<int32_t>(4, 0);
  static inline Ref<Profile_DetailWindow> s_instance;
  COMPONENT(Profile_DetailWindow, CmnWindowBase,
            BIND(honorList, specialHonorList, typeChangeSprite, toggleGroup, nomal, special,
                 labels),
            HANDLERS(onChangeTypeButton, onResetButton, onSendButton, onCloseButton));
};

namespace profile {

// One honor to pick for the edited slot.
class Profile_HonorLineupListItem : public ui::common::DynamicListItem {
 public:
  bool IsValid() const;
  bool updateItem() override;
  void notifyClick(bool is_click) override;
  void onFrame() override;

 private:
  // onFrame switches between these two by name, so a row whose sprite has another name is left as
  // it is.
  static constexpr std::string_view baseSprite00 = "SortGroupSortBtn00";
  static constexpr std::string_view baseSprite01 = "SortGroupSortBtn01";

  Ref<Label> btnLabel;
  Ref<Sprite> btnBase;
  Ref<Sprite> newSprite;
  Color onColor = kWhite;
  Color offColor = kWhite;
  COMPONENT(Profile_HonorLineupListItem, DynamicListItem,
            BIND(btnLabel, btnBase, newSprite, onColor, offColor));
};

}  // namespace profile
