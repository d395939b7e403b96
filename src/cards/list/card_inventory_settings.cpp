/*
 * Keeps the filters, sorting and icon values of the card list in the stored settings. A filter or
 * sort key joins the state the list is open for, the view, the part stored and a suffix for
 * support cards, so the state must be set before anything is loaded or saved. Loading rebuilds a
 * config from these parts and puts a default wherever one is missing or no longer fits. Filters
 * are held as bits of one 64-bit number, skill choices as names and groups as a comma list.
 */
#include "cards/list/card_inventory_settings.h"

#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "engine/core/text.h"
#include "engine/io/stored_settings.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "rules/tables/skill_filter.h"
#include "shared/types/element_or.h"

using namespace card_filtersort;
using enum FILTER_CONFIG;
using Settings = CardInventorySettings;

namespace {

using Choices = SkillFilterContainer::Choices;

constexpr const char* CARD_VIEW_SAVE_KEY = "CardViewMode";
constexpr const char* BUDDY_VIEW_SAVE_KEY = "BuddyViewMode";
constexpr const char* VERSION_KEY = "CardInventoryFilterVersionKey";

constexpr int64_t kScreenFilters =
    bitOf(FRONT_DECK) | bitOf(FRONT_SUPPORTDECK) | bitOf(EXCEPT_NOT_EVO) |
    bitOf(EXCEPT_NOT_EVO_MAT) | bitOf(EXCEPT_NOT_RARITYPLUS_NONE) |
    bitOf(EXCEPT_NOT_RARITYPLUS_PURPLE) | bitOf(EXCEPT_NOT_RARITYPLUS_WHITE) |
    bitOf(EXCEPT_NOT_RARITYPLUS_RED) | bitOf(EXCEPT_NOT_RARITYPLUS_GREEN);

// Sets every bit from first to last, both included, in enum order. With first at bit 3 and last at
// bit 5 this is 2 * 32 - 8 = 56, or 8 + 16 + 32. The first must not come after the last, and a
// member added between them joins the range.
constexpr int64_t bitsOf(FILTER_CONFIG first, FILTER_CONFIG last) {
  return 2 * bitOf(last) - bitOf(first);
}

// The skill filter menus of a view: for the skill, and for the passive skill.
std::pair<const Choices&, const Choices&> skillMenusOf(Settings::View view_mode) {
  const SkillFilterContainer& menus = *SkillFilterContainer::Instance();
  const Choices& support = menus.ex_skill_filter_datacontainer();
  if (view_mode == Settings::View::Sphere) return {menus.datacontainer(), support};
  if (view_mode == Settings::View::Buddy) {
    return {menus.buddy_skill_filter_datacontainer(),
            menus.buddy_passive_skill_filter_datacontainer()};
  }
  // A card view has one menu for both roles. It changes with the support display just as the keys
  // do, so a stored name is looked up in the menu it was picked from.
  const Choices& cards = Settings::is_support_display() ? support : menus.datacontainer();
  return {cards, cards};
}

// A choice is stored by name, as its row may move. One that has gone becomes the first: "all".
int32_t loadChoice(const std::string& key, const Choices& menu) {
  const auto found = std::ranges::find(menu, StoredSettings::getString(key),
                                       [](const auto& choice) { return choice->name; });
  return found == menu.end() ? 0 : found - menu.begin();
}

void saveChoice(const std::string& key, const Choices& menu, int32_t index) {
  const auto choice = elementOr(menu, index);
  StoredSettings::setString(key, choice ? choice->name : "");
}

// A stored number that is no member of the enum has no name and gives def, as does a missing key,
// which falls back to def in the read itself.
template <class Enum>
Enum loadMember(const std::string& key, Enum def) {
  const auto stored = static_cast<Enum>(StoredSettings::getInt(key, toInt(def)));
  return enumName(stored).empty() ? def : stored;
}

void saveIconView(const std::string& key, Settings::IconView view_mode) {
  StoredSettings::setInt(key, toInt(view_mode));
  StoredSettings::save();
}

}  // namespace

// False while there are no settings, so a caller that tests for spheres and then buddies ends at
// its card branch.
bool card_inve::CardInventoryDefs::isInventoryViewMode(InventoryViewMode view_mode) {
  const Ref<Settings> settings = Settings::getInstance();
  return settings && settings->currentViewMode == view_mode;
}

bool card_inve::CardInventoryDefs::isInventoryStateKind(InventoryStateKind state_kind) {
  const Ref<Settings> settings = Settings::getInstance();
  return settings && settings->inventoryStateKind == state_kind;
}

// Chosen anew at each call: a reference kept while the support display changes still points at the
// config of the former display.
Settings::Config& Settings::GetFilterSortConfig(View view_mode) {
  const bool is_ex = is_support_display();
  switch (view_mode) {
    case View::Material: return is_ex ? exMatFilterSortConfig : matFilterSortConfig;
    case View::Warehouse: return is_ex ? exWarehouseFilterSortConfig : warehouseFilterSortConfig;
    case View::Sphere: return sphrFilterSortConfig;
    case View::Buddy: return buddyFilterSortConfig;
    case View::Alchemist: return alchmistFilterSortConfig;
    default: return is_ex ? exFilterSortConfig : filterSortConfig;
  }
}

CardInfos Settings::getViewModeByCardList(View view_mode) {
  switch (view_mode) {
    case View::Normal: return cardMgr().cardshow_data().cards();
    case View::Material: return cardMgr().cardshow_data().stack_cards();
    case View::Warehouse: return warehouseMgr().cards();
    default: return {};
  }
}

// Buddies start with the two common checks alone. The other views add the run of members up to
// SKILL_JAMMING and one check of their own. The conversion then drops SKILL_SPECIAL and the screen
// filters, even where a run has set them.
Settings::Filters Settings::getInitFilterList(View view_mode) {
  constexpr int64_t kAlways = bitOf(CHECK_LEVEL_MAX) | bitOf(CHECK_ROCK);
  if (view_mode == View::Buddy) return convFilterFlagToList(kAlways);
  const FILTER_CONFIG first = view_mode == View::Alchemist ? DRAVEL_OTHER : DRAVEL_MERCENARY;
  const FILTER_CONFIG check = view_mode == View::Sphere ? CHECK_EX : CHECK_FAME_MAX;
  return convFilterFlagToList(kAlways | bitsOf(first, SKILL_JAMMING) | bitOf(check));
}

Settings::Filters Settings::getExInitFilterList() {
  return convFilterFlagToList(bitsOf(DRAVEL_MERCENARY, ATTR_NEUTRAL) | bitOf(CHECK_LEVEL_MAX));
}

Settings::Filters Settings::getEnableFilterList() {
  return convFilterFlagToList(bitsOf(DRAVEL_MERCENARY, SKILL_JAMMING) & ~bitOf(ATTR_NEUTRAL));
}

Settings::Filters Settings::getAlEnableFilterList() {
  return convFilterFlagToList(bitsOf(DRAVEL_OTHER, SKILL_JAMMING) & ~bitOf(ATTR_NEUTRAL));
}

Settings::Config Settings::loadFilterSortSaveData(View view_mode) const {
  // Must come before the reads below, as it may remove the material filters, which then load as
  // the initial list.
  CheckFilterVersion();
  const auto key = [&](SaveMode part) { return createFilterSortSaveKey(view_mode, part); };
  const auto [skills, passives] = skillMenusOf(view_mode);
  // A stored "0" is a real setting with every filter off and loads as an empty list. Only a word
  // that is missing or unreadable gives the initial one.
  const auto word = Global::tryParse<int64_t>(StoredSettings::getString(key(SaveMode::Filter)));

  Config config{
      .filter_list = word                   ? convFilterFlagToList(*word)
                     : is_support_display() ? getExInitFilterList()
                                            : getInitFilterList(view_mode),
      .sort_type = loadMember(key(SaveMode::Sort), SORT::RARITY_DOWN),
      .filter_type = {loadChoice(key(SaveMode::filter_type), skills),
                      loadChoice(key(SaveMode::filter_type2), skills)},
      .ex_filter_type = {loadChoice(key(SaveMode::ex_filter_type), passives)},
  };
  config.filter_detail.set(
      convSaveStringToGroupFilter(StoredSettings::getString(key(SaveMode::Group))));
  return config;
}

void Settings::saveFilterSortSaveData(const Config& config) const {
  // This state has no key of its own and would write over the settings of "Inventory". The keys
  // below follow currentViewMode, so the config must be the one of the view now shown.
  if (inventoryStateKind == StateKind::HowToGetCardSelect) return;
  const auto key = [&](SaveMode part) { return createFilterSortSaveKey(currentViewMode, part); };
  const auto [skills, passives] = skillMenusOf(currentViewMode);

  StoredSettings::setString(key(SaveMode::Filter),
                            std::to_string(convFilterListToFlag(config.filter_list)));
  StoredSettings::setString(key(SaveMode::Group),
                            convGroupFilterToSaveString(config.filter_detail.group_id_list));
  StoredSettings::setInt(key(SaveMode::Sort), toInt(config.sort_type));
  saveChoice(key(SaveMode::filter_type), skills, elementOr(config.filter_type, 0));
  saveChoice(key(SaveMode::filter_type2), skills, elementOr(config.filter_type, 1));
  saveChoice(key(SaveMode::ex_filter_type), passives, elementOr(config.ex_filter_type, 0));
  StoredSettings::save();
}

// Older versions wrote this key, and material filters that would now hide every material.
void Settings::CheckFilterVersion() {
  // The key marks that the clean-up is still due. It is removed last, so later loads return here
  // and keep what was saved since.
  if (!StoredSettings::has(VERSION_KEY)) return;
  for (const StateKind kind : enumValues<StateKind>()) {
    for (const bool is_ex : {true, false}) {
      StoredSettings::remove(
          createFilterSortSaveKey(kind, View::Material, SaveMode::Filter, is_ex));
    }
  }
  StoredSettings::remove(VERSION_KEY);
}

// States with the same text share their stored settings, so an icon value chosen in DeckOneEdit
// also applies in SupportDeckEdit. The texts, enum names included, are part of the stored keys:
// renaming one loses what was saved under it.
std::string Settings::createSaveKey(StateKind kind) {
  using enum card_inve::InventoryStateKind;
  switch (kind) {
    case ExpBaseSelect:
    case ExpMaterialSelect:
    case SphereExpMaterialSelect:
    case BuddyExpMaterialSelect:
    case EvoBaseSelect:
    case EvoMaterialSelect:
    case Exchange: return std::string(enumName(kind));
    case DeckEdit:
    case DeckOneEdit:
    case SupportDeckEdit:
    case SupportDeckOneEdit: return "DeckEdit";
    case SphereDeckEdit:
    case SphereDeckOneEdit: return "SphereDeckEdit";
    case BuddyDeckEdit:
    case BuddyDeckOneEdit: return "BuddyDeckEdit";
    case AlchemistDeckEdit:
    case AlchemistDeckOneEdit: return "AlchemistDeckEdit";
    default: return "Inventory";
  }
}

// The sort order of support cards in a deck edit, for example, lies under "DeckEditNormalSort_EX".
std::string Settings::createFilterSortSaveKey(StateKind kind, View view_mode, SaveMode save_mode,
                                              bool is_ex) {
  return fmt::format("{}{}{}{}", createSaveKey(kind), enumName(view_mode), enumName(save_mode),
                     is_ex ? "_EX" : "");
}

std::string Settings::createFilterSortSaveKey(View view_mode, SaveMode save_mode) const {
  return createFilterSortSaveKey(inventoryStateKind, view_mode, save_mode, is_support_display());
}

int64_t Settings::convFilterListToFlag(const Filters& filter_list) {
  int64_t flag = 0;
  for (const FILTER_CONFIG entry : filter_list) flag |= bitOf(entry);
  return flag & ~kScreenFilters;
}

Settings::Filters Settings::convFilterFlagToList(int64_t flag) {
  // SKILL_SPECIAL is dropped on this way only; convFilterListToFlag still writes its bit. The list
  // is built from the enum, so it comes out in enum order and a bit without a member is ignored.
  flag &= ~(kScreenFilters | bitOf(SKILL_SPECIAL));
  Filters entries = enumValues<FILTER_CONFIG>();
  std::erase_if(entries, [&](FILTER_CONFIG entry) { return (flag & bitOf(entry)) == 0; });
  return entries;
}

std::string Settings::convGroupFilterToSaveString(const std::vector<int32_t>& group_id_list) {
  std::vector<std::string> pieces;
  for (const int32_t id : group_id_list) pieces.push_back(std::to_string(id));
  return join(pieces, ",");
}

std::vector<int32_t> Settings::convSaveStringToGroupFilter(std::string_view save_str) {
  constexpr int32_t kUnreadable = -1;
  std::vector<int32_t> ids;
  // "12,x,7" gives 12 and 7: an unreadable piece becomes -1 and is swept out below. A group id of
  // -1 would be lost with it.
  for (const std::string& piece : split(save_str, ','))
    ids.push_back(Global::parseInt(piece, kUnreadable));
  std::erase(ids, kUnreadable);
  return ids;
}

void Settings::loadViewMode() {
  // A state with nothing stored gets Level from the default arguments, not the Skill that the
  // fields begin with.
  cardViewMode = loadCardViewMode(inventoryStateKind);
  buddyViewMode = loadBuddyViewMode(inventoryStateKind);
}

void Settings::saveViewMode() const {
  saveCardViewMode(cardViewMode);
  saveBuddyViewMode(buddyViewMode);
}

Settings::IconView Settings::loadCardViewMode(StateKind kind, IconView def) {
  return loadMember(createSaveKey(kind) + CARD_VIEW_SAVE_KEY, def);
}

Settings::IconView Settings::loadBuddyViewMode(StateKind kind, IconView def) {
  return loadMember(createSaveKey(kind) + BUDDY_VIEW_SAVE_KEY, def);
}

void Settings::saveCardViewMode(IconView view_mode) const {
  saveIconView(createSaveKey() + CARD_VIEW_SAVE_KEY, view_mode);
}

void Settings::saveBuddyViewMode(IconView view_mode) const {
  saveIconView(createSaveKey() + BUDDY_VIEW_SAVE_KEY, view_mode);
}

// Reads what is stored for the given state, which need not be the current one. The def counts only
// while there are no settings; a state with nothing stored loads as Level and gives false.
bool Settings::IsSelectingSkillViewInventory(StateKind kind, bool def) {
  return getInstance() ? loadCardViewMode(kind) == IconView::Skill : def;
}

void Settings::CacheSkillParameterIfIsSelectingSkillView(StateKind kind, Ref<Component> caller,
                                                         Action callback) {
  // With another icon value the callback runs before this call returns, so the caller must be
  // ready for it beforehand.
  if (!IsSelectingSkillViewInventory(kind, false)) return callback();
  battle::SkillParameterCacheRunner::StartAllCard(caller, callback);
}
