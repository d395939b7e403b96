#include "engine/io/digest.h"
#include "engine/io/stored_settings.h"
#include "shared/secrets/aes2.h"
#include "shared/settings/settings_mgr.h"
#include "shared/update_check/ignore_update_setting.h"
#include "support/fake_asset_source.h"
#include "support/world_test.h"

namespace {

TEST(Cipher, IsRijndaelWithA256BitBlock) {
  EXPECT_EQ(AES2::EncryptRJ256("0123456789abcdefghijklmnopqrstuv",
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "uuid"),
            "7bpCZ3p4pVjUgEZqG3yO+3pxolq3v88PFYDdO52488M=");
  EXPECT_EQ(
      AES2::DecryptRJ256("0123456789abcdefghijklmnopqrstuv", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345",
                         "7bpCZ3p4pVjUgEZqG3yO+3pxolq3v88PFYDdO52488M="),
      "uuid");
}

TEST(Cipher, GivesTextsBackFromWholeBlocks) {
  const std::pair<std::string, size_t> kCases[] = {
      {"", 0}, {std::string(32, 'a'), 44}, {std::string(31, 'a') + "火", 88}};
  for (const auto& [text, length] : kCases) {
    EXPECT_EQ(AES2::EncryptRJ256(text).size(), length);
    EXPECT_EQ(AES2::DecryptRJ256(AES2::EncryptRJ256(text)), text);
  }
  EXPECT_THROW(AES2::DecryptRJ256("abc"), Error);
  EXPECT_THROW(AES2::DecryptRJ256(toBase64(std::string(16, 'a'))), Error);
}

TEST(Cipher, GivesTheSameTextsWithTheProcessorsInstructionsAsWithTheTables) {
  const std::string key = "0123456789abcdefghijklmnopqrstuv";
  const std::string iv = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  std::string text;
  for (int i = 0; i < 1000; ++i) text += static_cast<char>(' ' + (i * 37 + i / 95) % 95);
  using Engine = AES2::Engine;
  for (const size_t size : {1, 31, 32, 33, 95, 1000}) {
    const std::string plain = text.substr(0, size);
    const std::string by_tables = AES2::EncryptRJ256(key, iv, plain, Engine::Tables);
    EXPECT_EQ(AES2::EncryptRJ256(key, iv, plain, Engine::Processor), by_tables) << size;
    EXPECT_EQ(AES2::DecryptRJ256(key, iv, by_tables, Engine::Processor), plain) << size;
    EXPECT_EQ(AES2::DecryptRJ256(key, iv, by_tables, Engine::Tables), plain) << size;
  }
}

class Settings : public WorldTest {
 protected:
  const SettingsMgr::Settings& load(std::string text) {
    source->texts["settings/settings.cfg"] = text;
    manager->initialize();
    return *manager->settings();
  }

  Ref<FakeAssetSource> source = FakeAssetSource::make();
  Ref<SettingsMgr> manager = SettingsMgr::Instance();
};

TEST_F(Settings, ReadKnownKeysAndThenTheOverrides) {
  manager->addOverrides("login_php_host,local");
  const auto& settings = load(
      "#zelk,1\n\nlogin_php_port,1\nlogin_php_port,8080\nunknown,1\n"
      "login_php_host,remote\ndownload_patch,yes");
  EXPECT_EQ(settings.login_php_port, "8080");
  EXPECT_EQ(settings.login_php_host, "local");
  EXPECT_FALSE(settings.download_patch);
  EXPECT_EQ(settings.market, 2);

  const std::string uuid = settings.login_uuid;
  EXPECT_EQ(uuid.size(), 36u);
  EXPECT_EQ(load("zelk,1").market, 3);
  EXPECT_EQ(settings.login_uuid, uuid);
}

TEST_F(Settings, FillTheBridgeAddressesWithTheStoredId) {
  // Before the settings exist every address is empty.
  EXPECT_EQ(manager->tolv_bridge_url(), "");
  EXPECT_EQ(manager->tolv_bridge_result_url(), "");
  StoredSettings::setString(AES2::EncryptRJ256("uuid"), "damaged");
  StoredSettings::setString(AES2::EncryptRJ256("pre_uuid"), AES2::EncryptRJ256("me"));
  load(
      "bridge_test_url,test/reg/{UUID}/{gameId}/{typeId}\nbridge_master_url,live/{gameId}\n"
      "bridge_test_game_id,1\nbridge_master_game_id,2\nbridge_type_id_for_android,t\n"
      "bridge_result_url,result/{gameId}");
  EXPECT_EQ(manager->tolv_bridge_update_url(), "test/update/me/1/t");
  load("zelk,1");
  EXPECT_EQ(manager->tolv_bridge_url(), "live/2");
  EXPECT_EQ(manager->tolv_bridge_result_url(), "result/1");
}

TEST_F(Settings, UpdateExemptionsNeedBothFilesAndForgetEarlierLoads) {
  const Ref<IgnoreUpdateSetting> lists = IgnoreUpdateSetting::Instance();
  std::vector<bool> answers;
  const auto note = [&](bool found) { answers.push_back(found); };
  source->texts = {{"settings/ignore_check_scene.csv", "41,comment\n21"},
                   {"settings/ignore_check_proto.csv", "3"}};
  lists->initialize(note);
  EXPECT_TRUE(lists->isIgnoreSceneID(SCENE_COMEBACK));
  EXPECT_FALSE(lists->isIgnoreSceneID(SCENE_TITLE));

  source->texts = {{"settings/ignore_check_proto.csv", "4\nnone,here"}};
  lists->initialize(note);
  EXPECT_FALSE(lists->isIgnoreSceneID(SCENE_COMEBACK) ||
               lists->isIgnoreProtoID(PROTO_METHOD_DEF{3}));
  EXPECT_TRUE(lists->isIgnoreProtoID(PROTO_METHOD_DEF{4}));
  // A line that names no number gives the id 0.
  EXPECT_TRUE(lists->isIgnoreProtoID(PROTO_METHOD_DEF{0}));
  EXPECT_THAT(answers, testing::ElementsAre(true, false));
}

// The empty line after a last line feed is a line too, and exempts the title scene.
TEST_F(Settings, AnUpdateExemptionFileEndingInALineFeedExemptsTheTitle) {
  const Ref<IgnoreUpdateSetting> lists = IgnoreUpdateSetting::Instance();
  source->texts = {{"settings/ignore_check_scene.csv", "41\n21"},
                   {"settings/ignore_check_proto.csv", "3"}};
  lists->initialize();
  EXPECT_TRUE(lists->isIgnoreSceneID(SCENE_COMEBACK) && lists->isIgnoreSceneID(SCENE_DOWNLOAD));
  EXPECT_FALSE(lists->isIgnoreSceneID(SCENE_TITLE));
  source->texts = {{"settings/ignore_check_scene.csv", "41\n21\n"},
                   {"settings/ignore_check_proto.csv", "3"}};
  lists->initialize();
  EXPECT_TRUE(lists->isIgnoreSceneID(SCENE_TITLE));
}

TEST_F(Settings, AnUpdateExemptionFileOfAnOvertakenLoadFillsNoList) {
  const Ref<IgnoreUpdateSetting> lists = IgnoreUpdateSetting::Instance();
  std::vector<bool> answers;
  const auto note = [&](bool found) { answers.push_back(found); };
  source->answers_later = true;
  source->texts = {{"settings/ignore_check_scene.csv", "41"},
                   {"settings/ignore_check_proto.csv", "3"}};
  lists->initialize(note);
  source->texts = {{"settings/ignore_check_scene.csv", "21"},
                   {"settings/ignore_check_proto.csv", "4"}};
  lists->initialize(note);
  stepSeconds(0.1);
  EXPECT_FALSE(lists->isIgnoreSceneID(SCENE_COMEBACK) ||
               lists->isIgnoreProtoID(PROTO_METHOD_DEF{3}));
  EXPECT_TRUE(lists->isIgnoreSceneID(SCENE_DOWNLOAD) &&
              lists->isIgnoreProtoID(PROTO_METHOD_DEF{4}));
  EXPECT_THAT(answers, testing::ElementsAre(true, true));
}

}  // namespace
