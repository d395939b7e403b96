// Packs bundles/ into what the patch source serves: the bundle files and their catalog.

#include <sstream>

#include "assets/utility/scramble.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/zip_archive.h"
#include "packer/packer.h"

namespace packer {
namespace {

constexpr const char* kRulesFile = "_bundles.csv";
constexpr const char* kSecretsFile = "resources/settings/secrets.cfg";
constexpr std::string_view kSourceFolder = "bundles";
constexpr std::string_view kServedFolder = "served/Android/patch/";
// The catalog holds a name's position in this list and the next, not the name itself, so their
// order is part of the format: TUTORIAL is written as 1, EASY_MODEL as 2.
constexpr std::array kCategories{"CONTAINER", "TUTORIAL", "LATER"};
constexpr std::array kDownloadTypes{"FULL", "EASY_PUPPET", "EASY_MODEL", "EASY_AVATAR"};
// Assets with these extensions keep them as part of their catalog name; see assetLines.
constexpr std::array kKeptExtensions{".csv", ".cfg", ".json", ".moc", ".mtn"};

using Row = std::vector<std::string>;

// Splits at bare commas, with no quoting. An empty field in the middle of a line is kept, but one
// after a final comma is lost: "a,,b" gives three fields and "a," gives one. Since empty lines are
// skipped, a row has at least one field.
std::vector<Row> rowsOf(const std::string& text) {
  std::vector<Row> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line.starts_with('#')) continue;
    Row& row = rows.emplace_back();
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) row.push_back(field);
  }
  return rows;
}

// Works on its own copy of the bytes and uses the first scramble_key row. Without such a row the
// job fails, so plain bytes are not written in place of scrambled ones.
std::string scrambled(Job& job, std::string bytes) {
  for (const Row& row : rowsOf(job.read(kSecretsFile))) {
    if (row.at(0) != "scramble_key") continue;
    Utility::Scramble::Encode(bytes, row.at(1));
    return bytes;
  }
  fail("{} has no scramble_key", kSecretsFile);
}

size_t numberOf(std::span<const char* const> names, const std::string& name) {
  const auto found = std::ranges::find(names, name);
  if (found == names.end())
    fail("{}: \"{}\" is none of {}", kRulesFile, name, fmt::join(names, " "));
  return found - names.begin();
}

std::string bundleNameOf(std::string_view folder) { return fmt::format("{}.dat", folder); }

// A row of the rules file.
struct Rule {
  // Column 0 is the folder pattern, columns 1 to 6 go to the catalog, with 3 and 4 turned into
  // numbers, and further columns name folders that are appended as bundle names. Column 6 also
  // decides about scrambling, where anything but "0" means yes.
  explicit Rule(const Row& row) {
    constexpr size_t kFixedColumns = 7;
    if (row.size() < kFixedColumns) fail("{}: the row of {} is too short", kRulesFile, row.at(0));
    isPerFolder = row[0].ends_with('*');
    prefix = isPerFolder ? row[0].substr(0, row[0].size() - 1) : row[0] + '/';
    isScrambled = row[6] != "0";
    catalogFields = fmt::format("{},{},{},{},{},{}", row[1], row[2], numberOf(kCategories, row[3]),
                                numberOf(kDownloadTypes, row[4]), row[5], row[6]);
    for (const std::string& folder : std::span(row).subspan(kFixedColumns)) {
      catalogFields += ',' + bundleNameOf(folder);
    }
  }

  // The folder whose bundle takes the file.
  std::string folderFor(const std::string& path) const {
    const size_t end = isPerFolder ? path.find('/', prefix.size()) : path.npos;
    if (end == path.npos && prefix.empty()) fail("bundles/{} needs a folder", path);
    return path.substr(0, end == path.npos ? prefix.size() - 1 : end);
  }

  std::string prefix;
  bool isPerFolder = false;
  bool isScrambled = false;
  std::string catalogFields;
};

// Holds a copy of its rule, because the list of rules ends with sortIntoBundles.
struct Bundle {
  Rule rule;
  // The built folder, with its closing "/", that the assets' paths start from.
  std::string root;
  std::vector<std::string> paths;
};

// By name. The rule with the longest matching folder holds.
std::map<std::string, Bundle> sortIntoBundles(const std::string& rulesText,
                                              const std::vector<std::string>& builtFiles) {
  std::vector<Rule> rules;
  for (const Row& row : rowsOf(rulesText)) rules.emplace_back(row);
  // Longest prefix first, so the first match found below is the most specific one. The sort is
  // stable, so of two rows with the same prefix the earlier one holds.
  std::ranges::stable_sort(rules, std::greater(),
                           [](const Rule& rule) { return rule.prefix.size(); });

  std::map<std::string, Bundle> bundles;
  for (const std::string& built : builtFiles) {
    const std::string path = built.substr(kSourceFolder.size() + 1);
    const auto rule = std::ranges::find_if(
        rules, [&](const Rule& each) { return path.starts_with(each.prefix); });
    if (rule == rules.end()) fail("{} has no rule for {}", kRulesFile, built);

    // A folder that is named as a bundle is that bundle, and no part of its assets' names.
    const size_t mark = path.find(bundleNameOf("") + '/');
    // "Extra/x.dat/img/a.png" belongs to the bundle "Extra/x.dat" and is called "img/a.png" in it,
    // since the root is "bundles/Extra/x.dat/". A file of an unnamed bundle has the root
    // "bundles/" and keeps its whole path, such as "Sound/bgm/a.ogg".
    const bool isNamed = mark != path.npos;
    const std::string name = bundleNameOf(isNamed ? path.substr(0, mark) : rule->folderFor(path));
    const std::string root = fmt::format("{}/{}", kSourceFolder, isNamed ? name + '/' : "");
    // The first file of a bundle settles its rule and root; later ones just add their paths.
    Bundle& bundle = bundles.try_emplace(name, Bundle{*rule, root}).first->second;
    bundle.paths.push_back(built.substr(root.size()));
  }
  return bundles;
}

std::string servedPath(std::string_view name) { return engine::joinPath(kServedFolder, name); }

void writeBundle(Job& job, const std::string& name) {
  const auto bundles =
      sortIntoBundles(job.read(kRulesFile), job.listBuilt(std::string(kSourceFolder)));
  const Bundle& bundle = bundles.at(name);
  std::map<std::string, std::string> files;
  for (const std::string& path : bundle.paths) {
    files[path] = job.readBuilt(bundle.root + path);
  }
  const std::string bytes = engine::packZip(files);
  // Scrambling covers the finished archive, not the single files in it.
  job.write(servedPath(name), bundle.rule.isScrambled ? scrambled(job, bytes) : bytes);
}

// Of files that differ only in extension the first line counts, and a picture beside its
// description is only a part of that.
std::string assetLines(std::vector<std::string> paths, size_t bundleNumber) {
  std::ranges::stable_partition(paths, [](const auto& path) { return !path.ends_with(".png"); });
  std::string lines;
  for (const std::string& path : paths) {
    if (path.find(',') != path.npos) fail("The catalog cannot hold the comma in {}", path);
    const std::string_view folder = engine::folderOf(path);
    const std::string_view name = engine::fileNameOf(path);
    std::string_view extension = engine::extensionOf(path);
    // "img/a.png" becomes the folder "img", the name "a" and the extension ".png". "data/t.csv"
    // becomes "data" and "t.csv" with an empty extension cell, because the name is cut by the
    // length of the extension left here.
    if (std::ranges::count(kKeptExtensions, extension) > 0) extension = {};
    lines += fmt::format("<a>,{},{},,{},{}\n", folder.substr(0, folder.size() - 1),
                         name.substr(0, name.size() - extension.size()), extension, bundleNumber);
  }
  return lines;
}

void writeCatalog(Job& job) {
  const auto bundles =
      sortIntoBundles(job.read(kRulesFile), job.listBuilt(std::string(kSourceFolder)));
  std::string text = "<v>,1\n";
  size_t number = 0;
  for (const auto& [name, bundle] : bundles) {
    // Checksum and size are those of the served file, after any scrambling, so the bundles must be
    // written before the catalog. The later phase of kCatalog sees to that.
    const std::string bytes = job.readBuilt(servedPath(name));
    text += fmt::format("<b>,{0},{1:08X},{1:08X},{2},{3}\n", name, engine::crc32Of(bytes),
                        bytes.size(), bundle.rule.catalogFields);
    // Asset lines refer to a bundle by its position among the "<b>" lines, so the number must rise
    // by one per bundle in the same order.
    text += assetLines(bundle.paths, number++);
  }
  // The checksum in the first line covers the plain text below it, without that line itself;
  // scrambling comes last.
  job.write(servedPath("catalog.dat"),
            scrambled(job, fmt::format("<c>,{:08X}\n{}", engine::crc32Of(text), text)));
}

const Step kBundles(Phase::Archives, [](Plan& plan) {
  const std::vector<std::string> files = plan.listBuilt(std::string(kSourceFolder));
  if (files.empty()) return;
  for (const auto& entry : sortIntoBundles(plan.read(kRulesFile), files)) {
    // The job gets its own copy of the name, as the map it comes from is gone by the time the job
    // runs.
    plan.add("bundle " + entry.first, [name = entry.first](Job& job) { writeBundle(job, name); });
  }
});

const Step kCatalog(Phase::Indexes, [](Plan& plan) {
  if (!plan.listBuilt(std::string(kSourceFolder)).empty()) plan.add("catalog", &writeCatalog);
});

}  // namespace
}  // namespace packer
