/*
 * Fetches and parses the CSV files of the master tables, one table at a time in a full load. A
 * request goes from initialize() through prevLoadCsvData(), received() and load(), whose end call
 * fetches the next file, until OnInitialize() answers the waiting callbacks. The flags m_loading
 * and m_is_broken make a chain that was cleared during a fetch start over. loadNow() runs the same
 * chain without the asset source.
 */
#include "shared/masterdata/data_container.h"

#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "shared/log/dbg.h"
#include "shared/singleton/asset_source.h"

namespace {

// A name's position is its index in fixed_tables, so moving a line changes when that table loads.
// The text must equal the class name given to REGISTER_FIXED_TABLE.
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

// Initialized as a constant, so it is ready before static registrations in other source files
// write to it.
std::array<DataContainer::TableGetter, std::size(kFixedOrder)> fixed_tables{};

// Asks for one table at a time and gives each at least a frame. One that fails counts as done.
Routine loadInTurn(std::vector<Ref<IDataContainerBase>> tables) {
  for (const Ref<IDataContainerBase>& table : tables) {
    if (!table) continue;
    // Shared with the callback, which may still fire after Initialize() has stopped this routine
    // and its locals are gone.
    const auto done = makePtr<bool>(false);
    table->initialize([done] { *done = true; });
    co_await until([&] { return *done || !table; });
    co_await nextFrame();
  }
}

}  // namespace

// The world's reset forgets the tables with the objects they were.
struct RegistryReset {
  static void run() {
    DataContainer::m_initialized = false;
    DataContainer::m_container_list.clear();
    DataContainer::m_initialize_enumerator = {};
  }
};

namespace {
const FrameSystem kForgetRegistry(Phase::Reset, RegistryReset::run);
}  // namespace

void IDataContainerBase::onInstanceMade() {
  auto& tables = DataContainer::m_container_list;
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
    // Queued before the load starts, because a load can end within the call, for example when
    // there is no asset source. During a fetch the callback just joins the queue.
    m_initialize_end_call += initialize_end_call;
    if (!m_loading) prevLoadCsvData();
  }
  return true;
}

void IDataContainerBase::clear() {
  m_initialized = false;
  // A fetch in flight would deliver a file from the middle of the chain; the mark makes received()
  // drop it and start over. Waiting callbacks stay queued until then.
  m_is_broken = m_loading;
}

void IDataContainerBase::prevLoadCsvData() { prevLoadNamedFile(0); }

void IDataContainerBase::prevLoadNamedFile(size_t file_index) {
  m_named_file = file_index;
  // With four files, indexes 0 to 2 get an end call and index 3 gets none, which tells load() that
  // the table is complete.
  const bool is_last = file_index + 1 >= m_files.size();
  prevLoadCsvData(m_files.at(file_index).path, is_last ? Action() : bind(this, [this, file_index] {
                    prevLoadNamedFile(file_index + 1);
                  }));
}

void IDataContainerBase::prevLoadCsvData(std::string csv_file_path, Action end_cb) {
  // After a failure, rows of earlier files may remain; they have to go before the chain reads
  // those files again.
  if (m_is_broken) clear();
  if (m_read_now) {
    const std::string text = (*m_read_now)(csv_file_path);
    return load(withoutByteOrderMark(text), csv_file_path, end_cb);
  }
  const Ref<AssetSource> loader = AssetSource::Instance();
  if (!loader) return OnInitialize(false);
  // Set before the request: if the answer came within the call, setting it afterwards would leave
  // the flag on for good.
  m_loading = true;
  loader->loadText(csv_file_path,
                   bind(this, [this, csv_file_path, end_cb](std::optional<std::string_view> text) {
                     received(csv_file_path, text, end_cb);
                   }));
}

void IDataContainerBase::received(const std::string& csv_file_path,
                                  std::optional<std::string_view> text, const Action& end_cb) {
  // Must precede the restart: clear() copies m_loading into m_is_broken, so a flag still on would
  // mark the new chain broken as well, and it would restart again and again.
  m_loading = false;
  if (m_is_broken) return prevLoadCsvData();
  if (text) return load(*text, csv_file_path, end_cb);

  const auto file = std::ranges::find(m_files, csv_file_path, &File::path);
  const bool own_warning = file != m_files.end() && file->missing_warning;
  const std::string& warning = own_warning ? *file->missing_warning : m_missing_file_warning;
  if (!warning.empty()) Dbg::LogWarning(warning + csv_file_path);
  OnInitialize(false);
}

void IDataContainerBase::load(std::string_view data, const std::string& csv_file_path,
                              const Action& end_cb) {
  bool parsed = false;
  if (m_read_now) {
    if (!loadCsvData(data, csv_file_path)) fail("The table {} is unusable", csv_file_path);
    parsed = true;
  } else {
    guarded([&] { parsed = loadCsvData(data, csv_file_path); });
  }
  if (!parsed) return OnInitialize(false);
  if (end_cb) return end_cb();
  addSceneEvent();
  OnInitialize(true);
}

bool IDataContainerBase::loadCsvData(std::string_view data, std::string_view file_path) {
  // A search by path stops at the first match, so the file being fetched is tried first: with two
  // files of one path and m_named_file at 1, the second parser runs.
  const bool in_flight = m_named_file < m_files.size() && m_files[m_named_file].path == file_path;
  const auto file = in_flight ? m_files.begin() + m_named_file
                              : std::ranges::find(m_files, file_path, &File::path);
  return file == m_files.end() || !file->parse || file->parse(data);
}

bool IDataContainerBase::namesFile(std::string_view path) const {
  return std::ranges::find(m_files, path, &File::path) != m_files.end();
}

void IDataContainerBase::addSceneEvent() {
  // One registration lasts through reloads. If there is no event to join, the flag stays off and
  // the next load tries again.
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
  // The state is settled before the callbacks run, so one of them can already query the table or
  // request it again.
  m_initialized = ret;
  m_is_broken = !ret;
  m_initialize_end_call.take()(ret);
}

void IDataContainerBase::loadNow(const ReadNow& read) {
  clear();
  // Points at the caller's function, so both ways out must reset it. The files are read within
  // prevLoadCsvData(), so the chain is over when that returns.
  m_read_now = &read;
  try {
    prevLoadCsvData();
  } catch (...) {
    m_read_now = nullptr;
    throw;
  }
  m_read_now = nullptr;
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
    // Getting the instance makes the table if needed. A listed name that no class enrolled has a
    // null getter.
    if (getter) tables.push_back(getter());
  }
  return tables;
}

std::vector<Ref<IDataContainerBase>> DataContainer::container_list() {
  std::vector<Ref<IDataContainerBase>> tables = m_container_list;
  std::erase(tables, nullptr);
  return tables;
}

bool DataContainer::initialized() { return m_initialized; }

void DataContainer::ClearContainer() {
  for (const Ref<IDataContainerBase>& table : container_list()) table->clear();
  m_initialized = false;
}

void DataContainer::Initialize() {
  // A restart raises no second load_began: two calls before the end give one begin and one end.
  m_initialize_enumerator.isRunning() ? m_initialize_enumerator.stop() : load_began();
  // Called only to make the fixed tables, so that the clearing below reaches them too.
  OrderFixDataContainer();
  ClearContainer();
  m_initialize_enumerator = AssetSource::Instance()->startRoutine(InitializeContainer());
}

Routine DataContainer::InitializeContainer() {
  co_await loadInTurn(OrderFixDataContainer());
  // The tables that screens have made; also a second try for those that failed.
  co_await loadInTurn(container_list());

  // Emptied before load_ended, so a handler that calls Initialize() begins a new pair. The mark
  // below means that the tables had their turn, not that all of them loaded.
  m_initialize_enumerator = {};
  m_initialized = true;
  load_ended();
  m_initialize_e_cbev.take()();
}
