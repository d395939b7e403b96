#pragma once

#include "cards/list/filter_sort_config.h"
#include "engine/widgets/label.h"
#include "rules/tables/skill_filter.h"
#include "ui/toggles/toggle.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::card {

// Edits the filter and sort setting of the card list that the inventory shows, on a copy of its
// own: "CardInve_FilterMenu01", for the support display "CardInve_FilterMenu09", and for spheres
// "CardInve_FilterMenu08", which adds their passive skill. The decision hands the copy on; any
// other close puts the window back to what it showed when it was filled.
class FilterSortMenuWindow : public cmn::CmnWindowBase {
 public:
  using Config = card_filtersort::FilterSortConfig;
  using Filters = std::vector<card_filtersort::FILTER_CONFIG>;
  using SORT = card_filtersort::SORT;

  NAMED_ENUM(SORT_TYPE, int32_t, CARD, EX, SPHR);
  NAMED_ENUM(OPEN_SELECT_MODE, int32_t, SKILL_FILTER, EX_SKILL_FILTER);

  // The entries that have a toggle of their own.
  static constexpr int32_t kEntryToggles = 18;

  Event<Config> OnChangeDecisionFunc;
  Event<> OnChangeActiveOpenFunc;

  // The kind of list that the window serves, as its template says.
  SORT_TYPE sortType() const { return m_sort_type; }

  void SetActiveFilter(const Filters& filters);
  void SetActiveSort(SORT sort);
  void SetActiveGroup(const std::vector<int32_t>& group_ids);
  void SetActiveFilterType(const std::vector<int32_t>& types);
  void SetActiveExFilterType(const std::vector<int32_t>& types);
  void EnableFilterBtn(const Filters& filters);
  // Takes the snapshot that a close without the decision returns to, and redraws the labels.
  void updateView();
  Config GetFilterSortConfig() const;
  void SetSave(bool is_save) { isSave = is_save; }
  bool isChanged() const { return isChange; }
  // The buddies' window: two checks and the buddy skill tables, and no entry toggles or groups.
  virtual bool isEasy() const { return false; }

  // What the sort select window and the skill filter picker report.
  void OnSelectSortTypeFunc(SORT sort);
  // `line` is a line of the skill filter picker that this window opened last.
  void OnDecisionButtonFunc(int32_t line);

 protected:
  std::string_view InAnimationName() const override { return inAnimationName; }
  std::string_view OutAnimationName() const override { return outAnimationName; }
  bool DoInitialize() override;
  void DoDestroy() override { OnChangeDecisionFunc.clear(); }
  // The back key closes a window that lies over this one first.
  void DoNotifyBack() override;
  void DoOpen() override;
  void DoClose() override;

 private:
  Routine OpenWindow();
  Filters CreateFilterList() const;
  bool isSupport() const;
  bool isMaterialView() const;
  // A row of the table of the skill filters, and of that of the extra filter.
  Ptr<const skill_filter::FilterCsvData> skillChoice(int32_t row) const;
  Ptr<const skill_filter::FilterCsvData> exChoice(int32_t row) const;
  int32_t skillRows() const;
  int32_t exRows() const;
  void switchRange(int32_t first, int32_t last);
  void showSkillLabel(int32_t index);
  void showExSkillLabel(int32_t index);
  int32_t allSkillRow() const;
  // Which picker the next choice of the picker belongs to: a skill filter's or the extra filter's.
  virtual void setPickerMode(bool is_ex) {
    m_open_picker_mode = is_ex ? OPEN_SELECT_MODE::EX_SKILL_FILTER : OPEN_SELECT_MODE::SKILL_FILTER;
  }
  virtual bool isExPickerOpen() const {
    return m_open_picker_mode == OPEN_SELECT_MODE::EX_SKILL_FILTER;
  }

  void OnClickChange();
  void OnCloseButton() { Close(); }
  void OnClickReset();
  void OnClickSort();
  void OnOpenSkillFilterWindow(Ref<SceneObject> button);
  void OnOpenExSkillFilterWindow(Ref<SceneObject> button);
  void OnClickSkillFilter(Ref<SceneObject> button);
  void OnClickExSkillFilter();
  void OnOpenGroupFilterWindow();
  void OnClickGroup();
  void OnClickDravelType();
  void OnClickAttrType();
  void OnClickSkillType();

  SORT_TYPE m_sort_type = SORT_TYPE::CARD;
  std::string inAnimationName = "Cmn_Std_In01_00";
  std::string outAnimationName = "Cmn_Std_Out01_00";
  Ref<SceneObject> anmObject;
  std::vector<Ref<common::ToggleBase>> filterToggles;
  Ref<Label> groupLbl, sortLbl;
  std::vector<Ref<Label>> skillFilterLbl;
  std::vector<Ref<SceneObject>> skillFilterBtn, skillFilterResetBtn;
  std::vector<Ref<Label>> exSkillFilterLbl;
  std::vector<Ref<SceneObject>> exSkillFilterBtn, exSkillFilterResetBtn;
  std::vector<Ref<common::ToggleBase>> filterSpecialToggles;
  std::vector<Ref<Label>> filterSpecialLbl;

  card_filtersort::FILTER_DETAIL filter_detail;
  Config saveFilterSortConfig;
  std::vector<std::string> sortList;
  SORT selectSortType = SORT::RARITY_DOWN;
  std::array<int32_t, 2> selectFilterType{};
  std::array<int32_t, 1> selectExFilterType{};
  bool isChange = false;
  bool isSave = true;
  int32_t openFilterIdx = 0;
  int32_t openExFilterIdx = 0;
  OPEN_SELECT_MODE m_open_picker_mode = OPEN_SELECT_MODE::SKILL_FILTER;
  // The table row of each line of the open picker, which leaves some rows out.
  std::vector<int32_t> m_picker_rows;
  int32_t pickerLineOf(int32_t row) const;
  int32_t pickerRowOf(int32_t line) const;

  COMPONENT(FilterSortMenuWindow, CmnWindowBase,
            BIND(anmObject, filterSpecialToggles, filterSpecialLbl),
            BIND_OPTIONAL(m_sort_type, filterToggles, groupLbl, sortLbl, skillFilterLbl,
                          skillFilterBtn, skillFilterResetBtn, exSkillFilterLbl, exSkillFilterBtn,
                          exSkillFilterResetBtn),
            HANDLERS(OnClickChange, OnCloseButton, OnClickReset, OnClickSort,
                     OnOpenSkillFilterWindow, OnOpenExSkillFilterWindow, OnClickSkillFilter,
                     OnClickExSkillFilter, OnOpenGroupFilterWindow, OnClickGroup, OnClickDravelType,
                     OnClickAttrType, OnClickSkillType));
};

// The filter and sort window of the buddies: "CardInve_FilterMenu07".
class EasyFilterSortMenuWindow : public FilterSortMenuWindow {
 public:
  NAMED_ENUM(OPEN_SELECT_MODE, int32_t, BUDDY_SKILL_FILTER, BUDDY_PASSIVE_SKILL_FILTER);

  bool isEasy() const override { return true; }

 private:
  void setPickerMode(bool is_ex) override {
    m_open_picker_mode =
        is_ex ? OPEN_SELECT_MODE::BUDDY_PASSIVE_SKILL_FILTER : OPEN_SELECT_MODE::BUDDY_SKILL_FILTER;
  }
  bool isExPickerOpen() const override {
    return m_open_picker_mode == OPEN_SELECT_MODE::BUDDY_PASSIVE_SKILL_FILTER;
  }

  OPEN_SELECT_MODE m_open_picker_mode = OPEN_SELECT_MODE::BUDDY_SKILL_FILTER;

  COMPONENT(EasyFilterSortMenuWindow, FilterSortMenuWindow);
};

}  // namespace ui::card
