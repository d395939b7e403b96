/*
 * Turns catalog text into maps of assets and bundles, and keeps the record of installed bundles
 * that goes with them. Text is unscrambled and handed to parse, which sends the lines through a
 * member-function handler; the handlers fill the maps, while a WorkArea carries what one line
 * leaves for later ones. References to bundles are settled once the last line is in. Lookups by
 * name ask the primary map first, then the secondary one. The catalog must be loaded before the
 * version file, whose lines only mark bundles that are already in the primary map.
 */
#include "assets/catalog/file_catalog.h"

#include <charconv>

#include "assets/utility/crc32.h"
#include "assets/utility/csv_parser.h"
#include "assets/utility/debug_log.h"
#include "assets/utility/scramble.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "shared/global/global.h"

using Utility::CSVParser;
using Utility::Scramble;

namespace {

// Leaves `out` as it was when the field does not parse.
template <class Number>
bool readDecimal(std::string_view field, Number& out) {
  const std::optional<Number> number = Global::tryParse<Number>(field);
  if (number) out = *number;
  return number.has_value();
}

// The whole field must be hex digits: "1F" gives 31, while an empty field, "0x1F" or a value of
// more than 32 bits fails.
bool readHex(std::string_view field, uint32_t& out) {
  field = trim(field);
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out, 16);
  return error == std::errc() && end == field.data() + field.size();
}

// Goes by the first letter alone, in either case; an empty field counts as `NORMAL`.
BundleSettings::Type readType(std::string_view field) {
  const bool is_append = equalsIgnoreCase(trim(field).substr(0, 1), "a");
  return is_append ? BundleSettings::Type::APPEND : BundleSettings::Type::NORMAL;
}

// A catalog may open with "<c>," and the CRC-32 of all the later lines. Without it, one that has
// been cut short reads as a smaller catalog, and the bundles that it lacks are deleted.
bool passesCheckLine(std::string_view text) {
  constexpr std::string_view kTag = "<c>,";
  if (!text.starts_with(kTag)) return true;
  // The checksum starts right after this newline, so later line endings count too. A tag line with
  // no newline after it fails.
  const size_t end = text.find('\n');
  uint32_t crc = 0;
  return end != text.npos && readHex(text.substr(kTag.size(), end - kTag.size()), crc) &&
         crc == Utility::CRC32::Compute(text.substr(end + 1));
}

// One more than the newlines: an upper bound on the entries, good enough for reserving room.
size_t lineCount(std::string_view text) {
  size_t count = 1;
  for (size_t end = text.find('\n'); end != text.npos; end = text.find('\n', end + 1)) ++count;
  return count;
}

// Turns an unreadable file into an empty result and a warning, so that Load can answer false.
// Exceptions of other types pass through.
std::optional<std::string> tryRead(const std::string& fname) {
  try {
    return readFile(fname);
  } catch (const FileError& error) {
    FileCatalog::outputWarningLog("{}", error.what());
    return std::nullopt;
  }
}

}  // namespace

// The state of one parse of a catalog.
class FileCatalog::WorkArea {
 public:
  explicit WorkArea(Target target) : target(target) {}

  Target target;
  // In the order in which the bundles were added, so that a position here is the number that
  // references use.
  std::vector<std::string> bundleNames;
  // The folder of the last asset line that named one. It is a view and owns nothing, so the parsed
  // text must stay in place until the parse ends.
  std::string_view prevAssetDir;

  // A reference is a bundle's name, or its number among the bundle lines.
  void resolve(std::string& reference) const {
    // Numbers count from 0: with the names "a" and "b", the reference "1" becomes "b", while "2"
    // or "menu" stays as written.
    const int32_t number = Global::parseInt(reference, -1);
    if (number >= 0 && number < std::ssize(bundleNames)) reference = bundleNames[number];
  }
};

namespace {

// The fixed fields of a bundle line, tag included; whatever follows them is a dependency.
constexpr size_t kBundleFields = 11;
constexpr size_t kAssetFields = 6;

}  // namespace

FileCatalog::FileCatalog() { builder.reserve(BufferSize); }
FileCatalog::~FileCatalog() = default;

// The check line is tested before anything is stored, so a catalog that fails it leaves the maps
// untouched. A bad line further on does not undo the entries of the lines before it.
bool FileCatalog::parse(std::string_view text, ParseFunc cbParseLine, ParseComplete cbParseComplete,
                        Target target) {
  const bool is_catalog = cbParseLine == &FileCatalog::OnParseLine_CatalogFile;
  if (is_catalog && !passesCheckLine(text)) return false;

  // Nearly every line of a catalog is an asset's.
  if (is_catalog) {
    AssetMap& assets = assetMapOf(target);
    // Sizes the index once: 30,000 lines into an empty map ask for 60,000 slots, rounded up to
    // 65,536, and no rehash follows during the parse.
    assets.reserve(assets.size() + lineCount(text));
  }
  WorkArea work(target);
  const auto onLine = [&](Fields fields, int32_t number, WorkArea& area) {
    if ((this->*cbParseLine)(fields, number, area)) return true;
    FileCatalog::outputErrorLog("Bad line {}", number + 1);
    return false;
  };
  const auto onComplete = [&](int32_t, WorkArea& area) { return (this->*cbParseComplete)(area); };
  return CSVParser::exec(
      text, onLine, cbParseComplete ? CSVParser::OnParseComplete<WorkArea>(onComplete) : nullptr,
      work);
}

// Lines with an unknown tag pass without effect, the check line "<c>" among them.
bool FileCatalog::OnParseLine_CatalogFile(Fields fields, int32_t lineNumber, WorkArea& work) {
  const std::string_view tag = trim(fields[0]);
  ParseFunc handler = nullptr;
  if (tag == "<v>") handler = &FileCatalog::OnParseVersionTag;
  if (tag == "<b>") handler = &FileCatalog::OnParseBundleTag;
  if (tag == "<a>") handler = &FileCatalog::OnParseAssetTag;
  return !handler || (this->*handler)(fields, lineNumber, work);
}

// Runs after the last line, because a dependency or an asset may refer by number to a bundle whose
// line comes later.
bool FileCatalog::OnParseComplete_CatalogFile(WorkArea& work) {
  for (auto& [name, bundle] : bundleMapOf(work.target)) {
    for (std::string& dependency : bundle->dependencies) work.resolve(dependency);
  }
  for (auto& [name, asset] : assetMapOf(work.target)) work.resolve(asset.bundle_name);
  return true;
}

bool FileCatalog::OnParseVersionTag(Fields fields, int32_t, WorkArea&) {
  return fields.size() >= 2 && readDecimal(fields[1], patchVersion);
}

bool FileCatalog::OnParseBundleTag(Fields fields, int32_t, WorkArea& work) {
  if (fields.size() < kBundleFields) return false;
  const std::string name(trim(fields[1]));
  BundleMap& bundles = bundleMapOf(work.target);
  // The first line of a name holds here too; a repeat passes without its other fields being
  // checked.
  if (bundles.find(name)) return true;

  // Filled outside the map and added once the fields have been read, so a bad line leaves no
  // half-filled bundle behind. `local_crc` stays 0, meaning not installed, until the version file
  // is read.
  const auto bundle = makePtr<BundleInfo>();
  BundleSettings& settings = bundle->settings;
  int32_t dl_type = 0, keep = 0, compress = 0;
  // The name becomes a path below the install folder.
  const bool is_sound =
      isSafeName(name) && readHex(fields[2], bundle->patch_crc) &&
      readHex(fields[3], bundle->bundle_crc) && readDecimal(fields[4], bundle->size) &&
      readDecimal(fields[7], settings.category) && readDecimal(fields[8], dl_type) &&
      readDecimal(fields[9], keep) && readDecimal(fields[10], compress);
  if (!is_sound) return false;

  settings.dl_type = BundleSettings::DL_Type(dl_type);
  settings.type = readType(fields[5]);
  settings.easy_type = readType(fields[6]);
  settings.keep = keep != 0;
  settings.compress = compress != 0;
  // Of 13 fields, the last two are dependencies. They are kept as written here and resolved at the
  // end of the parse.
  for (const std::string_view reference : fields.subspan(kBundleFields)) {
    bundle->dependencies.emplace_back(trim(reference));
  }
  bundles.set(name, bundle);
  work.bundleNames.push_back(name);
  return true;
}

bool FileCatalog::OnParseAssetTag(Fields fields, int32_t, WorkArea& work) {
  if (fields.size() < kAssetFields) return false;
  // An empty folder repeats the one before: after a line with "chara" and "a", one with "" and "b"
  // gives the key "chara/b".
  if (const std::string_view folder = trim(fields[1]); !folder.empty()) work.prevAssetDir = folder;
  const std::string_view file = trim(fields[2]);
  std::string key;
  key.reserve(work.prevAssetDir.size() + 1 + file.size());
  key.append(work.prevAssetDir).append(1, '/').append(file);

  AssetInfo asset;
  asset.extension = trim(fields[4]);
  asset.bundle_name = trim(fields[5]);
  // An empty field keeps the default base folder.
  if (const std::string_view base = trim(fields[3]); !base.empty()) asset.base_dir = base;
  // The first line of a name holds.
  assetMapOf(work.target).add(std::move(key), std::move(asset));
  return true;
}

// Entries registered in the secondary maps stay. The count of skipped saves starts afresh.
void FileCatalog::Clean() {
  primaryAssetMap.clear();
  primaryBundleMap.clear();
  counter = 0;
  patchVersion = localVersion = -1;
}

FileCatalog::AssetMap& FileCatalog::assetMapOf(Target target) {
  return target == Target::Primary ? primaryAssetMap : secondaryAssetMap;
}

FileCatalog::BundleMap& FileCatalog::bundleMapOf(Target target) {
  return target == Target::Primary ? primaryBundleMap : secondaryBundleMap;
}

// Returns a copy, which stays valid after Clean.
std::optional<AssetInfo> FileCatalog::GetAssetInfo(std::string_view assetName) const {
  const AssetInfo* asset = primaryAssetMap.find(assetName);
  if (!asset) asset = secondaryAssetMap.find(assetName);
  return asset ? std::optional(*asset) : std::nullopt;
}

// The caller shares the catalog's own object: `local_ver` and `local_crc` set on a primary bundle
// are what SaveVersionFile writes.
Ptr<BundleInfo> FileCatalog::GetBundleInfo(std::string_view bundleName) const {
  const Ptr<BundleInfo>* bundle = primaryBundleMap.find(bundleName);
  if (!bundle) bundle = secondaryBundleMap.find(bundleName);
  return bundle ? *bundle : nullptr;
}

const FileCatalog::AssetMap& FileCatalog::GetAssetMap(Target target) const {
  return target == Target::Primary ? primaryAssetMap : secondaryAssetMap;
}

const FileCatalog::BundleMap& FileCatalog::GetBundleMap(Target target) const {
  return target == Target::Primary ? primaryBundleMap : secondaryBundleMap;
}

std::vector<std::string> FileCatalog::GetBundleFiles() const {
  std::vector<std::string> names;
  for (const auto& [name, bundle] : primaryBundleMap) names.push_back(name);
  return names;
}

std::optional<std::vector<std::string>> FileCatalog::GetBundleFiles(
    BundleSettings::DL_Type dl_type) const {
  std::vector<std::string> names;
  for (const auto& [name, bundle] : primaryBundleMap) {
    if (bundle->settings.dl_type == dl_type) names.push_back(name);
  }
  if (names.empty()) return std::nullopt;
  return names;
}

bool FileCatalog::ParseCatalogFile(std::string data, bool isScrambled, Target target) {
  // Unscrambling comes before the search for a byte order mark. Left in, the mark would hide an
  // opening "<c>," and the catalog would be taken for one without a check line.
  if (isScrambled) Scramble::Decode(data);
  return parse(withoutByteOrderMark(data), &FileCatalog::OnParseLine_CatalogFile,
               &FileCatalog::OnParseComplete_CatalogFile, target);
}

bool FileCatalog::Load(const std::string& fname, ParseFunc cbParseLine,
                       ParseComplete cbParseComplete, bool isScrambled, Target target) {
  std::optional<std::string> data = tryRead(fname);
  if (!data) return false;
  if (isScrambled) Scramble::Decode(*data);
  return parse(withoutByteOrderMark(*data), cbParseLine, cbParseComplete, target);
}

bool FileCatalog::LoadCatalogFile(const std::string& fname, bool isScrambled) {
  return Load(fname, &FileCatalog::OnParseLine_CatalogFile,
              &FileCatalog::OnParseComplete_CatalogFile, isScrambled, Target::Primary);
}

// Expects the scrambled form that SaveVersionFile writes. There is no completion step, since these
// lines give bundles by name.
bool FileCatalog::LoadVersionFile(const std::string& fname) {
  return Load(fname, &FileCatalog::OnParseLine_VersionFile, nullptr, true, Target::Primary);
}

// A line such as "<bundle_ver>, ui, 3, 0000ABCD" sets the bundle "ui" to `local_ver` 3 and
// `local_crc` 0xABCD.
bool FileCatalog::OnParseLine_VersionFile(Fields fields, int32_t, WorkArea&) {
  const std::string_view tag = trim(fields[0]);
  if (tag == "<version>") return fields.size() >= 2 && readDecimal(fields[1], localVersion);
  if (tag != "<bundle_ver>") return true;

  int32_t version = 0;
  uint32_t crc = 0;
  if (fields.size() < 4 || !readDecimal(fields[2], version) || !readHex(fields[3], crc))
    return false;
  // A bundle that the catalog lacks is skipped, and so drops out of the file at the next save.
  if (const Ptr<BundleInfo>* bundle = primaryBundleMap.find(trim(fields[1]))) {
    (*bundle)->local_ver = version;
    (*bundle)->local_crc = crc;
  }
  return true;
}

bool FileCatalog::SaveVersionFile(const std::string& fname, int32_t frequency) {
  // With a frequency of 3 the counter runs 1, 2, 0, so the third call writes; below 1, each call
  // does. After a failed write, the next attempt waits for a full round again.
  counter = frequency < 1 ? 0 : (counter + 1) % frequency;
  if (counter != 0) return true;

  builder.clear();
  // Writes the catalog's version, which LoadVersionFile later reads back as `localVersion`.
  fmt::format_to(std::back_inserter(builder), "<version>, {}\n", patchVersion);
  for (const auto& [name, bundle] : primaryBundleMap) {
    // Without a line, the bundle's checksum stays 0 on the next load, so it still counts as not
    // installed.
    if (bundle->local_crc == 0) continue;
    fmt::format_to(std::back_inserter(builder), "<bundle_ver>, {}, {}, {:08X}\n", name,
                   bundle->local_ver, bundle->local_crc);
  }
  Scramble::Encode(builder);
  try {
    writeFile(fname, builder);
    return true;
  } catch (const FileError& error) {
    FileCatalog::outputErrorLog("{}", error.what());
    return false;
  }
}

void FileCatalog::RegisterAsset(std::string assetName, AssetInfo assetInfo) {
  secondaryAssetMap.set(std::move(assetName), std::move(assetInfo));
}

// Makes a new object: whoever holds the replaced one keeps the old values.
void FileCatalog::RegisterBundle(std::string bundleName, BundleInfo bundleInfo) {
  secondaryBundleMap.set(std::move(bundleName), makePtr<BundleInfo>(std::move(bundleInfo)));
}
