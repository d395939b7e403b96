#pragma once

#include "cards/list/filter_sort_config.h"
#include "engine/widgets/label.h"
#include "rules/tables/skill_filter.h"
#include "ui/toggles/toggle.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::card {

// What the filter and sort windows of the card list share: the sort, the skill filters, the check
// toggles and the snapshot that a close without the decision returns to. Each window edits a copy
// of its own; the decision hands the copy on.
class FilterSortWindowBase : public cmn::CmnWindowBase {
 public:
  using Config = card_filtersort::FilterSortConfig;
  using Filters = std::vector<card_filtersort::FILTER_CONFIG>;
  using SORT = card_filtersort::SORT;

  // The decision's event, with the setting that the window hands on, and the one raised once the
  // opened window has come into view.
  Event<Config>& decisionEvent() { return f().OnChangeDecisionFunc; }
  Event<>& activeOpenEvent() { return f().OnChangeActiveOpenFunc; }

  virtual void SetActiveFilter(const Filters& filters) = 0;
  void SetActiveSort(SORT sort);
  void SetActiveGroup(const std::vector<int32_t>& group_ids);
  void SetActiveFilterType(const std::vector<int32_t>& types);
  void SetActiveExFilterType(const std::vector<int32_t>& types);
  // Takes the snapshot that a close without the decision returns to, and redraws the labels.
  void updateView();
  Config GetFilterSortConfig() const;
  void SetSave(bool is_save) { f().isSave = is_save; }
  // The buddies' window: two checks and the buddy skill tables, and no entry toggles or groups.
  virtual bool isEasy() const = 0;
  // The window of the spheres, whose checks stand for other entries.
  virtual bool isSphereWindow() const { return false; }
  // Whether the window shows the extra skill filter.
  bool hasExFilter() const { return isEasy() || isSphereWindow(); }

  // What the sort select window and the skill filter picker report.
  void OnSelectSortTypeFunc(SORT sort);
  // `line` is a line of the skill filter picker that this window opened last.
  void OnDecisionButtonFunc(int32_t line);

 protected:
  // What each window class declares of its own, and the shared code reaches through it.
  struct Fields {
    std::string& inAnimationName;
    std::string& outAnimationName;
    Ref<SceneObject>& anmObject;
    Ref<Label>& sortLbl;
    std::vector<Ref<Label>>& skillFilterLbl;
    std::vector<Ref<SceneObject>>& skillFilterBtn;
    std::vector<Ref<SceneObject>>& skillFilterResetBtn;
    std::vector<Ref<Label>>& exSkillFilterLbl;
    std::vector<Ref<SceneObject>>& exSkillFilterBtn;
    std::vector<Ref<SceneObject>>& exSkillFilterResetBtn;
    std::vector<Ref<common::ToggleBase>>& filterSpecialToggles;
    std::vector<Ref<Label>>& filterSpecialLbl;
    card_filtersort::FILTER_DETAIL& filter_detail;
    Config& saveFilterSortConfig;
    std::vector<std::string>& sortList;
    SORT& selectSortType;
    std::array<int32_t, 2>& selectFilterType;
    std::array<int32_t, 1>& selectExFilterType;
    bool& isChange;
    bool& isSave;
    int32_t& openFilterIdx;
    int32_t& openExFilterIdx;
    Event<Config>& OnChangeDecisionFunc;
    Event<>& OnChangeActiveOpenFunc;
    // The table row of each line of the open picker, which leaves some rows out.
    std::vector<int32_t>& m_picker_rows;
  };
  virtual Fields fields() = 0;
  // Each window answers `fields()` with its own members, gathered the same way.
  template <class Window>
  static Fields fieldsOf(Window& window);
  Fields f() const { return const_cast<FilterSortWindowBase*>(this)->fields(); }

  std::string_view InAnimationName() const override { return f().inAnimationName; }
  std::string_view OutAnimationName() const override { return f().outAnimationName; }
  bool DoInitialize() override;
  void DoDestroy() override { f().OnChangeDecisionFunc.clear(); }
  // The back key closes the window, as any close without the decision does.
  void DoNotifyBack() override;
  void DoOpen() override;
  void DoClose() override;

  virtual Filters CreateFilterList() const = 0;
  // Names the check toggles for the kind of window.
  virtual void labelChecks() = 0;
  // The groups chosen, and the label that names them.
  virtual void showGroupLabel() {}
  virtual bool isSupport() const { return false; }
  bool isMaterialView() const;
  void setCheck(size_t index);
  bool isChecked(size_t index) const;
  void labelCheck(size_t index, int32_t text);
  // A row of the table of the skill filters, and of that of the extra filter.
  Ptr<const skill_filter::FilterCsvData> skillChoice(int32_t row) const;
  Ptr<const skill_filter::FilterCsvData> exChoice(int32_t row) const;
  // Which picker the next choice of the picker belongs to: a skill filter's or the extra filter's.
  virtual void setPickerMode(bool is_ex) = 0;
  virtual bool isExPickerOpen() const = 0;
  virtual Filters initialFilters() const = 0;

  int32_t pickerLineOf(int32_t row) const;
  int32_t pickerRowOf(int32_t line) const;

 private:
  Routine OpenWindow();
  int32_t skillRows() const;
  int32_t exRows() const;
  void showSkillLabel(int32_t index);
  void showExSkillLabel(int32_t index);
  int32_t allSkillRow() const;

  void OnClickChange();
  // Writes the window's setting to the stored settings, unless saving is off.
  void saveFilterSort() const;
  void OnCloseButton() { Close(); }
  void OnClickReset();
  void OnClickSort();
  void OnOpenSkillFilterWindow(Ref<SceneObject> button);
  void OnOpenExSkillFilterWindow(Ref<SceneObject> button);
  void OnClickSkillFilter(Ref<SceneObject> button);
  void OnClickExSkillFilter();

  COMPONENT(FilterSortWindowBase, CmnWindowBase,
            HANDLERS(OnClickChange, OnCloseButton, OnClickReset, OnClickSort,
                     OnOpenSkillFilterWindow, OnOpenExSkillFilterWindow, OnClickSkillFilter,
                     OnClickExSkillFilter));
};

// Edits the filter and sort setting of the card list that the inventory shows:
// "CardInve_FilterMenu01", for the support display "CardInve_FilterMenu09", and for spheres
// "CardInve_FilterMenu08", which adds their passive skill. It adds the entry toggles and the
// groups.
class FilterSortMenuWindow : public FilterSortWindowBase {
  friend FilterSortWindowBase;

 public:
  NAMED_ENUM(SORT_TYPE, int32_t, CARD, EX, SPHR);
  NAMED_ENUM(OPEN_SELECT_MODE, int32_t, SKILL_FILTER, EX_SKILL_FILTER);

  // The entries that have a toggle of their own.
  static constexpr int32_t kEntryToggles = 18;

  // The kind of list that the window serves, as its template says.
  SORT_TYPE sortType() const { return m_sort_type; }
  bool isEasy() const override { return false; }
  bool isSphereWindow() const override { return m_sort_type == SORT_TYPE::SPHR; }

  void SetActiveFilter(const Filters& filters) override;
  void EnableFilterBtn(const Filters& filters);

 protected:
  Filters CreateFilterList() const override;
  void labelChecks() override;
  void showGroupLabel() override;
  bool isSupport() const override;
  void setPickerMode(bool is_ex) override {
    m_open_picker_mode = is_ex ? OPEN_SELECT_MODE::EX_SKILL_FILTER : OPEN_SELECT_MODE::SKILL_FILTER;
  }
  bool isExPickerOpen() const override {
    return m_open_picker_mode == OPEN_SELECT_MODE::EX_SKILL_FILTER;
  }
  Filters initialFilters() const override;

 private:
  void switchRange(int32_t first, int32_t last);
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
  Ref<Label> groupLbl;
  Ref<Label> sortLbl;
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

 public:
  Event<Config> OnChangeDecisionFunc;
  Event<> OnChangeActiveOpenFunc;

 private:
  std::vector<int32_t> m_picker_rows;

  Fields fields() override { return fieldsOf(*this); }

  COMPONENT(FilterSortMenuWindow, FilterSortWindowBase,
            BIND(anmObject, filterSpecialToggles, filterSpecialLbl),
            BIND_OPTIONAL(m_sort_type, filterToggles, groupLbl, sortLbl, skillFilterLbl,
                          skillFilterBtn, skillFilterResetBtn, exSkillFilterLbl, exSkillFilterBtn,
                          exSkillFilterResetBtn),
            HANDLERS(OnOpenGroupFilterWindow, OnClickGroup, OnClickDravelType, OnClickAttrType,
                     OnClickSkillType));
};

// The filter and sort window of the buddies: "CardInve_FilterMenu07". Its check toggles 0 and 1
// stand for the level limit and the lock.
class EasyFilterSortMenuWindow : public FilterSortWindowBase {
  friend FilterSortWindowBase;

 public:
  NAMED_ENUM(OPEN_SELECT_MODE, int32_t, BUDDY_SKILL_FILTER, BUDDY_PASSIVE_SKILL_FILTER);

  bool isEasy() const override { return true; }
  void SetActiveFilter(const Filters& filters) override;

 protected:
  Filters CreateFilterList() const override;
  void labelChecks() override;
  void setPickerMode(bool is_ex) override {
    m_open_picker_mode =
        is_ex ? OPEN_SELECT_MODE::BUDDY_PASSIVE_SKILL_FILTER : OPEN_SELECT_MODE::BUDDY_SKILL_FILTER;
  }
  bool isExPickerOpen() const override {
    return m_open_picker_mode == OPEN_SELECT_MODE::BUDDY_PASSIVE_SKILL_FILTER;
  }
  Filters initialFilters() const override;

 private:
  std::string inAnimationName = "Cmn_Std_In01_00";
  std::string outAnimationName = "Cmn_Std_Out01_00";
  Ref<SceneObject> anmObject;
  Ref<Label> sortLbl;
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
  OPEN_SELECT_MODE m_open_picker_mode = OPEN_SELECT_MODE::BUDDY_SKILL_FILTER;

 public:
  Event<Config> OnChangeDecisionFunc;
  Event<> OnChangeActiveOpenFunc;

 private:
  std::vector<int32_t> m_picker_rows;

  Fields fields() override { return fieldsOf(*this); }

  COMPONENT(EasyFilterSortMenuWindow, FilterSortWindowBase,
            BIND(anmObject, filterSpecialToggles, filterSpecialLbl),
            BIND_OPTIONAL(sortLbl, skillFilterLbl, skillFilterBtn, skillFilterResetBtn,
                          exSkillFilterLbl, exSkillFilterBtn, exSkillFilterResetBtn));
};

template <class Window>
FilterSortWindowBase::Fields FilterSortWindowBase::fieldsOf(Window& window) {
  return {window.inAnimationName,
          window.outAnimationName,
          window.anmObject,
          window.sortLbl,
          window.skillFilterLbl,
          window.skillFilterBtn,
          window.skillFilterResetBtn,
          window.exSkillFilterLbl,
          window.exSkillFilterBtn,
          window.exSkillFilterResetBtn,
          window.filterSpecialToggles,
          window.filterSpecialLbl,
          window.filter_detail,
          window.saveFilterSortConfig,
          window.sortList,
          window.selectSortType,
          window.selectFilterType,
          window.selectExFilterType,
          window.isChange,
          window.isSave,
          window.openFilterIdx,
          window.openExFilterIdx,
          window.OnChangeDecisionFunc,
          window.OnChangeActiveOpenFunc,
          window.m_picker_rows};
}

}  // namespace ui::card
