/*
 * Runs the filter and sort windows, a full one and an easy one for buddies, over a shared base.
 * The toggles and the selected sort, groups and skill rows form the working state, from which
 * GetFilterSortConfig builds a configuration. updateView stores that as a snapshot; the change
 * button hands the current one to the listener, while a close without it puts the snapshot back.
 * The sort and skill pickers belong to the inventory scene and answer with a sort or a line
 * number.
 */
#include "collection/inventory/filter_sort_menu_window.h"

#include "cards/list/card_inventory_settings.h"
#include "collection/inventory/card_group_filter_window.h"
#include "collection/inventory/card_inventory.h"
#include "engine/input/box_collider.h"
#include "rules/tables/skill_filter.h"
#include "shared/masterdata/card_group_tables.h"
#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"

namespace ui::card {

REGISTER_COMPONENT(FilterSortMenuWindow);
REGISTER_COMPONENT(EasyFilterSortMenuWindow);

namespace {

using card_filtersort::FILTER_CONFIG;
using common::ToggleState;
using View = ::card_inve::InventoryViewMode;
using enum FILTER_CONFIG;

CardInventorySettings& settings() { return *CardInventorySettings::Instance(); }

bool isSelected(const Ref<common::ToggleBase>& toggle) {
  return toggle->toggleState() == ToggleState::Selected;
}

Ref<BoxCollider> touchOf(const Ref<common::ToggleBase>& toggle) {
  return toggle->object()->getComponent<BoxCollider>();
}

// A toggle without a collider counts as out of reach, the same as one that EnableFilterBtn has
// switched off.
bool isTouchable(const Ref<common::ToggleBase>& toggle) {
  const Ref<BoxCollider> touch = touchOf(toggle);
  return touch && touch->enabled();
}

// The index of a pressed button among its row, or `none`.
int32_t indexOf(const std::vector<Ref<SceneObject>>& buttons, const Ref<SceneObject>& pressed,
                int32_t none) {
  // Callers pass the index they want to keep when the button is not in the row.
  for (int32_t i = 0; i < std::ssize(buttons); ++i) {
    if (buttons[i] == pressed) return i;
  }
  return none;
}

const SkillFilterContainer& skillFilters() { return *SkillFilterContainer::Instance(); }

std::string textOf(int32_t sub, int32_t id) {
  return StrTable::format(StrTable::CARD_INVENTORY, sub, id);
}

}  // namespace

bool FilterSortMenuWindow::isSupport() const {
  // With no callback set, the window works as the normal one.
  return CardInventorySettings::is_support_display && CardInventorySettings::is_support_display();
}

bool FilterSortWindowBase::isMaterialView() const {
  return settings().currentViewMode == View::Material;
}

// The same row number means different entries in the three tables, so a stored row is read with
// the table it was picked from. The result can be null, which the callers test.
Ptr<const skill_filter::FilterCsvData> FilterSortWindowBase::skillChoice(int32_t row) const {
  if (isEasy()) return skillFilters().getBuddySkillFilterCsvData(row);
  return isSupport() ? skillFilters().getExSkillFilterCsvData(row)
                     : skillFilters().getFilterCsvData(row);
}

Ptr<const skill_filter::FilterCsvData> FilterSortWindowBase::exChoice(int32_t row) const {
  return isEasy() ? skillFilters().getBuddyPassiveSkillFilterCsvData(row)
                  : skillFilters().getExSkillFilterCsvData(row);
}

// The support skill table is walked as far as the normal one reaches; the buddies' tables each as
// far as they reach.
int32_t FilterSortWindowBase::skillRows() const {
  return static_cast<int32_t>(isEasy() ? skillFilters().buddy_skill_filter_datacontainer().size()
                                       : skillFilters().datacontainer().size());
}

int32_t FilterSortWindowBase::exRows() const {
  return static_cast<int32_t>(isEasy()
                                  ? skillFilters().buddy_passive_skill_filter_datacontainer().size()
                                  : skillFilters().datacontainer().size());
}

// The row that stands for no restriction differs by table, so a reset has to ask for it here.
int32_t FilterSortWindowBase::allSkillRow() const {
  if (isEasy()) return SkillFilterContainer::BUDDY_SKILL_FILTER_TYPE_ALL_IDX;
  return isSupport() ? SkillFilterContainer::EX_SKILL_FILTER_TYPE_ALL_IDX
                     : SkillFilterContainer::SKILL_FILTER_TYPE_ALL_IDX;
}

bool FilterSortWindowBase::DoInitialize() {
  isBackButtonAutoClose = false;
  // Emptied first, so a second initialization doesn't double the names. A name's place equals the
  // number of its sort value, which is how the label lookups find it.
  f().sortList.clear();
  for (int32_t n = 0; n < toInt(SORT::sizeof_SORT_APPLY); ++n)
    f().sortList.push_back(textOf(110, n));
  return true;
}

// Goes through Close like the change button, but with isChange still false DoClose restores the
// snapshot.
void FilterSortWindowBase::DoNotifyBack() { Close(); }

void FilterSortWindowBase::labelCheck(size_t index, int32_t text) {
  // A label that the template lacks is skipped, so the label sets below may name more checks than
  // there are.
  if (index < f().filterSpecialLbl.size()) f().filterSpecialLbl[index]->set_text(textOf(130, text));
}

// The texts have to match the meaning that SetActiveFilter and CreateFilterList give each check by
// its index. For spheres these are CHECK_LEVEL_MAX, CHECK_ROCK and CHECK_EX, in that order.
void FilterSortMenuWindow::labelChecks() {
  if (isSupport()) {
    labelCheck(0, 3);
  } else if (m_sort_type == SORT_TYPE::SPHR) {
    labelCheck(0, 0);
    labelCheck(1, 2);
    labelCheck(2, 4);
  } else {
    for (size_t n = 0; n < filterSpecialLbl.size(); ++n) labelCheck(n, static_cast<int32_t>(n));
  }
}

void EasyFilterSortMenuWindow::labelChecks() {
  if (filterSpecialLbl.size() < 2) return;
  labelCheck(0, 0);
  labelCheck(1, 2);
}

void FilterSortWindowBase::DoOpen() {
  labelChecks();
  startRoutine(OpenWindow());
}

Routine FilterSortWindowBase::OpenWindow() {
  // Listeners hear of the opening only once the animated object is really active, parents
  // included, which may be frames after DoOpen.
  co_await until([&] { return f().anmObject->activeInHierarchy(); });
  f().OnChangeActiveOpenFunc();
}

void FilterSortMenuWindow::EnableFilterBtn(const Filters& filters) {
  // Everything is switched off first, then the listed entries on, so the result doesn't depend on
  // the previous call. Only the touch changes; a selected toggle stays selected.
  for (const auto& toggle : filterToggles) {
    if (const Ref<BoxCollider> touch = touchOf(toggle)) touch->set_enabled(false);
  }
  for (const FILTER_CONFIG entry : filters) {
    const int32_t index = toInt(entry);
    // An entry's number is its toggle's index. Entries beyond the toggle range, such as the
    // checks, have no button here.
    if (index < 0 || index >= kEntryToggles || index >= std::ssize(filterToggles)) continue;
    if (const Ref<BoxCollider> touch = touchOf(filterToggles[index])) touch->set_enabled(true);
  }
}

void FilterSortWindowBase::setCheck(size_t index) {
  if (index < f().filterSpecialToggles.size()) {
    f().filterSpecialToggles[index]->SetSelectedFlagNotEvents(ToggleState::Selected);
  }
}

bool FilterSortWindowBase::isChecked(size_t index) const {
  // A check that the template lacks counts as not set.
  return index < f().filterSpecialToggles.size() && isSelected(f().filterSpecialToggles[index]);
}

void FilterSortMenuWindow::SetActiveFilter(const Filters& filters) {
  // The list names only what is on, so both rows are cleared before it is applied. No toggle
  // events are raised, which keeps a restore from looking like a tap.
  for (const auto& toggle : filterToggles)
    toggle->SetSelectedFlagNotEvents(ToggleState::Unselected);
  for (const auto& toggle : filterSpecialToggles) {
    toggle->SetSelectedFlagNotEvents(ToggleState::Unselected);
  }
  for (const FILTER_CONFIG entry : filters) {
    switch (entry) {
      // The groups show in the group label.
      case GROUP:
      case EXCEPT_ONLY_EVO_GOD:
      case EXCEPT_ONLY_EVO_GOD_MAT:
      case EXCEPT_ONLY_LIMIT_BREAK:
      case RARITYPLUS:
      case SEX: continue;
      case CHECK_LEVEL_MAX:
      case CHECK_FAME_MAX:
      case CHECK_ROCK:
      case CHECK_EX:
        if (isSupport()) {
          if (entry == CHECK_LEVEL_MAX) setCheck(0);
        } else if (m_sort_type == SORT_TYPE::SPHR) {
          if (entry == CHECK_LEVEL_MAX) setCheck(0);
          if (entry == CHECK_ROCK) setCheck(1);
          if (entry == CHECK_EX) setCheck(2);
        } else if (entry != CHECK_EX) {
          // The checks follow CHECK_LEVEL_MAX by number: that entry sets check 0, and the next one
          // sets check 1. CreateFilterList adds the index back in the same way.
          setCheck(static_cast<size_t>(toInt(entry) - toInt(CHECK_LEVEL_MAX)));
        }
        continue;
      default:
        if (toInt(entry) >= 0 && toInt(entry) < std::ssize(filterToggles)) {
          // The number of the entry picks the toggle: entry 5 selects filterToggles[5], and
          // CreateFilterList turns index 5 back into entry 5.
          filterToggles[toInt(entry)]->SetSelectedFlagNotEvents(ToggleState::Selected);
        }
    }
  }
}

void EasyFilterSortMenuWindow::SetActiveFilter(const Filters& filters) {
  for (const auto& toggle : filterSpecialToggles) {
    toggle->SetSelectedFlagNotEvents(ToggleState::Unselected);
  }
  for (const FILTER_CONFIG entry : filters) {
    if (entry == CHECK_LEVEL_MAX) setCheck(0);
    if (entry == CHECK_ROCK) setCheck(1);
  }
}

void FilterSortWindowBase::SetActiveSort(SORT sort) {
  // A value that has no name in the enum is replaced, so an unknown number doesn't become the
  // selected sort.
  f().selectSortType = enumName(sort).empty() ? SORT::RARITY_DOWN : sort;
}

void FilterSortWindowBase::SetActiveGroup(const std::vector<int32_t>& group_ids) {
  f().filter_detail.set(group_ids);
}

void FilterSortWindowBase::SetActiveFilterType(const std::vector<int32_t>& types) {
  // Copies as many as both sides hold. A list with one entry changes slot 0 and leaves the others;
  // surplus entries are dropped.
  for (size_t i = 0; i < std::min(types.size(), f().selectFilterType.size()); ++i) {
    f().selectFilterType[i] = types[i];
  }
}

void FilterSortWindowBase::SetActiveExFilterType(const std::vector<int32_t>& types) {
  for (size_t i = 0; i < std::min(types.size(), f().selectExFilterType.size()); ++i) {
    f().selectExFilterType[i] = types[i];
  }
}

FilterSortWindowBase::Filters FilterSortMenuWindow::CreateFilterList() const {
  Filters filters;
  for (int32_t i = 0; i < std::ssize(filterToggles); ++i) {
    if (isSelected(filterToggles[i])) filters.push_back(static_cast<FILTER_CONFIG>(i));
  }
  if (isSupport()) {
    for (size_t n = 0; n < filterSpecialToggles.size(); ++n) {
      if (!isChecked(n)) continue;
      logInfo("CHECK_LEVEL_MAX");
      filters.push_back(CHECK_LEVEL_MAX);
    }
    return filters;
  }
  // Support and sphere views return before the groups are read, so chosen groups add a filter
  // entry only for the other views. The ids themselves still travel in filter_detail.
  if (m_sort_type == SORT_TYPE::SPHR) {
    if (isChecked(0)) filters.push_back(CHECK_LEVEL_MAX);
    if (isChecked(1)) filters.push_back(CHECK_ROCK);
    if (isChecked(2)) filters.push_back(CHECK_EX);
    return filters;
  }
  for (const auto& group :
       CardGroupDataContainer::Instance()->getGroupCsvDatas(filter_detail.group_id_list)) {
    // Several groups can share one filter entry, and it is added once: two groups of the same
    // entry give a single filter, while both ids stay in the detail.
    if (std::ranges::count(filters, group->filter_config) == 0) {
      filters.push_back(group->filter_config);
    }
  }
  for (size_t n = 0; n < filterSpecialToggles.size(); ++n) {
    if (isChecked(n)) {
      filters.push_back(static_cast<FILTER_CONFIG>(toInt(CHECK_LEVEL_MAX) + static_cast<int>(n)));
    }
  }
  return filters;
}

FilterSortWindowBase::Filters EasyFilterSortMenuWindow::CreateFilterList() const {
  Filters filters;
  if (isChecked(0)) filters.push_back(CHECK_LEVEL_MAX);
  if (isChecked(1)) filters.push_back(CHECK_ROCK);
  return filters;
}

FilterSortWindowBase::Config FilterSortWindowBase::GetFilterSortConfig() const {
  // The toggles are read anew at each call through the window's own CreateFilterList, so the
  // result shows the state of this moment.
  return {.filter_list = CreateFilterList(),
          .filter_detail = f().filter_detail,
          .sort_type = f().selectSortType,
          .filter_type = {f().selectFilterType.begin(), f().selectFilterType.end()},
          .ex_filter_type = {f().selectExFilterType.begin(), f().selectExFilterType.end()}};
}

void FilterSortWindowBase::showSkillLabel(int32_t index) {
  if (index < 0 || index >= std::ssize(f().skillFilterLbl)) return;
  // A row without an entry in the table leaves the old text standing.
  const auto choice = skillChoice(f().selectFilterType.at(static_cast<size_t>(index)));
  if (choice) f().skillFilterLbl[index]->set_text(choice->name);
}

void FilterSortWindowBase::showExSkillLabel(int32_t index) {
  if (index < 0 || index >= std::ssize(f().exSkillFilterLbl)) return;
  const auto choice = exChoice(f().selectExFilterType.at(static_cast<size_t>(index)));
  if (choice) f().exSkillFilterLbl[index]->set_text(choice->name);
}

void FilterSortWindowBase::updateView() {
  // The state of this moment becomes what a close without a decision returns to, so the setters
  // have to run before this call. It also clears isChange, which re-arms that restore for the next
  // close.
  f().saveFilterSortConfig = GetFilterSortConfig();
  f().isChange = false;
  showGroupLabel();
  if (f().sortLbl) {
    // Materials show a fixed text because their order can't be chosen. A sort past the names shows
    // the name of LV_DOWN. DoInitialize must have filled sortList, since at() throws on an empty
    // one.
    f().sortLbl->set_text(isMaterialView() ? textOf(110, 24)
                          : toInt(f().selectSortType) < std::ssize(f().sortList)
                              ? f().sortList.at(static_cast<size_t>(toInt(f().selectSortType)))
                              : f().sortList.at(toInt(SORT::LV_DOWN)));
  }
  for (int32_t n = 0; n < std::ssize(f().skillFilterLbl); ++n) showSkillLabel(n);
  for (int32_t n = 0; n < std::ssize(f().exSkillFilterLbl); ++n) showExSkillLabel(n);
}

void FilterSortMenuWindow::showGroupLabel() {
  if (!groupLbl) return;
  const auto& chosen = filter_detail.group_id_list;
  const auto group = chosen.size() == 1
                         ? CardGroupDataContainer::Instance()->getGroupCsvData(chosen.front())
                         : nullptr;
  // No group gives the general text, one known group its name, and anything else a count: ids {3,
  // 8} show 2, and a single id missing from the table shows 1.
  groupLbl->set_text(chosen.empty() ? textOf(100, 0)
                     : group        ? group->name
                                    : StrTable::format(StrTable::CARD_INVENTORY, 120, 0,
                                                       static_cast<int32_t>(chosen.size())));
}

void FilterSortWindowBase::OnClickChange() {
  // Set before Close, because DoClose would otherwise put the old snapshot back over the decision.
  f().isChange = true;
  const Config config = GetFilterSortConfig();
  f().OnChangeDecisionFunc(config);
  // Builds the configuration again after the listener has run, and saves it only for a window that
  // has isSave set.
  saveFilterSort();
  Close();
}

void FilterSortWindowBase::saveFilterSort() const {
  if (f().isSave) settings().saveFilterSortSaveData(GetFilterSortConfig());
}

void FilterSortWindowBase::DoClose() {
  if (f().isChange) return;
  const Config& saved = f().saveFilterSortConfig;
  // Puts the snapshot back through the same setters that filled the window. They change the
  // toggles and fields but not the snapshot, so reading it by reference is fine.
  SetActiveFilter(saved.filter_list);
  SetActiveSort(saved.sort_type);
  f().filter_detail.set(saved.filter_detail.group_id_list);
  SetActiveFilterType(saved.filter_type);
  SetActiveExFilterType(saved.ex_filter_type);
}

FilterSortWindowBase::Filters FilterSortMenuWindow::initialFilters() const {
  return isSupport() ? CardInventorySettings::getExInitFilterList()
                     : CardInventorySettings::getInitFilterList(settings().currentViewMode);
}

FilterSortWindowBase::Filters EasyFilterSortMenuWindow::initialFilters() const {
  return CardInventorySettings::getInitFilterList(View::Buddy);
}

void FilterSortWindowBase::OnClickReset() {
  // The sort stays as it is; filters, groups and both kinds of skill rows go back to their start
  // values. updateView then redraws the labels and makes this the new snapshot.
  SetActiveFilter(initialFilters());
  f().filter_detail.clear();
  f().selectFilterType.fill(allSkillRow());
  f().selectExFilterType.fill(isEasy()
                                  ? SkillFilterContainer::BUDDY_PASSIVE_SKILL_FILTER_TYPE_ALL_IDX
                                  : SkillFilterContainer::EX_SKILL_FILTER_TYPE_ALL_IDX);
  updateView();
}

void FilterSortMenuWindow::switchRange(int32_t first, int32_t last) {
  // Both ends belong to the range, so first 3 and last 7 cover five toggles. A template too short
  // for the last one leaves the whole row alone.
  if (std::ssize(filterToggles) <= last) return;
  const auto range =
      std::span(filterToggles)
          .subspan(static_cast<size_t>(first), static_cast<size_t>(last - first + 1));
  // Only what can be touched counts: a row with an entry out of reach still switches off.
  const bool all_on = std::ranges::none_of(range, [&](const auto& toggle) {
    return isTouchable(toggle) && toggle->toggleState() == ToggleState::Unselected;
  });
  for (const auto& toggle : range) {
    if (!isTouchable(toggle)) continue;
    // With three toggles in reach and two of them on, the first tap selects all three and the next
    // one clears them. Toggles out of reach keep their state.
    toggle->SetSelectedFlagNotEvents(all_on ? ToggleState::Unselected : ToggleState::Selected);
  }
}

void FilterSortMenuWindow::OnClickDravelType() {
  // The row handlers rely on the entries of a row being numbered without gaps from the first name
  // to the last; an entry put between them joins the switch.
  switchRange(toInt(DRAVEL_MERCENARY), toInt(DRAVEL_OTHER));
}
void FilterSortMenuWindow::OnClickAttrType() {
  // The attribute row ends at a different entry in the support view.
  switchRange(toInt(ATTR_FIRE), toInt(isSupport() ? ATTR_NEUTRAL : ATTR_DARK));
}
void FilterSortMenuWindow::OnClickSkillType() {
  switchRange(toInt(SKILL_ATTACK), toInt(SKILL_JAMMING));
}

void FilterSortWindowBase::OnClickSort() {
  if (isMaterialView()) return;
  if (const auto scene = ::card_inve::CardInventory::getInstance()) {
    scene->OpenSortSelectWindow(f().selectSortType);
  }
}

void FilterSortWindowBase::OnSelectSortTypeFunc(SORT sort) {
  // Changes only the working state and its label. The list hears of the sort when the change
  // button is tapped, and a close without it returns to the old one.
  f().selectSortType = sort;
  if (f().sortLbl && toInt(sort) >= 0 && toInt(sort) < std::ssize(f().sortList)) {
    f().sortLbl->set_text(f().sortList.at(static_cast<size_t>(toInt(sort))));
  }
}

void FilterSortWindowBase::OnOpenSkillFilterWindow(Ref<SceneObject> button) {
  if (isMaterialView()) return;
  // Remembers which slot the picker's answer is meant for. An unknown button keeps the previous
  // slot.
  f().openFilterIdx = indexOf(f().skillFilterBtn, button, f().openFilterIdx);
  const bool is_sphere = settings().currentViewMode == View::Sphere && !isSupport();
  std::vector<std::string> names;
  f().m_picker_rows.clear();
  for (int32_t row = 0; row < skillRows(); ++row) {
    const auto choice = skillChoice(row);
    // A sphere has no summoned knights to look for.
    if (!choice || (is_sphere && choice->name == "召喚騎士")) continue;
    names.push_back(choice->name);
    f().m_picker_rows.push_back(row);
  }
  // Both pickers share m_picker_rows and one answer method; this flag tells that method which
  // slots and which table the line belongs to.
  setPickerMode(false);
  if (const auto scene = ::card_inve::CardInventory::getInstance()) {
    // Clamped to the two slots, so an index that no button has set yet still reads a valid one.
    const int32_t chosen =
        f().selectFilterType.at(static_cast<size_t>(std::clamp(f().openFilterIdx, 0, 1)));
    scene->OpenFilterSelectWindow(names, pickerLineOf(chosen));
  }
}

int32_t FilterSortWindowBase::pickerLineOf(int32_t row) const {
  const auto found = std::ranges::find(f().m_picker_rows, row);
  // A chosen row that the picker doesn't list, such as one skipped for spheres, marks the first
  // line.
  return found == f().m_picker_rows.end() ? 0
                                          : static_cast<int32_t>(found - f().m_picker_rows.begin());
}

int32_t FilterSortWindowBase::pickerRowOf(int32_t line) const {
  return line >= 0 && line < std::ssize(f().m_picker_rows)
             ? f().m_picker_rows[static_cast<size_t>(line)]
             : -1;
}

void FilterSortWindowBase::OnOpenExSkillFilterWindow(Ref<SceneObject> button) {
  if (isMaterialView()) return;
  f().openExFilterIdx = indexOf(f().exSkillFilterBtn, button, f().openExFilterIdx);
  std::vector<std::string> names;
  // The rows of the other picker go first; lines left from it would shift the answer.
  f().m_picker_rows.clear();
  for (int32_t row = 0; row < exRows(); ++row) {
    if (const auto choice = exChoice(row)) {
      names.push_back(choice->name);
      f().m_picker_rows.push_back(row);
    }
  }
  setPickerMode(true);
  if (const auto scene = ::card_inve::CardInventory::getInstance()) {
    scene->OpenFilterSelectWindow(names, pickerLineOf(f().selectExFilterType.front()));
  }
}

// The picker answers with its line; the filter keeps the table row of that line.
void FilterSortWindowBase::OnDecisionButtonFunc(int32_t line) {
  // Translated before anything is stored. A line outside the list becomes -1, and the slot changes
  // only if the table has an entry for the row and the remembered slot exists; otherwise the
  // earlier choice stays.
  const int32_t idx = pickerRowOf(line);
  if (isExPickerOpen()) {
    if (!exChoice(idx) || f().openExFilterIdx < 0 ||
        f().openExFilterIdx >= std::ssize(f().selectExFilterType)) {
      return;
    }
    f().selectExFilterType.at(static_cast<size_t>(f().openExFilterIdx)) = idx;
    return showExSkillLabel(f().openExFilterIdx);
  }
  const auto choice = skillChoice(idx);
  if (!choice || f().openFilterIdx < 0 || f().openFilterIdx >= std::ssize(f().selectFilterType))
    return;
  f().selectFilterType.at(static_cast<size_t>(f().openFilterIdx)) = idx;
  showSkillLabel(f().openFilterIdx);
}

void FilterSortWindowBase::OnClickSkillFilter(Ref<SceneObject> button) {
  // A button outside the row resets the first slot.
  const int32_t n = std::clamp(indexOf(f().skillFilterResetBtn, button, 0), 0, 1);
  f().selectFilterType.at(static_cast<size_t>(n)) = allSkillRow();
  const auto choice = skillChoice(allSkillRow());
  // Sets the text itself instead of using showSkillLabel, so a missing entry empties the label
  // rather than leaving the old name.
  if (n < std::ssize(f().skillFilterLbl))
    f().skillFilterLbl[n]->set_text(choice ? choice->name : "");
}

void FilterSortWindowBase::OnClickExSkillFilter() {
  // No button is passed in, so the slot is the one remembered from the last press that opened the
  // picker.
  if (!exChoice(0) || f().openExFilterIdx < 0 ||
      f().openExFilterIdx >= std::ssize(f().selectExFilterType)) {
    return;
  }
  f().selectExFilterType.at(static_cast<size_t>(f().openExFilterIdx)) = 0;
  showExSkillLabel(f().openExFilterIdx);
}

void FilterSortMenuWindow::OnOpenGroupFilterWindow() {
  if (isMaterialView()) return;
  // Holds off touches while the window loads, so a second tap can't ask for another one.
  ScreenEffectMgr::Instance()->createWall();
  UIMgr::create2DAsync("CardInve_FilterMenu05", {Global::ANCHOR::C, Global::LAYER::N},
                       bind(this,
                            [this](Ref<SceneObject> obj) {
                              // Lowered before the component is checked, so a failed load doesn't
                              // leave the screen blocked.
                              ScreenEffectMgr::Instance()->clearCreateWall();
                              const Ref<CardGroupFilterWindow> window =
                                  UIMgr::componentOf<CardGroupFilterWindow>(
                                      obj, "CardInve_FilterMenu05");
                              if (!window) return;
                              // Deciding and cancelling are answered alike: the reported ids
                              // replace the groups. updateView then shows them and takes them into
                              // the snapshot, so a later close without a decision keeps them.
                              const auto take = bind(this, [this](std::vector<int32_t> ids) {
                                filter_detail.set(ids);
                                updateView();
                              });
                              window->setDecideCB(take);
                              window->setCancelCB(take);
                              window->Open(filter_detail.group_id_list);
                            }),
                       this);
}

void FilterSortMenuWindow::OnClickGroup() {
  // Clears the groups without updateView, so the snapshot still holds the earlier ones and a close
  // without a decision brings them back.
  if (groupLbl) groupLbl->set_text(textOf(100, 0));
  filter_detail.clear();
}

}  // namespace ui::card
