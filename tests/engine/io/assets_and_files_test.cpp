/*
 * Checks asset lookup and lifetime, zip bundles, file writing, stored settings, digests and a few
 * device calls. A small ".link" asset type is registered for these tests, so that one asset can
 * keep another alive and refer across stores. Stores points the global resource folder at a
 * temporary one and puts it back afterwards. The file tests look at what is left on disk after a
 * write that fails or is not finished.
 */
#include "engine/device/device.h"
#include "engine/io/bundle.h"
#include "engine/io/digest.h"
#include "engine/io/paths.h"
#include "engine/io/resources.h"
#include "engine/io/stored_settings.h"
#include "engine/io/zip_archive.h"
#include "support/world_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// A ".link" file names the asset that it holds on to.
struct Link : Asset {
  // An owning pointer: the target stays loaded for as long as the link does.
  Ptr<Asset> target;
};

const AssetDecoder kLinks(".link", [](AssetFile& file) -> Ptr<Asset> {
  const auto link = makePtr<Link>();
  // Resolves the name through the store that the link came from, so a link in a bundle looks in
  // that bundle first.
  link->target = file.store.resolve(file.bytes);
  if (!link->target) fail("no target");
  return link;
});

class Stores : public WorldTest {
 protected:
  Stores() {
    // The file starts with a byte order mark, which must not show up in the text.
    writeFile(folder / "a/note.txt", "\xEF\xBB\xBFnote");
    // The link's own name without its extension is also a/note, so it has to find the text file
    // beside it and not itself.
    writeFile(folder / "a/note.link", "a/note");
    writeFile(folder / "a/deep/more.v2.csv", "built in");
    // Names itself with no other candidate, so loading it must end in an error instead of
    // recursing.
    writeFile(folder / "ab/loop.link", "ab/loop");
    Resources::setFolder(folder.path());
  }
  ~Stores() override { Resources::setFolder(original); }

  TemporaryFolder folder;
  // Initialised before the constructor body changes the folder, so it holds the earlier value for
  // the destructor.
  std::string original = Resources::folder();
};

TEST_F(Stores, FindByNameAndType) {
  EXPECT_EQ(Resources::load<TextAsset>("a/note")->text(), "note");
  EXPECT_EQ(Resources::load("a/note").as<Link>()->target, Resources::load("a/note.txt"));
  // Just the last extension is dropped from a name: more.v2.csv is found as more.v2.
  EXPECT_EQ(Resources::load("a/deep/more.v2")->name(), "more.v2");
  // An empty name, a folder, a name cut too short, a path with dots and a rooted path all find
  // nothing, without throwing.
  for (const char* name : {"", "a", "a/deep/more", "a/../a/note", "/a/note"}) {
    EXPECT_FALSE(Resources::load(name)) << name;
  }
  // The folder ab shares the prefix but is not listed.
  EXPECT_THAT(Resources::list("a"), ElementsAre("a/deep/more.v2.csv", "a/note.link", "a/note.txt"));
  EXPECT_THAT([] { Resources::load("ab/loop"); }, ThrowsMessage<Error>(HasSubstr("ab/loop.link")));
}

TEST_F(Stores, UnloadingKeepsOnlyWhatIsHeld) {
  const size_t before = AssetStore::loadedBytes();
  Ptr<Link> link = Resources::load<Link>("a/note");
  // Nothing but the link holds the text file now, so both must survive this call.
  Resources::unloadUnused();
  EXPECT_EQ(Resources::load("a/note.txt"), link->target);
  // The count goes by file size: 3 + 4 bytes for the mark and "note", and 6 for "a/note", make 13.
  EXPECT_EQ(AssetStore::loadedBytes(), before + 13);
  link = nullptr;
  Resources::unloadUnused();
  EXPECT_EQ(AssetStore::loadedBytes(), before);
}

TEST_F(Stores, ABundleRefersToItselfFirstAndItsAssetsOutliveIt) {
  writeFile(folder / "bundle", packZip({{"near.link", "a/deep/more.v2"},
                                        {"far.link", "a/note.txt"},
                                        {"a/deep/more.v2.csv", "bundled"}}));
  // The bundle is a temporary and is gone after this line, while the link and its target stay
  // usable.
  const Ptr<Link> near = AssetBundle::openFile(folder / "bundle")->load<Link>("near");
  // The same name also exists in the resource folder with other content, so the text tells which
  // store was asked first.
  EXPECT_EQ(near->target.as<TextAsset>()->text(), "bundled");
  const auto inMemory = AssetBundle::openBytes(readFile(folder / "bundle"), "bundle");
  // The bundle has no such entry, so the link falls back to the resources and shares the asset
  // loaded there.
  EXPECT_EQ(inMemory->load<Link>("far")->target, Resources::load("a/note.txt"));
}

TEST_F(Stores, ADamagedBundleNeverGivesWrongBytes) {
  const std::string text(300, 'x');
  const std::string sound = packZip({{"text.txt", text}});
  for (size_t i = 0; i < sound.size(); ++i) {
    std::string garbled = sound;
    garbled[i] ^= 0x55;
    // Two kinds of damage at each position: one changed byte, and a cut just before it.
    for (const std::string& bytes : {garbled, sound.substr(0, i)}) {
      try {
        // The right text and no entry at all both pass; wrong bytes do not. An exception passes
        // too if it names the bundle.
        EXPECT_EQ(AssetBundle::openBytes(bytes, "pack01")->read("text").value_or(text), text);
      } catch (const Error& error) {
        EXPECT_THAT(error.what(), HasSubstr("pack01"));
      }
    }
  }
}

TEST(Files, RefuseNamesThatLeaveTheFolder) {
  for (const char* name : {"", "/etc/passwd", "..", "a/../../b", "\\share"}) {
    EXPECT_THROW(joinPath("folder", name), Error) << name;
  }
  EXPECT_EQ(joinPath("folder/", "a/b.c"), "folder/a/b.c");
}

TEST(Files, AnUnfinishedWriteLeavesTheOldFile) {
  const TemporaryFolder folder;
  writeFile(folder / "sub/file", "old");
  // The writer is a temporary that ends with this statement, before anything has declared the file
  // complete.
  FileWriter(folder / "sub/file").write("half");
  EXPECT_EQ(readFile(folder / "sub/file"), "old");
  EXPECT_THAT(listFiles(folder.path(), Depth::All), ElementsAre("sub/file"));
  EXPECT_THAT([&] { readFile(folder / "gone"); }, ThrowsMessage<FileError>(HasSubstr("/gone")));
}

TEST(Files, ASetOfFilesIsReplacedOnlyWhenEachOfThemCanBeWritten) {
  const TemporaryFolder folder;
  writeFile(folder / "a", "old a");
  writeFile(folder / "b", "old b");
  writeFile(folder / "plain", "not a folder");
  // The last one cannot be written: none is replaced, and nothing is left behind.
  const std::array refused = {FileContent{folder / "a", "new a"},
                              FileContent{folder / "b", "new b"},
                              FileContent{folder / "plain/c", "new c"}};
  EXPECT_THROW(writeFiles(refused), FileError);
  EXPECT_EQ(readFile(folder / "a"), "old a");
  EXPECT_EQ(readFile(folder / "b"), "old b");
  EXPECT_THAT(listFiles(folder.path(), Depth::All), ElementsAre("a", "b", "plain"));

  // The folder sub does not exist yet and is made along the way.
  const std::array files = {FileContent{folder / "a", "new a"}, FileContent{folder / "sub/c", "c"}};
  writeFiles(files);
  EXPECT_EQ(readFile(folder / "a"), "new a");
  EXPECT_EQ(readFile(folder / "sub/c"), "c");
  EXPECT_THAT(listFiles(folder.path(), Depth::All), ElementsAre("a", "b", "plain", "sub/c"));
}

using StoredValues = WorldTest;

TEST_F(StoredValues, LastBetweenRunsForTheOwnerOnly) {
  StoredSettings::setInt("count", -7);
  StoredSettings::setFloat("volume", 0.1f);
  // Key and value contain characters that a text format could take for separators or escapes.
  StoredSettings::setString("a=b\n", "c + %20\nd");
  StoredSettings::setInt("gone", 1);
  StoredSettings::remove("gone");
  // No save is called: the step writes the settings, and reload then makes the checks read them
  // from the file.
  step();
  StoredSettings::reload();

  EXPECT_EQ(StoredSettings::getInt("count"), -7);
  EXPECT_EQ(StoredSettings::getFloat("volume"), 0.1f);
  EXPECT_EQ(StoredSettings::getString("a=b\n"), "c + %20\nd");
  // A value stored as a float is not converted, so the caller's default comes back.
  EXPECT_EQ(StoredSettings::getInt("volume", 5), 5);
  EXPECT_FALSE(StoredSettings::has("gone"));
  EXPECT_EQ(std::filesystem::status(Paths::data() + "/settings.dat").permissions(),
            std::filesystem::perms(0600));
}

TEST_F(StoredValues, SurviveADamagedFile) {
  StoredSettings::setString("name", "Ysolt");
  StoredSettings::save();
  const std::string path = Paths::data() + "/settings.dat";
  const std::string sound = readFile(path);
  writeFile(path, sound.substr(0, sound.size() - 3));
  StoredSettings::reload();

  expectError("settings.dat is damaged");
  EXPECT_EQ(StoredSettings::getString("name"), "Ysolt");
  step();
  // The step has written the file again, byte for byte as it was before the cut.
  EXPECT_EQ(readFile(path), sound);
}

TEST(Digests, GiveTheStandardValues) {
  // The second argument is the checksum so far, so two pieces give the known check value for
  // "123456789".
  EXPECT_EQ(crc32Of("6789", crc32Of("12345")), 0xCBF43926);
  EXPECT_EQ(toHex(sha1Of("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  for (const auto& [bytes, text] :
       {std::pair("", ""), {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}}) {
    EXPECT_EQ(toBase64(bytes), text);
    EXPECT_EQ(fromBase64(text), bytes);
  }
  // Missing padding, too much padding, data after the padding, and a character of the URL alphabet
  // are all refused.
  for (const char* text : {"Zg", "Z===", "Zg==Zg==", "Zm9-"})
    EXPECT_FALSE(fromBase64(text)) << text;
}

TEST(Devices, OpenOnlyWebAddresses) {
  // This opener accepts anything, so a refusal below comes from the check in openUrl itself.
  Device::setUrlOpener([](const std::string&) { return true; });
  EXPECT_TRUE(Device::openUrl("https://example.com/?a=b;c"));
  for (const char* url : {"file:///etc/passwd", "--help", "http://a\nb"}) {
    EXPECT_FALSE(Device::openUrl(url)) << url;
  }
  Device::setUrlOpener(nullptr);
}

TEST(Devices, MakeRandomUuids) {
  // The fixed 4 is the version of a random UUID, and 8, 9, a or b carries its variant bits.
  EXPECT_THAT(Device::newUuid(), testing::MatchesRegex("[0-9a-f]{8}-.{4}-4.{3}-[89ab].{3}-.{12}"));
  EXPECT_NE(Device::newUuid(), Device::newUuid());
}

}  // namespace
