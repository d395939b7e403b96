#pragma once

#include "shared/csv/csv.h"
#include "shared/singleton/singleton.h"

// A master table: static game data from a chain of CSV files. Its first load step,
// `prevLoadCsvData()`, fetches the first file with an end call that fetches the next, and every
// file's text goes to `loadCsvData`. A table may instead name its files, each with its parser, in
// its constructor, and the base then chains them in that order:
//
//   class BuddyDataContainer : public DataContainerBase<BuddyDataContainer, int32_t, BuddyCsvData>
//   {
//    public:
//     BuddyDataContainer() { addFile("Container/buddy/buddy.csv"); }
//   };
//   REGISTER_FIXED_TABLE(BuddyDataContainer);  // in the .cpp file, if it loads with all the rest
//
// Lookups never load.
class IDataContainerBase : public Object {
 public:
  using EndCall = Callback<void(bool loaded)>;
  // The warning of a table that names no words of its own for a missing file.
  static constexpr std::string_view kMissingFileWarning = "not found csv data!! file_path=";
  // What a table that notes each load of its file writes before the path.
  static constexpr std::string_view kLoadedFileNote = "Load Csv data !! file_path = ";

  // Requests the table. A loaded one answers at once; otherwise the callback waits for the load.
  // A table may set its marks here before the request goes on.
  virtual bool initialize(EndCall initialize_end_call = {});
  bool initialized() const { return m_initialized; }
  // A mark of the table's own; neither loading nor a scene change reads it.
  bool scene_change_clear() const { return m_scene_change_clear; }
  void set_scene_change_clear(bool scene_change_clear) {
    m_scene_change_clear = scene_change_clear;
  }
  // A table with lists of its own empties them too, and calls this.
  virtual void clear();

  using ReadNow = std::function<std::string(const std::string& path)>;
  // Loads a table that is not the game's single instance, such as a server's, before it returns.
  // `read` gives the text of an asset path, and throws when there is none.
  void loadNow(const ReadNow& read);
  // The same from the files below a folder.
  void loadFromFolder(const std::string& folder);

  void onInstanceMade();

  // The scene manager's notice that a scene change has fully ended, after the fade-in, which the
  // start-up provides. A table that has loaded listens to it until it is released.
  static inline Callback<Event<>*()> rendition_end_callback;

 protected:
  // Called after every completed scene change once the table has loaded. Tables keep their rows.
  virtual void OnSceneChange() {}
  // Stops listening to scene changes, as a released table does.
  void removeSceneEvent();

  // The first load step. By default it chains the files named with `addFile` or `addWholeFile`.
  virtual void prevLoadCsvData();
  // Fetches one file, whose text goes to `load`. `end_cb` is the next step, absent for the last.
  void prevLoadCsvData(std::string csv_file_path, Action end_cb);
  // Parses the text, then takes the next step, or marks the table loaded after the last file.
  void load(std::string_view data, const std::string& csv_file_path, const Action& end_cb);
  // Parses one file's text, telling the files apart by their paths; false makes it unusable. By
  // default the parser named with the path; true for a path that the table did not name.
  virtual bool loadCsvData(std::string_view data, std::string_view file_path);

  // `on_row` gets each line that is neither blank nor a comment, at its first field.
  void addFile(std::string path, Callback<void(CSV& row)> on_row, Action on_end = {});
  // For a file that is not read row by row. Returning false fails the load.
  void addWholeFile(std::string path, Callback<bool(std::string_view text)> parse);
  // For a file that the table's own `loadCsvData` parses.
  void addCsvFile(std::string path) { m_files.push_back({std::move(path), {}}); }
  // Whether the path is one of the table's files, for a table that refuses the others.
  bool namesFile(std::string_view path) const;
  // The warning for a file that has no text, which the file's path follows. Without one, a missing
  // file fails the load silently.
  void setMissingFileWarning(std::string_view warning) { m_missing_file_warning = warning; }
  // The same for one of the table's files, where each has a warning of its own.
  void setMissingFileWarning(std::string_view path, std::string warning);

 private:
  struct File {
    std::string path;
    Callback<bool(std::string_view)> parse;
    std::optional<std::string> missing_warning;
  };

  void prevLoadNamedFile(size_t file_index);
  void received(const std::string& csv_file_path, std::optional<std::string_view> text,
                const Action& end_cb);
  void OnInitialize(bool ret);
  void addSceneEvent();

  std::vector<File> m_files;
  std::string m_missing_file_warning;
  bool m_initialized = false;
  bool m_loading = false;
  bool m_add_scene_event = false;
  Event<bool> m_initialize_end_call;
  bool m_scene_change_clear = false;
  // The named file whose fetch is the latest: two may share a path, each with its own parser.
  size_t m_named_file = 0;
  // Set while `loadNow` reads the files in place of the file loader.
  const ReadNow* m_read_now = nullptr;
  // Rows of some files are missing or would be read twice: the chain must start from empty.
  bool m_is_broken = false;
};

// Without `TKey` and `TData`, a table that keeps lists of its own.
template <class TClass, class TKey = void, class TData = void>
class DataContainerBase;

template <class TClass>
class DataContainerBase<TClass> : public TSingleton<TClass, IDataContainerBase> {
 public:
  virtual void release() {
    this->clear();
    this->removeSceneEvent();
    TClass::delete_();
  }
};

// Rows by key. One that is held outlasts a reload, with its old values.
template <class TClass, class TKey, class TData>
class DataContainerBase : public DataContainerBase<TClass> {
 public:
  using Rows = std::map<TKey, Ptr<TData>, std::less<>>;

  const Rows& datacontainer() const { return m_datacontainer; }

  Ptr<const TData> find(const TKey& key) const {
    const auto found = m_datacontainer.find(key);
    return found == m_datacontainer.end() ? nullptr : found->second;
  }

  void clear() override {
    m_datacontainer.clear();
    IDataContainerBase::clear();
  }

 protected:
  using IDataContainerBase::addFile;

  // A file whose columns are the row's `FIELDS`, the first being its key.
  void addFile(std::string path) {
    addFile(std::move(path), bind(this, [this](CSV& row) {
              TKey key{};
              row.read(key);
              row.resetParamPos();
              add(key, row.readRow<TData>());
            }));
  }

  // The first row of a key stays; returns the new one, or nothing when it came too late.
  Ptr<TData> add(const TKey& key, TData row) {
    const auto [at, is_new] = m_datacontainer.try_emplace(key);
    return is_new ? at->second = makePtr<TData>(std::move(row)) : nullptr;
  }

  Rows m_datacontainer;
};

// Knows every master table, and reloads them all: the fixed ones in their order, then the rest.
class DataContainer {
 private:
  friend class IDataContainerBase;
  friend struct RegistryReset;

  // The last full load ran to its end.
  static inline bool m_initialized = false;
  // Every table made so far, in the order in which it was made.
  static inline std::vector<Ref<IDataContainerBase>> m_container_list;
  static inline RoutineHandle m_initialize_enumerator;

 public:
  using TableGetter = Ref<IDataContainerBase> (*)();

  // Raised once, at the end of the next full load.
  static inline Event<> m_initialize_e_cbev;
  // Raised in pairs around a full load, however often it is restarted.
  static inline Event<> load_began;
  static inline Event<> load_ended;

  // Clears every table and starts a full load, dropping one that is running.
  static void Initialize();
  static void ClearContainer();
  static bool initialized();

  // Makes those that do not exist yet.
  static std::vector<Ref<IDataContainerBase>> OrderFixDataContainer();
  // In the order in which they were made.
  static std::vector<Ref<IDataContainerBase>> container_list();

  static bool enrollFixed(std::string_view name, TableGetter getter);

 private:
  static Routine InitializeContainer();
};

// The class must be named in the fixed order, in data_container.cpp.
#define REGISTER_FIXED_TABLE(Table)                                                           \
  [[maybe_unused]] static const bool ENGINE_JOIN(kFixed, Table) = DataContainer::enrollFixed( \
      #Table, []() -> Ref<IDataContainerBase> { return Table::Instance(); })
