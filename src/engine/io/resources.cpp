#include "engine/io/resources.h"

#include "engine/io/files.h"
#include "engine/io/paths.h"

namespace engine {
namespace {

class FolderStore final : public AssetStore {
 public:
  explicit FolderStore(std::string folder) { open(std::move(folder)); }

  const std::string& folder() const { return m_folder; }

  void open(std::string folder) {
    m_folder = std::move(folder);
    m_added.clear();
    setPaths(listFiles(m_folder, Depth::All));
  }

  void add(std::string path, std::string bytes) {
    addPath(path);
    m_added[std::move(path)] = std::move(bytes);
  }

 private:
  std::string readFileAt(const std::string& path) const override {
    const auto added = m_added.find(path);
    return added != m_added.end() ? added->second : readFile(joinPath(m_folder, path));
  }

  // The built-in resources ship with the program and are not replaced while it runs.
  std::string fileOnDiskAt(const std::string& path) const override {
    return m_added.contains(path) ? std::string() : joinPath(m_folder, path);
  }

  std::string m_folder;
  std::map<std::string, std::string> m_added;
};

// Never destroyed: at exit the systems that its assets belong to are already gone.
FolderStore& builtIn() {
  static FolderStore& store = *new FolderStore(joinPath(Paths::content(), "resources"));
  return store;
}

}  // namespace

AssetStore& Resources::store() { return builtIn(); }

std::string Resources::folder() { return builtIn().folder(); }

void Resources::setFolder(std::string folder) { builtIn().open(std::move(folder)); }

void Resources::add(std::string path, std::string bytes) {
  builtIn().add(std::move(path), std::move(bytes));
}

}  // namespace engine
