/*
 * Checks the parts below the loader one by one: the catalog and version file, scrambling and
 * checksums, caches and pools, the line parser, callback lists, file and bundle reading, picture
 * names and the companion tables. The tests before FileReading call their classes directly and
 * need no frames. Those on WorldTest have a scene, and step() moves the routines that read files
 * in slices. Tables are shared instances, so fill() changes the text for whoever holds the same
 * table.
 */
#include "assets/asset_bundle_def.h"
#include "assets/catalog/file_catalog.h"
#include "assets/download/storage.h"
#include "assets/loader/async_loader.h"
#include "assets/loader/bundle_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "assets/utility/cache.h"
#include "assets/utility/callback_list.h"
#include "assets/utility/crc32.h"
#include "assets/utility/csv_parser.h"
#include "assets/utility/debug_log.h"
#include "assets/utility/object_cache.h"
#include "assets/utility/object_pool.h"
#include "assets/utility/scramble.h"
#include "engine/io/zip_archive.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/records/card.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/navi_tables.h"
#include "shared/masterdata/sphere_tables.h"
#include "support/texture_mgr_rules.h"
#include "support/world_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Utility::Scramble;

TEST(Catalog, ReadsReferencesDefaultsAndDuplicates) {
  FileCatalog catalog;
  // An empty folder field repeats the folder of the asset line before, so "two" becomes "dir/two",
  // while "first" has none before it and becomes "/first". An empty base folder is not carried
  // over but takes the default. The second "dir/one" does not replace the first. Assets may name a
  // bundle by its number, although the bundle lines come later, so numbers are resolved once
  // everything is read.
  ASSERT_TRUE(catalog.ParseCatalogFile(
      "# note\r\n<v>, 7\r\n<x>,?\n"
      "<a>,,first,,.png,1\n<a>,dir,one,Base/,.txt,0\n<a>,,two,,,named\n<a>,dir,one,,,1\n"
      "<b>, main ,aB,0,5000000000,append,,3,2,1,2,1,2,-1\n"
      "<b>,main,bad,bad,bad,,,,,,\n"
      "<b>,other,1,1,1,N,a,0,0,0,0\n",
      false));
  EXPECT_EQ(catalog.patchVersion, 7);
  EXPECT_EQ(catalog.GetAssetInfo("/first")->bundle_name, "other");
  EXPECT_EQ(catalog.GetAssetInfo("dir/one")->base_dir, "Base/");
  EXPECT_EQ(catalog.GetAssetInfo("dir/two")->base_dir, "Assets/Resources/");
  EXPECT_EQ(catalog.GetAssetInfo("dir/two")->bundle_name, "named");

  const Ptr<BundleInfo> main = catalog.GetBundleInfo("main");
  using enum BundleSettings::Type;
  // The checksum is hexadecimal, the size needs more than 32 bits, and a flag is set by 1 and by 2
  // alike. The second line for main is dropped, unreadable values and all.
  EXPECT_TRUE(main->Equals(
      {.patch_crc = 0xAB,
       .size = 5'000'000'000,
       .settings = {APPEND, NORMAL, 3, BundleSettings::DL_Type::EASY_MODEL, true, true}}));
  // Bundles are numbered from 0 and the dropped duplicate takes no number, so 1 is "other". The 2
  // is past the end of the list and stays as text, as -1 does.
  EXPECT_THAT(main->dependencies, ElementsAre("other", "2", "-1"));
  EXPECT_THAT(catalog.GetBundleFiles(), ElementsAre("main", "other"));
  EXPECT_THAT(*catalog.GetBundleFiles(BundleSettings::DL_Type::EASY_MODEL), ElementsAre("main"));
  EXPECT_EQ(catalog.GetBundleFiles(BundleSettings::DL_Type::EASY_AVATAR), std::nullopt);

  // An asset registered by the program gives way to the catalog's of the same name. Clean() drops
  // what was parsed and keeps what was registered, which then shows.
  catalog.RegisterAsset("dir/two", {.bundle_name = "built in"});
  EXPECT_EQ(catalog.GetAssetInfo("dir/two")->bundle_name, "named");
  catalog.Clean();
  EXPECT_EQ(catalog.GetAssetInfo("dir/two")->bundle_name, "built in");
}

// A catalog saved with a byte-order mark keeps its first line, and with it the numbering.
TEST(Catalog, AByteOrderMarkCostsNoLine) {
  FileCatalog catalog;
  // If the mark stayed on the first line, its tag would be an unknown one and the line would be
  // passed over. Then "second" would be number 0 and own the asset "d/n".
  ASSERT_TRUE(catalog.ParseCatalogFile(
      "\xEF\xBB\xBF<b>,first,1,0,0,N,N,0,0,0,0\n<b>,second,2,0,0,N,N,0,0,0,0\n<a>,d,n,,,0\n",
      false));
  EXPECT_THAT(catalog.GetBundleFiles(), ElementsAre("first", "second"));
  EXPECT_EQ(catalog.GetAssetInfo("d/n")->bundle_name, "first");
}

TEST(Catalog, RefusesBadLines) {
  for (const char* line :
       {"<v>", "<v>,x", "<a>,d,n,,.png", "<b>,n,0,0,0,N,N,0,0,0", "<b>,n,0x1,0,0,N,N,0,0,0,0",
        "<b>,n,100000000,0,0,N,N,0,0,0,0", "<b>,n,0,0,,N,N,0,0,0,0", "<b>,/n,0,0,0,N,N,0,0,0,0",
        "<b>,n,0,0,0,N,N,0,x,0,0", "<c>,1\n<v>,1"}) {
    // A new catalog for each line, so that none is refused for what an earlier one left. Among the
    // lines are an asset with five fields instead of six, a bundle with ten instead of eleven, a
    // checksum with "0x", one of nine digits that does not fit 32 bits, an empty size and a name
    // that begins with a slash.
    EXPECT_FALSE(FileCatalog().ParseCatalogFile(line, false)) << line;
  }
}

// A download type is any number, and a line of another tag is passed over.
TEST(Catalog, TakesAnyDownloadTypeAndSkipsOtherTags) {
  FileCatalog catalog;
  ASSERT_TRUE(catalog.ParseCatalogFile("<x>,1\n<b>,n,0,0,0,N,N,0,4,0,0\n<b>,m,0,0,0,N,N,0,-1,0,0\n",
                                       false));
  EXPECT_EQ(toInt(catalog.GetBundleInfo("n")->settings.dl_type), 4);
  EXPECT_EQ(toInt(catalog.GetBundleInfo("m")->settings.dl_type), -1);
}

TEST(Catalog, WritesTheVersionFileAtItsFrequency) {
  const TemporaryFolder folder;
  FileCatalog catalog;
  catalog.ParseCatalogFile("<v>,3\n<b>,z,abc,0,0,N,N,0,0,0,0\n<b>,a,1,0,0,N,N,0,0,0,0", false);
  // Only z is marked as installed, so the file lists z and leaves out a.
  catalog.GetBundleInfo("z")->markInstalled();
  // With a frequency of 3 the first two calls write nothing and the third writes the file.
  for (int call = 1; call <= 3; ++call) {
    catalog.SaveVersionFile(folder / "v", 3);
    EXPECT_EQ(fileExists(folder / "v"), call == 3);
  }
  std::string text = readFile(folder / "v");
  Scramble::Decode(text);
  EXPECT_EQ(text, "<version>, 3\n<bundle_ver>, z, 0, 00000ABC\n");

  // Read back, whole and cut short: a line that lost its fields ends the reading.
  for (const auto& [cut, crc] : {std::pair{text.size(), 0xABCu}, {text.size() - 12, 0u}}) {
    FileCatalog reader;
    reader.ParseCatalogFile("<b>,z,abc,0,0,N,N,0,0,0,0", false);
    std::string scrambled = text.substr(0, cut);
    Scramble::Encode(scrambled);
    writeFile(folder / "cut", scrambled);
    EXPECT_EQ(reader.LoadVersionFile(folder / "cut"), crc != 0);
    EXPECT_EQ(reader.GetBundleInfo("z")->local_crc, crc);
    EXPECT_EQ(reader.localVersion, 3);
  }
}

TEST(Catalog, FindsEachOfManyNamesAndKeepsTheirOrder) {
  CatalogMap<int> map;
  // The second round proves that a cleared map finds its names again, after reserve() has asked
  // for more room than the map needs.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 3000; ++i) EXPECT_TRUE(map.add(fmt::format("a/{}", i), i));
    // add() refuses a name that is there and leaves its value, while set() replaces the value in
    // its place or appends a new name. That makes 3000 names and "b", 3001, with "a/2999" still
    // the last before "b".
    EXPECT_FALSE(map.add("a/7", -1));
    map.set("a/7", 70);
    map.set("b", 1);
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(*map.find(fmt::format("a/{}", i)), i == 7 ? 70 : i);
    EXPECT_EQ(map.find("a/3000"), nullptr);
    EXPECT_EQ(map.size(), 3001u);
    EXPECT_EQ(map.begin()[2999].first, "a/2999");
    map.clear();
    EXPECT_EQ(map.find("a/1"), nullptr);
    map.reserve(round == 0 ? 5000 : 0);
  }
}

TEST(Scrambling, FollowsThePositionInTheWholeData) {
  std::string data = "aaaaaaaa\xFF";
  // The key follows the position in the whole data and not in the range. At position 5 it stands
  // at 5 % 3 = 2, so the bytes from there get 3, 1, 2 and 3 added: a becomes d, b and c, and 0xFF
  // wraps round to 2.
  Scramble::Encode(data, 5, 4, "\1\2\3");
  EXPECT_EQ(data, "aaaaadbc\2");
  Scramble::Decode(data, 5, data.size() - 5, "\1\2\3");
  EXPECT_EQ(data, "aaaaaaaa\xFF");

  // A range with the default key takes the bytes that the whole data would take there.
  std::string whole = "0123456789";
  std::string range = whole;
  Scramble::Encode(whole);
  // Takes no key of its own, and so must agree with the bytes that the whole text got at positions
  // 5 to 7.
  Scramble::Encode(range, 5, 3);
  EXPECT_EQ(range, "01234" + whole.substr(5, 3) + "89");
  Scramble::Decode(range, 5, 3);
  EXPECT_EQ(range, "0123456789");

  // Long enough for the key to come round many times, with keys that do and do not divide the run.
  for (const std::string_view key : {"k3Vq8zRm", "\x80\xff\x01", "abcdefghijklmnopqrstuvwxyz"}) {
    std::string text(2000, '\0');
    // Stepping by 7, which has no factor in common with 256, goes through all the byte values.
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 7);
    std::string expected = text;
    // The expected bytes are worked out one at a time by the plain rule. The bytes before position
    // 3 and from 1900 on stay as they are, so a run that goes too far shows.
    for (size_t i = 3; i < 1900; ++i) {
      expected[i] = static_cast<char>(expected[i] + key[i % key.size()]);
    }
    std::string scrambled = text;
    Scramble::Encode(scrambled, 3, 1897, key);
    EXPECT_EQ(scrambled, expected) << key;
    Scramble::Decode(scrambled, 3, 1897, key);
    EXPECT_EQ(scrambled, text) << key;
  }

  // Several keys scramble one after another and unscramble in reverse; no keys change nothing.
  const std::vector<std::string> keys = {"\1\2", "\x10\x20\x30"};
  std::string twice = "abcdef";
  Scramble::Encode(twice, 0, twice.size(), keys);
  // Each key adds to what the one before has left, and each comes round at its own length. The a,
  // 0x61, gets 1 and 0x10 and becomes 0x72, the letter r. The d at position 3 gets 2 and 0x10 and
  // becomes v.
  EXPECT_EQ(twice, "r\x84\x94v\x86\x98");
  Scramble::Decode(twice, 0, twice.size(), keys);
  EXPECT_EQ(twice, "abcdef");
  Scramble::Encode(twice, 0, twice.size(), std::span<const std::string>());
  EXPECT_EQ(twice, "abcdef");
}

TEST(Scrambling, RewritesAFileWithTheKeysItIsGiven) {
  const TemporaryFolder folder;
  const std::filesystem::path path = folder / "f";
  std::string byDefault = "abcdef";
  Scramble::Encode(byDefault);
  const std::vector<std::string> keys = {"\1\2", "\x10\x20\x30"};
  // The expected text is only viewed, so byDefault has to live as long as the cases do.
  struct Case {
    std::function<bool()> encode;
    std::string_view after;
  };
  for (const auto& [encode, after] : {
           Case{[&] { return Scramble::Encode(path); }, byDefault},
           Case{[&] { return Scramble::Encode(path, "\1\2"); }, "bddffh"},
           Case{[&] { return Scramble::Encode(path, keys); }, "r\x84\x94v\x86\x98"},
           Case{[&] { return Scramble::Encode(path, std::span<const std::string>()); }, "abcdef"},
       }) {
    writeFile(path, "abcdef");
    EXPECT_TRUE(encode()) << after;
    EXPECT_EQ(readFile(path), after);
  }
  const std::filesystem::path missing = folder / "missing";
  // A missing file is a failure even with no keys, when there would be nothing to change, and the
  // attempt must not leave an empty file behind.
  for (const auto& given : {std::vector<std::string>{}, keys}) {
    EXPECT_FALSE(Scramble::Encode(missing, given)) << given.size();
    EXPECT_FALSE(fileExists(missing));
  }
  EXPECT_FALSE(Scramble::Encode(missing, "\1"));
  EXPECT_FALSE(Scramble::Encode(missing));
}

TEST(Checksums, AreTheStandardCrc32) {
  EXPECT_EQ(Utility::CRC32::Compute(""), 0u);
  EXPECT_EQ(Utility::CRC32::Compute("123456789"), 0xCBF43926u);
  EXPECT_EQ(Utility::CRC32::Compute("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
  // A length of 0 means the whole text. With 9 the bytes after the ninth are left out, so the
  // "xyz" does not count.
  EXPECT_EQ(Utility::CRC32::Compute("123456789", 0), 0xCBF43926u);
  EXPECT_EQ(Utility::CRC32::Compute("123456789xyz", 9), 0xCBF43926u);
  // Given a start value, the function goes on from it and returns the running value without the
  // final inversion. A checksum can so be taken in parts: begin with all bits set, hand each
  // result to the next part and invert the last one.
  const uint32_t half = Utility::CRC32::Compute("1234", 0, ~0u);
  EXPECT_EQ(~Utility::CRC32::Compute("56789", 0, half), 0xCBF43926u);
  EXPECT_EQ(Utility::CRC32::crc_table()[1], 0x77073096u);
}

// A file is read in pieces of the work buffer's length, whatever that length, and also when
// another computation holds the buffer or it has been released.
TEST(Checksums, OfAFileReadInPieces) {
  const TemporaryFolder folder;
  const std::filesystem::path path = folder / "f";
  std::string bytes(40000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + i / 7);
  writeFile(path, bytes);
  const uint32_t expected = Utility::CRC32::Compute(bytes);
  // A size of 0 asks for the default length. With 3 bytes the 40000 are read in 13334 pieces, the
  // last of a single byte, and 65536 takes the file in one.
  for (const size_t size : {size_t{0}, size_t{3}, size_t{65536}}) {
    Utility::CRC32::AllocateWorkBuffer(size);
    uint32_t crc = 0;
    EXPECT_TRUE(Utility::CRC32::Compute(path, crc));
    EXPECT_EQ(crc, expected) << size;
    EXPECT_EQ(Utility::CRC32::work_buffer().size(),
              size == 0 ? Utility::CRC32::DEFAULT_BUFFER_SIZE : size);
  }
  Utility::CRC32::ReleaseWorkBuffer();
  uint32_t crc = 0;
  EXPECT_TRUE(Utility::CRC32::Compute(path, crc));
  EXPECT_EQ(crc, expected);
  // The computation after the release went by without setting up the shared buffer again.
  EXPECT_TRUE(Utility::CRC32::work_buffer().empty());

  Utility::CRC32::AllocateWorkBuffer();
  // A value that no failed call may touch: the result is written only when the file could be read.
  crc = 7;
  EXPECT_FALSE(Utility::CRC32::Compute(folder / "missing", crc));
  EXPECT_EQ(crc, 7u);
}

// Counts the instances that it destroys.
struct CountingCache : Utility::Cache<std::string> {
  // Owns the instance from here on, and notes its text before the pointer frees it at the end of
  // the call.
  void destroy(std::unique_ptr<std::string> instance) override { destroyed.push_back(*instance); }
  std::vector<std::string> destroyed;
};

TEST(Caches, AnInstanceEndsWithItsLastReferenceUnlessForced) {
  CountingCache cache;
  Utility::Cache<std::string>::Handle handle;
  EXPECT_TRUE(cache.add("a", std::make_unique<std::string>("first"), handle));
  // One reference is the cache's own and the other the handle's.
  EXPECT_EQ(cache.getRefCount("a"), 2);
  auto second = std::make_unique<std::string>("second");
  // A refused instance stays with the caller. std::move() alone moves nothing, and add() must take
  // the pointer only once it accepts the name.
  EXPECT_FALSE(cache.add("a", std::move(second)));
  ASSERT_TRUE(second);
  EXPECT_EQ(*handle.instance(), "first");
  // Makes three references. The second Dispose() on the same handle does nothing, so two are left
  // and not one.
  const auto clone = handle.clone();
  handle.Dispose();
  handle.Dispose();
  EXPECT_EQ(cache.getRefCount("a"), 2);
  EXPECT_FALSE(handle.clone());
  EXPECT_EQ(handle.name(), "");
  // Gives up the cache's reference. The clone still holds the last one, so the text stays readable
  // and nothing is destroyed yet.
  cache.remove("a");
  EXPECT_STREQ(clone->c_str(), "first");
  EXPECT_TRUE(cache.destroyed.empty());

  EXPECT_TRUE(cache.add("b", std::make_unique<std::string>("b")));
  EXPECT_EQ(cache.getRefCount("b"), 1);
  auto forced = cache.getHandle("b");
  // Forced, it destroys the instance under a handle that is still out. That handle must then read
  // as empty, and disposing of it must not destroy the instance a second time.
  cache.removeAll(true);
  EXPECT_FALSE(forced);
  EXPECT_EQ(forced.instance(), nullptr);
  EXPECT_THAT(cache.destroyed, ElementsAre("b"));
  forced.Dispose();
  EXPECT_THAT(cache.destroyed, ElementsAre("b"));
  EXPECT_EQ(cache.getRefCount("b"), 0);
}

// Counts the records alive.
struct PooledNote : Utility::IPooledObject {
  // Can be counted only because copies are forbidden: a copy would lower the number at its end
  // without having raised it.
  static inline int alive = 0;
  PooledNote() { ++alive; }
  PooledNote(const PooledNote&) = delete;
  ~PooledNote() { --alive; }
  void clean() override { text.clear(); }

  std::string text;
};

TEST(Caches, APoolKeepsCleanedRecordsUpToItsLimit) {
  // A limit of 0 stands for the default of 16, and a negative one keeps nothing.
  for (const auto& [limit, kept] : {std::pair<int64_t, int>{0, 16}, {2, 2}, {-1, 0}}) {
    Utility::ObjectPool<PooledNote> pool(limit);
    std::vector<const PooledNote*> pushed;
    for (int i = 0; i < 20; ++i) {
      auto record = std::make_unique<PooledNote>();
      record->text = "used";
      // The addresses are kept for comparison alone: those past the limit point to records that
      // the pool has destroyed, and they are not looked at again.
      pushed.push_back(record.get());
      pool.Push(std::move(record));
    }
    // An empty pointer is ignored and takes up no place.
    pool.Push(nullptr);
    EXPECT_EQ(PooledNote::alive, kept) << limit;
    // The pool keeps the first records that it gets and hands back the newest of them first. With
    // a limit of 2 the second record comes out, then the first.
    for (int i = kept; i > 0; --i) {
      const auto record = pool.Pop();
      EXPECT_EQ(record.get(), pushed[i - 1]) << limit;
      EXPECT_EQ(record->text, "") << limit;
    }
  }
  EXPECT_EQ(PooledNote::alive, 0);
}

TEST(Caches, TheLeastRecentlyUsedGoesFirst) {
  Utility::ObjectCache objects;
  objects.initialize(2);
  // The second "a" is a use of the entry and not a new one, so "b" is the oldest when "c" needs a
  // place.
  for (const char* name : {"a", "b", "a", "c"}) objects.add(name, makePtr<Asset>());
  EXPECT_TRUE(objects.get("a") && objects.get("c") && !objects.get("b"));
  // A look at the entry counts as a use too, and a new object for a name keeps the count.
  const auto replaced = makePtr<Asset>();
  // This makes "a" the newest for a moment. Then "c" is replaced and moves ahead of it, so it is
  // "a" that "d" pushes out.
  objects.getCacheObject("a");
  objects.add("c", replaced);
  objects.add("d", makePtr<Asset>());
  EXPECT_EQ(objects._total_objects(), 2);
  EXPECT_EQ(objects.getCacheObject("c")->obj, replaced);
  EXPECT_FALSE(objects.getCacheObject("a"));

  // Without a limit until it is cleaned, then the default one.
  objects.initialize(-1);
  for (int i = 0; i < 40; ++i) objects.add(std::to_string(i), makePtr<Asset>());
  EXPECT_EQ(objects._total_objects(), 40);
  objects.clean();
  for (int i = 0; i < 40; ++i) objects.add(std::to_string(i), makePtr<Asset>());
  EXPECT_EQ(objects._total_objects(), Utility::ObjectCache::LIMIT_OBJECTS);

  VirtualStorage storage;
  // The limit counts bytes: two files of three make 6, one over 5, and the older file goes.
  storage.initialize(5);
  storage.store("a", "aaa");
  storage.store("b", "bbb");
  EXPECT_FALSE(storage.exists("a"));
  // Changes the data each time that it runs, which shows how often a file is decoded. Two loads of
  // "bbb" both give "cbb", so the decoded bytes were kept. A second run would have given "dbb".
  const auto bump = [](std::string& data) { ++data[0]; };
  std::string data;
  EXPECT_FALSE(storage.load("a", data, bump));
  ASSERT_TRUE(storage.load("b", data, bump));
  ASSERT_TRUE(storage.load("b", data, bump));
  EXPECT_EQ(data, "cbb");
  // New bytes under a path are decoded again, and their CRC-32 taken before that.
  storage.store("b", "xyz");
  uint32_t crc = 0;
  ASSERT_TRUE(storage.load("b", data, bump, crc));
  EXPECT_EQ(data, "yyz");
  EXPECT_EQ(crc, Utility::CRC32::Compute("xyz"));
  // The new bytes took the place of the old ones in the sum and were not added to them.
  EXPECT_EQ(storage._total_size(), 3);
  // A lower limit holds from the next store on.
  storage._limit_size(2);
  storage.store("c", "c");
  EXPECT_FALSE(storage.exists("b"));
  EXPECT_EQ(storage._total_size(), 1);

  // A use keeps a file: the one least recently used goes.
  storage.initialize(6);
  storage.store("a", "aaa");
  storage.store("b", "bbb");
  // Even the question whether a file exists counts as a use. It makes "b" the older one, which
  // then leaves for "c".
  EXPECT_TRUE(storage.exists("a"));
  storage.store("c", "ccc");
  EXPECT_FALSE(storage.getFile("b"));
  EXPECT_TRUE(storage.getFile("a"));
  EXPECT_EQ(storage._total_size(), 6);
  storage.clean();
  EXPECT_EQ(storage._limit_size(), VirtualStorage::LIMIT_SIZE);
  EXPECT_EQ(storage._total_size(), 0);
}

TEST(LineParser, CutsLinesAndFieldsAndStopsAtAFailure) {
  using Utility::CSVParser;
  std::vector<std::string> seen;
  // The lines go to the caller's object that the parser hands on.
  using Seen = std::vector<std::string>;
  // Writes a line as its number and its fields, each closed by a bar, so that an empty field can
  // be seen. Returning false for "stop" ends the parse.
  const CSVParser::OnParseLine<Seen> note = [](CSVParser::Fields fields, int32_t number,
                                               Seen& lines) {
    std::string line = std::to_string(number) + ":";
    for (const std::string_view field : fields) line.append(field).append("|");
    lines.push_back(line);
    return fields[0] != "stop";
  };
  int32_t counted = -1;
  const CSVParser::OnParseComplete<Seen> count = [&](int32_t lines, Seen&) {
    counted = lines;
    return true;
  };
  EXPECT_TRUE(CSVParser::exec("a,b\n", note, count, seen));
  // In a text in memory the final line feed opens one more line, which has a single empty field.
  // The same text read from a file has no such line.
  EXPECT_THAT(seen, ElementsAre("0:a|b|", "1:|"));
  EXPECT_EQ(counted, 2);

  // A comment needs "#" to open the line, spaces aside.
  seen.clear();
  counted = -1;
  // The comment is not handed on but still takes the number 0, so the next line is 1. The failure
  // keeps "later" from being read and the completion from being called, hence the -1.
  EXPECT_FALSE(CSVParser::exec("  #note\nx,#y\nstop\nlater", note, count, seen));
  EXPECT_THAT(seen, ElementsAre("1:x|#y|", "2:stop|"));
  EXPECT_EQ(counted, -1);

  // A reader counts its lines from 1; a resource reads as its text.
  seen.clear();
  std::istringstream reader("p , q\r\nr");
  EXPECT_TRUE(CSVParser::exec(&reader, note, count, seen));
  // The carriage return goes with the line's end, while the spaces round the comma stay in the
  // fields.
  EXPECT_THAT(seen, ElementsAre("1:p | q|", "2:r|"));
  EXPECT_EQ(counted, 2);
  // A reader or a resource that is not there is a failure and not an empty text. The completion
  // may be left empty.
  EXPECT_FALSE(CSVParser::exec(static_cast<std::istream*>(nullptr), note, {}, seen));
  EXPECT_FALSE(CSVParser::exec(Ptr<TextAsset>(), note, {}, seen));
  seen.clear();
  EXPECT_TRUE(CSVParser::exec(makePtr<TextAsset>("s"), note, {}, seen));
  EXPECT_THAT(seen, ElementsAre("0:s|"));
  EXPECT_TRUE(CSVParser::parseLine("# all of it", 7, note, seen));

  // A file reads as a reader would: from line 1, a final line feed ending the last line.
  const TemporaryFolder folder;
  const std::string mark = "\xef\xbb\xbf";
  // A byte-order mark is no content: a file with nothing else has no line, just as an empty one.
  for (const auto& [content, lines, total] : {
           std::tuple<std::string, std::vector<std::string>, int32_t>{"", {}, 0},
           {mark, {}, 0},
           {"\n", {"1:|"}, 1},
           {mark + "a,b\r\n", {"1:a|b|"}, 1},
           {"a\n\nb", {"1:a|", "2:|", "3:b|"}, 3},
       }) {
    writeFile(folder / "lines.csv", content);
    seen.clear();
    counted = -1;
    EXPECT_TRUE(CSVParser::load(folder / "lines.csv", note, count, seen)) << content;
    EXPECT_EQ(seen, lines) << content;
    EXPECT_EQ(counted, total) << content;
  }
  EXPECT_FALSE(CSVParser::load(folder / "missing.csv", note, count, seen));

  // A UTF-16 mark says which byte comes first; text cut short there does not read.
  using namespace std::string_literals;
  // The suffix s keeps the zero bytes, at which a plain literal would end. The mark stands in a
  // literal of its own because the letter a right after "\xfe" would be read as a further
  // hexadecimal digit.
  for (const auto& [content, lines] : {
           std::pair<std::string, std::vector<std::string>>{"\xff\xfe"
                                                            "a\0,\0\xe9\0\n\0"s,
                                                            {"1:a|\u00e9|"}},
           {"\xfe\xff"
            "\0x\0\r\0\n\0y"s,
            {"1:x|", "2:y|"}},
       }) {
    writeFile(folder / "wide.csv", content);
    seen.clear();
    EXPECT_TRUE(CSVParser::load(folder / "wide.csv", note, count, seen));
    EXPECT_EQ(seen, lines);
  }
  // The first text ends after half a character. The second ends with 0xD800, the first half of a
  // pair, and its other half is missing.
  for (const std::string& broken : {"\xff\xfe"
                                    "a"s,
                                    "\xff\xfe"
                                    "\0\xd8"s}) {
    writeFile(folder / "wide.csv", broken);
    EXPECT_FALSE(CSVParser::load(folder / "wide.csv", note, count, seen));
  }
}

TEST(CallbackLists, SkipTheGoneAndDropByOwner) {
  Utility::CallbackList<std::string, int> list;
  std::vector<std::string> heard;
  const auto note = [&](std::string who) {
    return [&heard, who](const std::string& name, const int& value) {
      heard.push_back(who + name + std::to_string(value));
    };
  };
  Object x, nobody;
  auto y = std::make_unique<Object>();
  // An empty function may be added, and calling the list does not trip over it.
  list.add(Utility::CallbackList<std::string, int>::Func());
  list.invoke("", 0);
  list.add(note("A"), &x);
  list.add(note("B"));
  list.add(note("C"), y.get());
  y.reset();
  list.invoke("n", 1);
  EXPECT_THAT(heard, ElementsAre("An1", "Bn1"));

  // Neither an owner that is unknown here nor a null one removes anything. In particular the null
  // does not match "B", which was added without an owner.
  list.remove(&nobody);
  list.remove(nullptr);
  Utility::CallbackList<std::string, int> rhs;
  rhs.add(note("D"));
  // Appends the entries of the other list in their order and leaves that list empty.
  list.add(std::move(rhs));
  EXPECT_TRUE(rhs.empty());
  heard.clear();
  list.invoke([&](const auto& entry) { entry.func("p", 2); });
  EXPECT_THAT(heard, ElementsAre("Ap2", "Bp2", "Dp2"));

  // The entry whose owner is gone stays until the list is emptied.
  list.remove(&x);
  // After "A" has gone the list has B, C and D, and the call passes over C, whose owner has ended.
  // The pool holds the entry of A, and removeAll() adds the other three to make four.
  size_t left = 0;
  list.invoke([&](const auto&) { ++left; });
  EXPECT_EQ(left, 2);
  EXPECT_EQ(list._pooled(), 1);
  list.removeAll();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list._pooled(), 4);

  // Entries come back out of the pool clean; only the owner named with an entry is its master.
  list.add(bind(&x, note("E")));
  list.add(note("F"), &x);
  EXPECT_EQ(list._pooled(), 2);
  list.remove(&x);
  heard.clear();
  list.invoke("q", 3);
  EXPECT_THAT(heard, ElementsAre("Eq3"));
}

TEST(CallbackLists, CalledEntriesGoBackToTheirPool) {
  using List = Utility::CallbackList<std::string, int>;
  struct Record {
    int32_t priority = 0;
    List callbacks;
  };
  Record record;
  int calls = 0;
  const auto count = [&](const std::string&, const int&) { ++calls; };
  record.callbacks.add(count);
  record.callbacks.add(count);
  // Moves the entries out, so a callback added during the calls joins the record's own list and
  // not the one being walked. That is why there are two calls and not three.
  List called = record.callbacks.take();
  // One who asks while the others hear waits for the next result.
  called.invoke([&](const auto& entry) {
    entry.func("a", 1);
    if (calls == 1) record.callbacks.add(count);
  });
  // Returns the two called entries to the pool for later use. The one added meanwhile is not
  // touched and still waits.
  record.callbacks.giveBack(std::move(called));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(record.callbacks._pooled(), 2);
  EXPECT_FALSE(record.callbacks.empty());

  // A record reset by assignment keeps them, and its waiting entry joins them.
  record = {};
  EXPECT_TRUE(record.callbacks.empty());
  EXPECT_EQ(record.callbacks._pooled(), 3);
}

TEST(AssetBundleDefs, ReadTheirWordsAndNameTheirFiles) {
  using Def = AssetBundleDef;
  // A line end after the word is ignored, but its case counts: "release" is unknown and gives the
  // default, as an empty or unfamiliar word does for the other kinds.
  EXPECT_EQ(Def::ConvertString2SceneEndRelease("Release\n"), Def::SCENE_END_RELEASE::Release);
  EXPECT_EQ(Def::ConvertString2SceneEndRelease("release"), Def::SCENE_END_RELEASE::Remain);
  EXPECT_EQ(Def::ConvertString2ResourceType("Texture"), Def::RESOURCE_TYPE::Texture);
  EXPECT_EQ(Def::ConvertString2ResourceType(""), Def::RESOURCE_TYPE::Other);
  EXPECT_EQ(Def::ConvertString2DivideType("DIV_OFF\r"), Def::DIVIDE_TYPE::DIV_ON);
  EXPECT_EQ(Def::ConvertString2ObjectType("Shader"), Def::OBJECT_KIND::Shader);
  EXPECT_EQ(Def::ConvertString2ObjectType("Mesh"), Def::OBJECT_KIND::Object);
  EXPECT_FALSE(Def::CheckObjectType(Def::OBJECT_KIND::Object));
  EXPECT_EQ(Def::ConvertAssetBundleFileName(""), "");
  EXPECT_EQ(Def::ConvertTableFileName("patch"), "patch.txt");

  std::string folder;
  // The result tells whether the folder exists. The path is filled in either way, so a caller can
  // name the folder that it did not find.
  EXPECT_TRUE(Def::GetSettingDirectoryPath(folder, "", false));
  EXPECT_TRUE(folderExists(folder));
  EXPECT_FALSE(Def::GetSettingDirectoryPath(folder, "no such folder", false));
  EXPECT_TRUE(folder.ends_with("/no such folder"));

  const auto info =
      Utility::DebugLog::applyDefaultChannelInfo(Utility::DebugLog::Channel::PATCH_SYSTEM);
  // The name of the file is made from the channel's own name.
  EXPECT_EQ(info.output_fname, "log_PATCH_SYSTEM.txt");
  EXPECT_EQ(info.output_target, Utility::DebugLog::Target::CONSOLE_DEBUG);
  EXPECT_EQ(Utility::DebugLog::applyDefaultChannelInfo(Utility::DebugLog::Channel::BUILD_BUNDLE)
                .output_target,
            Utility::DebugLog::Target::LOGFILE);
}

TEST(LogChannels, WriteNothingEvenWithTheLogOn) {
  std::vector<std::string> lines;
  engine::setLogSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  const bool was_enabled = Dbg::enabled();
  // With the log off, silence would prove nothing. The last line, which does arrive, shows that
  // the sink works.
  Dbg::set_enabled(true);
  Utility::DebugLog::output("fetched {}", 3);
  Utility::DebugLog::outputWarning("odd line {}", 4);
  Utility::LoaderLog::outputErrorLog("missing {}", "a");
  Utility::DebugLog::outputError(Utility::DebugLog::Channel::DOWNLOADER, "stalled");
  Dbg::Log("the game's own log");
  // The sink writes into a local list, so the flag and the sink are put back before the
  // assertions, one of which can leave the test early.
  Dbg::set_enabled(was_enabled);
  engine::setLogSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], testing::HasSubstr("the game's own log"));
}

using FileReading = WorldTest;

TEST_F(FileReading, GoesInSlicesOrInTurns) {
  const TemporaryFolder folder;
  writeFile(folder / "big", std::string(10 << 20, 'x'));
  writeFile(folder / "small", "s");

  LocalStorage storage;
  // Stays 0 until the callback runs, which happens once with the whole file and not for each
  // slice. The callback reads the size without a check, so a failed read has no place here.
  size_t size = 0;
  SceneObject::create("Reader")->addComponent<OZMComponent>()->startRoutine(storage.loadAsync(
      folder / "big", {}, [&](const std::optional<std::string>& data) { size = data->size(); }));
  step(2);
  EXPECT_EQ(size, 0);
  step(2);
  EXPECT_EQ(size, 10 << 20);

  // At once, whole, with the CRC-32 of the bytes as stored.
  std::string data;
  uint32_t crc = 0;
  const auto bump = [](std::string& bytes) { ++bytes[0]; };
  // The decoder turns the s into a t, but the checksum is that of the s: it is taken over the
  // bytes before they are decoded.
  ASSERT_TRUE(storage.load(folder / "small", data, bump, crc));
  EXPECT_EQ(data, "t");
  EXPECT_EQ(crc, Utility::CRC32::Compute("s"));
  EXPECT_FALSE(storage.load(folder / "lost", data, bump));

  std::vector<size_t> sizes;
  // Notes 0 for a reader without a buffer, which is how a file that cannot be read answers.
  const auto note = [&](const std::string&, AsyncLoader& reader) {
    sizes.push_back(reader.getBuffer() ? reader.getBuffer()->size() : 0);
  };
  AsyncLoader big(folder / "big", note), small(folder / "small", note), lost(folder / "lost", note);
  for (AsyncLoader* reader : {&big, &small, &lost}) reader->start();
  // The big file comes a megabyte at a time, and the small one waits its turn.
  step(2);
  // The lost file has nothing to read, so it answers first although it was started last.
  EXPECT_THAT(sizes, ElementsAre(0));
  // Ends after 100 frames at the latest, so a reader that gets stuck fails the test and does not
  // hang it.
  for (int frame = 0; frame < 100 && sizes.size() < 3; ++frame) step(1);
  EXPECT_THAT(sizes, ElementsAre(0, 10 << 20, 1));
  EXPECT_EQ(*big.getBuffer(), std::string(10 << 20, 'x'));
}

TEST_F(FileReading, AReaderThatGoesAwayOrAFileThatShrinksLeavesNoTornBuffer) {
  const TemporaryFolder folder;
  writeFile(folder / "big", std::string(3 << 20, 'x'));
  writeFile(folder / "next", "n");
  std::vector<std::string> told;
  const auto note = [&](const std::string&, AsyncLoader& reader) {
    told.push_back(reader.getBuffer() ? *reader.getBuffer() : "none");
  };
  auto gone = std::make_unique<AsyncLoader>(folder / "big", note);
  AsyncLoader next(folder / "next", note);
  gone->start();
  next.start();
  step(1);
  // The reader leaves in the middle of its file and must not be called. It also has to give up its
  // turn, or the one behind it would wait for good.
  gone.reset();
  for (int frame = 0; frame < 10 && told.empty(); ++frame) step(1);
  EXPECT_THAT(told, ElementsAre("n"));

  AsyncLoader shrinking(folder / "big", note);
  shrinking.start();
  step(1);
  // Shortens the file from 3 MiB to 1.5 MiB after the first frame of reading. The bytes announced
  // at the start can no longer come, and the reader answers with no buffer instead of a part of
  // one.
  std::filesystem::resize_file(folder / "big", 3 << 19);
  for (int frame = 0; frame < 10 && told.size() < 2; ++frame) step(1);
  EXPECT_THAT(told, ElementsAre("n", "none"));
}

// A bundle installed anew while it is read, as a download does it: written aside, then renamed.
TEST_F(FileReading, ASliceReadKeepsToTheFileItOpened) {
  const TemporaryFolder folder;
  // The tail has a letter of its own and the new file is longer and all n, so a mix of both files,
  // a short read or a wrong order would show.
  const std::string old_bytes = std::string(5 << 20, 'o') + std::string(1 << 20, 'd');
  writeFile(folder / "bundle", old_bytes);

  LocalStorage storage;
  std::optional<std::string> read;
  SceneObject::create("Reader")->addComponent<OZMComponent>()->startRoutine(storage.loadAsync(
      folder / "bundle", {}, [&](const std::optional<std::string>& data) { read = data; }));
  // The first slice is in; the rest is still to come.
  EXPECT_FALSE(read);
  writeFile(folder / "bundle", std::string(9 << 20, 'n'));
  step(3);
  ASSERT_TRUE(read);
  // Compared inside EXPECT_TRUE so that a failure prints the size and not six megabytes of text.
  EXPECT_TRUE(*read == old_bytes) << "the old file whole, " << read->size() << " bytes";
}

using BundleQueue = WorldTest;

// Loads end within the call, so with a running limit of one the requests made from a callback wait
// their turn: by priority, equals in order of arrival, one load for equal requests.
TEST_F(BundleQueue, WaitersGoByPriorityAndOneWhoJoinsWhileTheLoadAnswersIsServed) {
  const TemporaryFolder folder;
  const std::string dir = folder.path() + "/";
  // Each bundle is a small archive with the one text "t.txt". The bundle s is scrambled too, and
  // is asked for with the flag set to true.
  for (const char* name : {"x", "a", "b", "c"}) writeFile(dir + name, packZip({{"t.txt", name}}));
  std::string scrambled = packZip({{"t.txt", "s"}});
  Scramble::Encode(scrambled);
  writeFile(dir + "s", scrambled);

  BundleCache cache;
  const Ref<BundleLoader> loader = SceneObject::create("Loader")->addComponent<BundleLoader>();
  // Without a storage to read from, the loader refuses to start.
  EXPECT_FALSE(loader->initialize(&cache, nullptr));
  ASSERT_TRUE(loader->initialize(&cache, makePtr<LocalStorage>(), 1));

  std::vector<std::string> heard;
  const auto note = [&](std::string label) {
    return [&heard, label](const std::string&, const BundleHandle& handle) {
      heard.push_back(label + (handle ? "=loaded" : "=(none)"));
    };
  };
  bool joined = false;
  loader->addRequest("x", dir, 0, false, [&](const std::string&, const BundleHandle&) {
    heard.emplace_back("x");
    // Lets the requests below be made only once, even if this callback should be called again for
    // the request that joins it.
    if (std::exchange(joined, true)) return;
    // Asks for the very bundle whose load is just answering. It is served along with it, ahead of
    // those that wait.
    loader->addRequest("x", dir, 0, false, note("x again"));
    loader->addRequest("a", dir, 5, false, note("a"));
    loader->addRequest("lost", dir, 0, true, note("lost"));
    loader->addRequest("b", dir, 0, false, note("b"));
    loader->addRequest("c", dir, 5, false, note("c"));
    // Joins the request for "a" that waits already. It shares that load but does not bring it
    // forward, for all its -9. The order is so lost and b with 0, a and c with 5, and s with 9.
    loader->addRequest("a", dir, -9, false, note("a twice"));
    loader->addRequest("s", dir, 9, true, note("s"));
  });
  EXPECT_THAT(heard, ElementsAre("x", "x again=loaded", "lost=(none)", "b=loaded", "a=loaded",
                                 "a twice=loaded", "c=loaded", "s=loaded"));
  // The cache's own reference is all that is left, since the handles given to the callbacks have
  // been let go.
  EXPECT_EQ(cache.getRefCount("a"), 1);

  // The same name in another folder is another request, and waits; shutting down fails it.
  heard.clear();
  cache.clean();
  EXPECT_EQ(cache._count(), 0);
  loader->addRequest("b", dir, 0, false, [&](const std::string&, const BundleHandle&) {
    // The name is the same as that of the bundle just loaded but the folder is another, so it may
    // not be answered with that bundle. Both requests still wait when finalize() comes, which
    // fails them in their order.
    loader->addRequest("b", dir + "elsewhere/", 0, false, note("b elsewhere"));
    loader->addRequest("c", dir, 0, false, note("c"));
    loader->finalize();
  });
  EXPECT_THAT(heard, ElementsAre("b elsewhere=(none)", "c=(none)"));
  EXPECT_FALSE(loader->load("a", dir, false));
}

using Pictures = WorldTest;

template <class Table>
Ref<Table> fill(const std::string& text) {
  // Every file that the table asks for is answered with the same text. The instance returned is
  // the shared one, so filling the same table again concerns those who got it earlier.
  Table::Instance()->loadNow([&](const std::string&) { return text; });
  return Table::Instance();
}

TEST_F(Pictures, AreNamedByRule) {
  using T = TextureMgr;
  using R = TextureMgrRules;
  // Ids are padded with zeros and cut into folders: 10000000 gives 10 and 000, while 1234567, with
  // seven digits, gives 12 and 345. An enemy's parts 31, 2 and 5 join as 31002005. The stamp 1234
  // is padded to 01234 and lies in the folder of its first three digits, 012.
  const std::pair<std::string, std::string> pictures[] = {
      {R::cardIcon(20, 10000000, 1), "chr20/10/000/chr20_10000000_01"},
      {R::naviIcon(81, 1234567), "chr81/12/345/chr81_1234567"},
      {R::enemyIcon(20, 0), "chr20/00/000/chr20_00000000"},
      {R::enemyIcon(20, 31, 2, 5), "chr20/31/002/chr20_31002005"},
      {T::loadCharIconName(71, 1, 2, 3), "chr71/01/002/chr71_01002003"},
      {T::getCardBGName(RARITY::LEGEND, 20), "chrbg/20/chrbg20_07"},
      {R::cardFrame(40, RARITY::RARE), "chrframe40/Card40_Frame_03"},
      {T::getBuddyIconName(50001002, 20), "buddy20/50/001/buddy20_50001002"},
      {R::sphereBG(20, RARITY::SUPERRARE), "spherebg/20/Spherebg20_00"},
      {R::sphereBG(20, RARITY::RARE), "spherebg/20/Spherebg20_02"},
      {T::getItemIconNamePictID(30, 2, 1), "item21/item21_00030"},
      {T::getChatStampIconName(1234, 2), "chat/stamp/02/012/chat_stamp_02_01234"},
      {T::getEventPageBgTexName(5, 0), "eventpage/bg/eventpage_bg_00000000_00"}};
  for (const auto& [name, expected] : pictures) EXPECT_EQ(name, "05_Image_Assets/" + expected);

  // These are sprites, named without a folder. The id 9999999 is one less than the 10000000 above,
  // has a digit too few, and gives an empty name instead of a wrong one.
  const std::pair<std::string, std::string> sprites[] = {
      {R::cardIcon(20, 9999999, T::kPlain), ""},
      {T::getCardFrameIconName(RARITY::LEGEND, 40, true), "Card40_Frame_07"},
      {T::getCardFrameIconName(RARITY::ULTRARARE, 20, true), "Card20_Frame_05_01"},
      {T::getTypeIconName(ATTR::FIRE, 1), "type10_000_0"},
      {T::getSkillDravelIconName(DRAVEL_TYPE::ALCHEMIST, 20), "Card20_Job_99"},
      {T::getMatTypeIconName(CARD_MATERIAL_TYPE::BUDDY_EVOLUTION, 20), "Buddy20_Element_02"},
      {T::getSpherePlusBaseIconName(SPHR_TYPE::CHALICE, RARITY::RARE, 10), "Sphere10_PlusBase02"}};
  for (const auto& [name, expected] : sprites) EXPECT_EQ(name, expected);

  // The rarities 1, 3 and 8 lead to three neighbouring pictures, and for 0 there is none, which -1
  // tells.
  for (const auto& [rarity, pict_id] : {std::pair(8, 10042), {3, 10041}, {1, 10040}, {0, -1}}) {
    EXPECT_EQ(T::getRewardPictID(REWARD_TYPE::CARD, rarity), pict_id);
  }
}

TEST_F(Pictures, AMissingRowOrPictureAnswersWithNothing) {
  int nothings = 0;
  // Counts the empty answers alone. No frame is stepped in this test, so the answers have to come
  // within the calls.
  const TextureMgr::OnLoad count = [&](Ptr<Texture> texture) { nothings += !texture; };
  TextureMgr::loadCardIconAsync(makePtr<proto::CardInfo>(), 20, count);
  TextureMgr::loadAsync("settings/secrets.cfg", count);
  EXPECT_EQ(nothings, 2);
  // A picture id too small to name a picture answers too, so that a reused icon is cleared.
  TextureMgr::loadCardIconPictIDAsync(5, 20, TextureMgr::kPlain, count);
  EXPECT_EQ(nothings, 3);
}

// A gimmick row without icons must still hear, or the room it prepares waits for ever.
TEST_F(Pictures, GimmickIconsAnswerOnceEvenWithoutIds) {
  // One entry for each answer, so that an answer without pictures can be told from no answer.
  std::vector<std::vector<std::string>> answers;
  const FileLoader::AssetsCallback note = [&](const FileLoader::AssetMap& loaded) {
    answers.emplace_back();
    for (const auto& [name, asset] : loaded) answers.back().push_back(name);
  };
  TextureMgr::loadGimmickIconsAsync({}, note);
  ASSERT_EQ(answers.size(), 1U);
  EXPECT_THAT(answers[0], IsEmpty());
  const std::vector<int32_t> ids{3, 7};
  TextureMgr::loadGimmickIconsAsync(ids, note);
  EXPECT_EQ(answers.size(), 2U);  // pictures that are not there answer too, all together
}

TEST_F(Pictures, ASceneBackgroundChangesOnlyForAPictureThatCame) {
  const Ref<SceneObject> bg = SceneObject::create("Bg_Test");
  const Ref<TextureWidget> widget = bg->addComponent<TextureWidget>();
  const Ptr<Texture> first = TextureMgr::load("backdrops/Bg_Night_00");
  ASSERT_TRUE(first);
  widget->set_texture(first);
  // The widget is found by its object's name. Since no such picture comes, it keeps the one that
  // it has and does not go blank.
  TextureMgr::loadAsyncSceneBg("backdrops/Nowhere", "Bg_Test");
  step();
  EXPECT_EQ(widget->texture(), first);
  TextureMgr::loadAsyncSceneBg("backdrops/Bg_Dawn_00", "Bg_Test");
  step();
  EXPECT_NE(widget->texture(), first);
  EXPECT_TRUE(widget->texture());
}

using CompanionTables = WorldTest;

TEST_F(CompanionTables, ABuddysEmptySlotShowsWhatALaterStageBrings) {
  // Writes the row of one stage: its id, its limit count, the skills of the first and third slot
  // and the id of the next stage, where 0 ends the chain. A first skill of 0 is written as an
  // empty column.
  const auto stage = [](int id, int count, int first, int third, int next) {
    return fmt::format("{},1,Name,RARE,{},10,0,{},,,,,,,,,,,,{},,,,,,7,1,5,{}\n", id, count,
                       first ? std::to_string(first) : "", third, next);
  };
  const auto buddies = fill<BuddyDataContainer>(stage(1, 0, 11, 0, 2) + stage(2, 1, 11, 0, 3) +
                                                stage(3, 2, 11, 33, 4) + stage(4, 3, 0, 44, 0));
  const BuddyCsvData& first = *buddies->getBuddyCsvData(1);
  EXPECT_EQ(first.GetSkillNum(), 1);
  // Stage 1 has no third skill, so the chain is followed until stage 3 brings 33. That stage has
  // the count 2, which is shown as two plus signs. Slot 0 is filled from the start and misses
  // nothing, and slot 1, which no stage fills, gives 3.
  EXPECT_EQ(buddies->GetSkills(first)[2].skillid, 33);
  EXPECT_EQ(buddies->GetMissingLimit(first, 2), "++");
  EXPECT_EQ(buddies->GetMissingLimitCount(first, 1), 3);
  EXPECT_EQ(buddies->GetMissingLimitCount(first, 0), 0);
  // Stage 4 has 44 in its third column but nothing in its first, and so answers 0 for this slot.
  EXPECT_EQ(buddies->getBuddyCsvData(4)->GetSkillID(2), 0);
  // The family is the whole chain, whichever member is asked: stage 2 finds stage 1 before it as
  // well as the two after.
  EXPECT_EQ(buddies->getBuddyCsvDataArray(2).value().size(), 4);
  // An id without a row has no family at all.
  EXPECT_FALSE(buddies->getBuddyCsvDataArray(9).has_value());
  // The rarity column names a member; the row holds its number, 0 for a name that is none.
  EXPECT_EQ(first.rarity, toInt(RARITY::RARE));
  // Comes last because it fills the same shared table, to which the row used above belongs.
  EXPECT_EQ(fill<BuddyDataContainer>("9,1,Name,GRAND")->getBuddyCsvData(9)->rarity, 0);
}

TEST_F(CompanionTables, ReadPricesFlagsCommentsAndTimes) {
  EXPECT_EQ(fill<BuddyEvoPriceContainer>("RARE,1,2,3,4,5")->getPrice(toInt(RARITY::RARE), 5), 5);
  // A sphere's prices are named by the count they reach; it has no over-limit price.
  const auto sphere_prices = fill<SphrEvoPriceContainer>("RARE,1,2,3,4,5");
  const SphrEvoPriceCsvData& row = *sphere_prices->datacontainer().at(toInt(RARITY::RARE));
  EXPECT_THAT((std::array{row.evo1_price, row.evo2_price, row.evo3_price, row.evo4_price}),
              ElementsAre(1, 2, 3, 4));
  std::vector<int32_t> by_count;
  // Goes one past each end: the counts 0 and 5 have no price and give 0, as a rarity without a row
  // does.
  for (int32_t count = 0; count <= 5; ++count) {
    by_count.push_back(sphere_prices->getPrice(toInt(RARITY::RARE), count));
  }
  EXPECT_THAT(by_count, ElementsAre(0, 1, 2, 3, 4, 0));
  EXPECT_EQ(sphere_prices->getPrice(toInt(RARITY::LEGEND), 1), 0);
  // The rows do not name the class that they are for: their order decides. A 0 in the second
  // column clears isForce, and an empty column leaves it set.
  const auto models = fill<BuddyChangeModelDataContainer>("#\n7,0\n8,");
  EXPECT_EQ(models->GetCsvData(DRAVEL_TYPE::MERCENARY)->costumeId, 7);
  EXPECT_FALSE(models->GetCsvData(DRAVEL_TYPE::MERCENARY)->isForce);
  EXPECT_EQ(models->GetCsvData(DRAVEL_TYPE::GOLDWARDEN)->costumeId, 8);
  EXPECT_TRUE(models->GetCsvData(DRAVEL_TYPE::GOLDWARDEN)->isForce);

  // Only a 1 sets an equip flag; the columns after the flags still read in their places.
  const auto sphere =
      fill<SphrContainer>("1,1,Orb,,CHALICE,RARE,0,1,1,2,1,x,1,55,0,0,0,0,TURN_AFTER,3,,0,2")
          ->getData(1);
  std::vector<bool> may_equip;
  for (int type = 0; type <= 5; ++type)
    may_equip.push_back(sphere->isEquipLimit(DRAVEL_TYPE(type)));
  EXPECT_THAT(may_equip, ElementsAre(false, false, true, false, true, false));
  EXPECT_EQ(sphere->skill_id, 55);
  EXPECT_EQ(sphere->play_cond.cond, SPHR_PLAY_CONDITION::TURN_AFTER);
  EXPECT_EQ(sphere->play_cond.param, 3);
  EXPECT_EQ(sphere->evo_id, 2);
  EXPECT_EQ(sphere->rarity, toInt(RARITY::RARE));

  const auto comments = fill<NaviCommentDataContainer>("100,Hello,5,wave,Up<br>again");
  // The "<br>" of the table becomes a line feed. An entry that the table does not have gives an
  // empty text.
  EXPECT_EQ(comments->getCommentText(1, 100), "Up\nagain");
  EXPECT_EQ(comments->getCommentText(2, 100), "");
  const auto times = fill<NaviTimeMessageDataContainer>("noon,13:00,a,0\n6:30,23:00,b,1");
  // Times are kept in minutes from midnight: 6:30 is 6 * 60 + 30 = 390 and 23:00 is 1380. The row
  // that begins with "noon" is no time and is left out.
  EXPECT_THAT(times->navi_time_message_list(), ElementsAre(testing::FieldsAre(390, 1380, "b", 1)));
}

}  // namespace
