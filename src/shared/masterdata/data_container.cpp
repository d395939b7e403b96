#include "shared/masterdata/data_container.h"

#include "engine/core/text.h"
#include "engine/io/files.h"
#include "shared/log/dbg.h"
#include "shared/singleton/asset_source.h"

namespace {

constexpr std::string_view kFixedOrder[] = {
    "CardDataContainer",
    "CardGroupDataContainer",
    "BattleVoiceCsvDataContainer",
    "TranceGaugeReactionRateDataContainer",
    "SkillDataContainer",
    "ItemDataContainer",
    "CardExpDataContainer",
    "CardEvoDataContainer",
    "CardFusionExtendDataContainer",
    "CardHowToBlackListDataContainer",
    "EnemyDataContainer",
    "EnemyPartyDataContainer",
    "EnemyLevelupDataContainer",
    "EnemyAIOrderDataContainer",
    "EnemyUIPosDataContainer",
    "EnemyTribalDataContainer",
    "BattleFxDataContainer",
    "DravelStatusRankContainer",
    "SkillRankContainer",
    "QuestDataContainer",
    "QuestGuideContainer",
    "NaviDataContainer",
    "NaviCommentDataContainer",
    "NaviTimeMessageDataContainer",
    "UserBuffDataContainer",
    "CostumeContainer",
    "StorySubSectionDataContainer",
    "SphrContainer",
    "SphrEvoPriceContainer",
    "StampContainer",
    "DeckAutoEditDataContainer",
    "SkillFilterContainer",
    "SupportDeckSlotUnlockDataContainer",
    "CardParamBonusDataContainer",
    "SupportSkillLvupDataContainer",
    "SkillTypeIconDataContainer",
    "SphrExpDataContainer",
    "StoryChr10OffsetDataContainer",
    "Event2DefPictDataContainer",
    "HonorDataContainer",
    "BuddyDataContainer",
    "BuddyExpDataContainer",
    "BuddyEvoPriceContainer",
    "BuddyChangeModelDataContainer",
    "SkillDefineDataContainer",
    "DeckFixDataContainer",
    "SummonsDataContainer",
    "NpcAISituationParamRuleContainer",
    "NpcAIDataContainer",
    "AvatarSeriesContainer",
    "AvatarPartsContainer",
    "DefaultPartsContainer",
};

std::array<DataContainer::TableGetter, std::size(kFixedOrder)> fixed_tables{};

struct Registry : TSingleton<Registry> {
  std::vector<Ref<IDataContainerBase>> m_container_list;
  RoutineHandle m_initialize_enumerator;
  bool m_initialized = false;
};

// Asks for one table at a time and gives each at least a frame. One that fails counts as done.
Routine loadInTurn(std::vector<Ref<IDataContainerBase>> tables) {
  for (const Ref<IDataContainerBase>& table : tables) {
    if (!table) continue;
    const auto done = makePtr<bool>(false);
    table->initialize([done] { *done = true; });
    co_await until([&] { return *done || !table; });
    co_await nextFrame();
  }
}

}  // namespace

void IDataContainerBase::onInstanceMade() {
  auto& tables = Registry::Instance()->m_container_list;
  std::erase(tables, nullptr);
  tables.emplace_back(this);
}

void IDataContainerBase::addFile(std::string path, Callback<void(CSV&)> on_row, Action on_end) {
  addWholeFile(std::move(path), [on_row, on_end](std::string_view text) {
    CSV::forEachRow(text, on_row);
    on_end();
    return true;
  });
}

void IDataContainerBase::addWholeFile(std::string path, Callback<bool(std::string_view)> parse) {
  m_files.push_back({std::move(path), std::move(parse)});
}

void IDataContainerBase::setMissingFileWarning(std::string_view path, std::string warning) {
  const auto file = std::ranges::find(m_files, path, &File::path);
  if (file == m_files.end()) fail("The table has no file {}", path);
  file->missing_warning = std::move(warning);
}

bool IDataContainerBase::initialize(EndCall initialize_end_call) {
  if (m_initialized) {
    initialize_end_call(true);
  } else {
    m_initialize_end_call += initialize_end_call;
    if (!m_loading) prevLoadCsvData(0);
  }
  return true;
}

void IDataContainerBase::clear() {
  m_initialized = false;
  m_is_broken = m_loading;
}

void IDataContainerBase::prevLoadCsvData(size_t file_index) {
  if (m_is_broken) clear();
  const Ref<AssetSource> loader = AssetSource::Instance();
  if (!loader) return OnInitialize(false);
  m_loading = true;
  loader->loadText(m_files.at(file_index).path,
                   bind(this, [this, file_index](std::optional<std::string_view> text) {
                     load(file_index, text);
                   }));
}

void IDataContainerBase::load(size_t file_index, std::optional<std::string_view> text) {
  m_loading = false;
  if (m_is_broken) return prevLoadCsvData(0);

  const File& file = m_files[file_index];
  const std::string& warning = file.missing_warning.value_or(m_missing_file_warning);
  if (!text && !warning.empty()) Dbg::LogWarning(warning + file.path);
  bool parsed = false;
  if (text) guarded([&] { parsed = m_files[file_index].parse(*text); });
  if (parsed && file_index + 1 < m_files.size()) return prevLoadCsvData(file_index + 1);
  if (parsed) addSceneEvent();
  OnInitialize(parsed);
}

void IDataContainerBase::addSceneEvent() {
  if (m_add_scene_event) return;
  Event<>* const scene_changed = rendition_end_callback();
  if (!scene_changed) return;
  *scene_changed += bind(this, &IDataContainerBase::OnSceneChange);
  m_add_scene_event = true;
}

void IDataContainerBase::removeSceneEvent() {
  if (!m_add_scene_event) return;
  if (Event<>* const scene_changed = rendition_end_callback()) {
    scene_changed->remove(this, &IDataContainerBase::OnSceneChange);
  }
  m_add_scene_event = false;
}

void IDataContainerBase::OnInitialize(bool ret) {
  m_initialized = ret;
  m_is_broken = !ret;
  m_initialize_end_call.take()(ret);
}

void IDataContainerBase::loadNow(const std::function<std::string(const std::string&)>& read) {
  clear();
  for (const File& file : m_files) {
    const std::string text = read(file.path);
    if (!file.parse(withoutByteOrderMark(text))) fail("The table {} is unusable", file.path);
  }
  OnInitialize(true);
}

void IDataContainerBase::loadFromFolder(const std::string& folder) {
  loadNow([&](const std::string& path) { return readFile(joinPath(folder, path)); });
}

bool DataContainer::enrollFixed(std::string_view name, TableGetter getter) {
  const size_t place = std::ranges::find(kFixedOrder, name) - std::begin(kFixedOrder);
  if (place == fixed_tables.size()) fail("{} has no place in the fixed order of tables", name);
  fixed_tables[place] = getter;
  return true;
}

std::vector<Ref<IDataContainerBase>> DataContainer::OrderFixDataContainer() {
  std::vector<Ref<IDataContainerBase>> tables;
  for (const TableGetter getter : fixed_tables) {
    if (getter) tables.push_back(getter());
  }
  return tables;
}

std::vector<Ref<IDataContainerBase>> DataContainer::container_list() {
  std::vector<Ref<IDataContainerBase>> tables = Registry::Instance()->m_container_list;
  std::erase(tables, nullptr);
  return tables;
}

bool DataContainer::initialized() { return Registry::Instance()->m_initialized; }

void DataContainer::ClearContainer() {
  for (const Ref<IDataContainerBase>& table : container_list()) table->clear();
  Registry::Instance()->m_initialized = false;
}

void DataContainer::Initialize() {
  RoutineHandle& running = Registry::Instance()->m_initialize_enumerator;
  running.isRunning() ? running.stop() : load_began();
  OrderFixDataContainer();
  ClearContainer();
  running = AssetSource::Instance()->startRoutine(InitializeContainer());
}

Routine DataContainer::InitializeContainer() {
  co_await loadInTurn(OrderFixDataContainer());
  // The tables that screens have made; also a second try for those that failed.
  co_await loadInTurn(container_list());

  Registry::Instance()->m_initialize_enumerator = {};
  Registry::Instance()->m_initialized = true;
  load_ended();
  m_initialize_e_cbev.take()();
}
