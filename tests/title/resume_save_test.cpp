/*
 * Tests `SaveDataMgr` by round trips: fill the session and the result info, save, change what is
 * in memory, load, and compare. A set is made of encrypted files in the `save` folder: `sh.txt`
 * names the kind, `cm.txt` holds the user, cards and decks, and a data file such as `sb.txt` or
 * `tr.txt` holds the facts of that kind. The fixture's helpers decrypt and encrypt single files,
 * so a test can inspect or replace one part of a set. Memory has to be changed between save and
 * load, or old values would pass for loaded ones.
 */
#include "app/core/app.h"
#include "battle/results/result_mgr.h"
#include "cards/box/card_mgr.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "net/api/json.h"
#include "shared/secrets/aes2.h"
#include "story/explore/explore_mgr.h"
#include "support/app_test.h"
#include "title/save_data_mgr.h"

namespace {

using Result = SaveDataMgr::LOAD_RESULT;

// The save of a battle's end, over a player at home with a box of cards.
class ResumeSave : public AppTest {
 protected:
  ResumeSave() {
    launchInto(SCENE_HOME);
    cardMgr().CardShowSend();
    // A save writes the card box, so it must have arrived first; with an empty box the later count
    // checks would compare 0 with 0.
    player.waitFor([] { return !cardMgr().cardshow_data().cards().empty(); }, "the card box");
    saves->initialize();
    ResultMgr::Instance()->initialize();
  }

  static std::string path(std::string_view file) {
    return joinPath(Paths::data(), fmt::format("save/{}", file));
  }
  static std::string plainOf(std::string_view file) {
    return AES2::DecryptRJ256(readFile(path(file)));
  }
  // Uses the same encryption as `plainOf` undoes, so a load gets as far as judging the text
  // itself.
  static void writePlain(std::string_view file, std::string_view text) {
    writeFile(path(file), AES2::EncryptRJ256(text));
  }
  static ResultMgr::TempInfo& info() { return ResultMgr::Instance()->temp_info(); }

  // The session as the server sent it, changed where a save would put it back.
  static void changeSession() {
    // Edits a copy and hands it over, so the old user object keeps its values for whoever still
    // holds it.
    auto user = makePtr<proto::UserInfo>(*gameMgr().user_info());
    user->coin = 1;
    user->name = "Someone Else";
    gameMgr().setUserInfo(user);
    cardMgr().cardshow_data().card_list.assign({});
  }

  Ref<SaveDataMgr> saves = SaveDataMgr::Instance();
};

TEST_F(ResumeSave, ASoloBattleComesBackWithTheUserTheBoxAndItsFacts) {
  // A copy, because `changeSession` replaces the user before the values are compared.
  const proto::UserInfo user = *gameMgr().user_info();
  const size_t cards = cardMgr().cardshow_data().cards().size();
  info().boss_name = "Gravemaw Ünder";
  info().progress = 2;
  // The commas inside the entries show that the list comes back as two strings and not as five
  // numbers.
  info().input_cmds = {"1,2,3", "4,5"};
  info().enemy_dead_bits = {3, 0};
  info().is_win = false;
  saves->saveSoloBattle();
  ASSERT_TRUE(saves->isExistSaveData());
  // Looks at the raw bytes, where the name must not be readable; the load further down shows that
  // the same file can still be read back.
  EXPECT_THAT(readFile(path("sb.txt")), testing::Not(testing::HasSubstr("Gravemaw")));
  EXPECT_THAT(plainOf("sh.txt"), testing::HasSubstr(R"("kind":"SOLOBATTLE")"));

  changeSession();
  ResultMgr::Instance()->release();
  EXPECT_EQ(saves->load(), Result::S_SOLOBATTLE);
  EXPECT_EQ(gameMgr().user_info()->coin, user.coin);
  EXPECT_EQ(gameMgr().user_info()->name, user.name);
  EXPECT_EQ(cardMgr().cardshow_data().cards().size(), cards);
  EXPECT_EQ(info().boss_name, "Gravemaw Ünder");
  EXPECT_EQ(info().progress, 2);
  EXPECT_EQ(info().input_cmds, (std::vector<std::string>{"1,2,3", "4,5"}));
  EXPECT_EQ(info().enemy_dead_bits, (std::vector<int32_t>{3, 0}));
  EXPECT_FALSE(info().is_win);
}

// The common file is read back by the same names it was written with, in this order; one
// without its selected deck comes back with none chosen.
TEST_F(ResumeSave, TheCommonFileKeepsItsNamesAndOrder) {
  saves->saveSoloBattle();
  const std::string common = plainOf("cm.txt");
  size_t at = 0;
  // Each search starts where the last key was found, so a key that is present but out of order is
  // reported as missing.
  for (const std::string_view key : {R"({"userinfo":{)", R"(,"cardinfo":[)", R"(,"deckinfo":[)",
                                     R"(,"selectdeck":{"select_deck_dravel_type":)"}) {
    const size_t found = common.find(key, at);
    ASSERT_NE(found, std::string::npos) << key;
    at = found;
  }
  // Cuts from the comma before `selectdeck` to the end and closes the outer object again, so the
  // text is still valid JSON.
  const auto without = common.substr(0, common.find(R"(,"selectdeck")")) + "}";
  saves->saveSoloBattle();
  writePlain("cm.txt", without);
  ASSERT_EQ(saves->load(), Result::S_SOLOBATTLE);
  EXPECT_EQ(cardMgr().select_deck_dravel_type(), DRAVEL_TYPE(-1));
  EXPECT_EQ(cardMgr().select_deck_dravel_type_idx, -1);
}

// An explore run keeps its commander, names and costume; it comes back as a run of a whole
// stage's floors, of which the first is named.
TEST_F(ResumeSave, AnExploreRunComesBackWithItsNamesAndCostume) {
  const auto start = makePtr<proto::ExploreStartReceiveData>();
  start->dravel_type = DRAVEL_TYPE::THIEF;
  start->stage.stage_name = "Sunken Ärchive";
  start->stage.floors = {{.explore_floorid = 7, .floor_name = "First Stacks"}};
  start->avatar.costumeid = 41;
  ServiceLocator<ExploreMgr>::Instance()->set_exec_data(
      ExploreMgr::ExploreExecuteData{.enter_data = start});
  saves->saveExplore();
  EXPECT_THAT(plainOf("sh.txt"), testing::HasSubstr(R"("kind":"EXPLORE")"));

  // Takes the run away, so that the checks below cannot pass on the one set above.
  ServiceLocator<ExploreMgr>::Instance()->set_exec_data(std::nullopt);
  ResultMgr::Instance()->release();
  ASSERT_EQ(saves->load(), Result::S_EXPLORE);
  const auto& run = ServiceLocator<ExploreMgr>::Instance()->exec_data();
  ASSERT_TRUE(run.enter_data);
  EXPECT_EQ(run.enter_data->dravel_type, DRAVEL_TYPE::THIEF);
  EXPECT_EQ(run.stage_name(), "Sunken Ärchive");
  EXPECT_EQ(run.floor_name(), "First Stacks");
  // One floor went in, but the list comes back at full length. The floor's name survives and its
  // id does not: 7 has become 0.
  EXPECT_EQ(run.enter_data->stage.floors.size(), size_t{Const::EXPLORE_STAGE_FLOOR_MAX});
  EXPECT_EQ(run.enter_data->stage.floors[0].explore_floorid, 0);
  // The costume was set on the avatar of the start data, and is looked for in the result info
  // after the load.
  EXPECT_EQ(info().costume_id, 41);
}

// A list without elements is left out of the common file, and comes back as none.
TEST_F(ResumeSave, ListsWithoutElementsAreLeftOutAndComeBackEmpty) {
  auto user = makePtr<proto::UserInfo>(*gameMgr().user_info());
  user->jobs.clear();
  user->name = "Ærin Vøss";
  gameMgr().setUserInfo(user);
  // The pointers lead to the box's own cards, so clearing their lists changes what the save
  // writes.
  for (const Ptr<proto::CardInfo>& card : cardMgr().cardshow_data().cards()) {
    card->skill_lv.clear();
    card->passive.clear();
  }
  saves->saveSoloBattle();
  const std::string common = plainOf("cm.txt");
  // The quotes are part of the search, so a longer key that merely contains the word does not
  // match.
  for (const std::string_view key : {R"("jobs")", R"("skill_lv")", R"("passive")"}) {
    EXPECT_THAT(common, testing::Not(testing::HasSubstr(key))) << key;
  }

  changeSession();
  ASSERT_EQ(saves->load(), Result::S_SOLOBATTLE);
  EXPECT_EQ(gameMgr().user_info()->name, "Ærin Vøss");
  EXPECT_TRUE(gameMgr().user_info()->jobs.empty());
  const auto cards = cardMgr().cardshow_data().cards();
  ASSERT_FALSE(cards.empty());
  EXPECT_TRUE(cards.front()->skill_lv.empty());
  EXPECT_TRUE(cards.front()->passive.empty());
}

TEST_F(ResumeSave, WhatTheSaveDoesNotHoldKeepsTheServersFreshValues) {
  saves->saveSoloBattle();
  // These values are set after the save, so the files cannot hold them. A load that replaced the
  // whole user or card, and did not merge the saved fields into it, would lose them.
  auto fresh = makePtr<proto::UserInfo>(*gameMgr().user_info());
  fresh->tag_name = "ABC-123";
  fresh->sphr_max = 77;
  gameMgr().setUserInfo(fresh);
  const Ptr<proto::CardInfo> card = cardMgr().cardshow_data().cards().front();
  card->fame = 9;
  ASSERT_EQ(saves->load(), Result::S_SOLOBATTLE);
  EXPECT_EQ(gameMgr().user_info()->tag_name, "ABC-123");
  EXPECT_EQ(gameMgr().user_info()->sphr_max, 77);
  // Looked up again by its id, since the load may have put another object in the place of `card`.
  EXPECT_EQ(cardMgr().cardshow_data().card_list.find(card->uniqid)->fame, 9);
}

TEST_F(ResumeSave, ASetThatDoesNotReadWholeChangesNothing) {
  saves->saveSoloBattle();
  const std::string common = plainOf("cm.txt");
  // Each case spoils one file: a text where `progress` takes a number, an `is_lock` of 200, and
  // two common files that lack parts. The load must have read the whole set before it touches the
  // session, or the user would already be changed when the error comes.
  for (const auto& [file, text] : std::vector<std::pair<std::string_view, std::string>>{
           {"sb.txt", R"({"progress":"two"})"},
           {"cm.txt", replaceAll(common, R"("is_lock":0)", R"("is_lock":200)")},
           {"cm.txt", R"({"userinfo":{"userid":1}})"},
           {"cm.txt", R"({"userinfo":{"userid":1},"cardinfo":[]})"}}) {
    SCOPED_TRACE(text.substr(0, 40));
    saves->saveSoloBattle();
    writePlain(file, text);
    changeSession();
    // Content that cannot be read throws, whereas a bad header or an absent file gives a result
    // code, as the next test shows.
    EXPECT_THROW(saves->load(), Error);
    EXPECT_EQ(gameMgr().user_info()->name, "Someone Else");
    EXPECT_TRUE(cardMgr().cardshow_data().cards().empty());
    // Fetches the cards again, because the next round's save would otherwise write the empty box
    // that `changeSession` left.
    cardMgr().CardShowSend();
    player.waitFor([] { return !cardMgr().cardshow_data().cards().empty(); }, "the card box");
  }
}

TEST_F(ResumeSave, EachBrokenPartOfASetIsNamedAndTheSessionStays) {
  // A spoiled set: the header to write, the file to remove if there is one, and the answer
  // expected from `load`.
  struct Case {
    std::string header;
    std::optional<std::string_view> missing;
    Result result;
  };
  const std::string version = AppInfo::GetVersionName();
  const auto header = [&](int32_t v, std::string_view bundle, std::string_view kind) {
    // Doubled braces are literal ones, so 400, "1.0" and "RAID" give
    // {"version":400,"bundle_version":"1.0","kind":"RAID"}.
    return fmt::format(R"({{"version":{},"bundle_version":"{}","kind":"{}"}})", v, bundle, kind);
  };
  // Version 400 with the app's own bundle version passes the version check; 399, or an empty or
  // foreign bundle version, does not. `RAID` is refused just as `NONE` is. With a good header, the
  // result names the part whose file is gone.
  const std::vector<Case> cases = {
      {header(399, version, "SOLOBATTLE"), {}, Result::E_VERSION},
      {header(400, "", "SOLOBATTLE"), {}, Result::E_VERSION},
      {header(400, "0.0.1-other", "SOLOBATTLE"), {}, Result::E_VERSION},
      {header(400, version, "NONE"), {}, Result::E_KIND},
      {header(400, version, "RAID"), {}, Result::E_KIND},
      {header(400, version, "SOLOBATTLE"), "cm.txt", Result::E_COMMON},
      {header(400, version, "SOLOBATTLE"), "sb.txt", Result::E_DATA},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.header);
    saves->saveSoloBattle();
    writePlain("sh.txt", each.header);
    if (each.missing) removeFile(path(*each.missing));
    changeSession();
    EXPECT_EQ(saves->load(), each.result);
    EXPECT_EQ(gameMgr().user_info()->name, "Someone Else");
  }
  saves->deleteSaveData();
  EXPECT_FALSE(saves->isExistSaveData());
  EXPECT_EQ(saves->load(), Result::E_HEADER);
  // `id.txt` lies in the same folder but must outlive the deletion of a set.
  EXPECT_TRUE(fileExists(path("id.txt")));
}

TEST_F(ResumeSave, ATeamRaceSavedAsLostDoesNotComeBackAsWon) {
  // Running both values catches a flag that is dropped as well as one that is stuck at true.
  for (const bool is_win : {false, true}) {
    info().is_win = is_win;
    saves->saveTeamRace();
    ResultMgr::Instance()->release();
    ASSERT_EQ(saves->load(), Result::S_TEAMRACE);
    EXPECT_EQ(info().is_win, is_win);
  }
  // A set written without the flag is a race that was not won.
  writePlain("tr.txt", R"({"floor_id":3,"room_id":9})");
  ResultMgr::Instance()->release();
  ASSERT_EQ(saves->load(), Result::S_TEAMRACE);
  EXPECT_FALSE(info().is_win);
  // The room id proves that the short text was really loaded, so the false flag above is a result
  // of the load.
  EXPECT_EQ(info().room_id, 9);
}

// A room battle's and a race's sets hold the facts of their result request alone, in the order
// of their files; a set that an older client wrote with more keys comes back as the same request.
TEST_F(ResumeSave, RoomAndRaceSetsHoldTheirResultsFactsAlone) {
  // Sets more facts than either file takes: `floor_id` must stay out of `tb.txt`, and `boss_name`
  // out of `tr.txt`.
  info().room_id = 31;
  info().boss_name = "Mirefen Gate";
  info().costume_id = 4;
  info().floor_id = 5;
  info().is_win = false;
  saves->saveTeamBattle();
  EXPECT_EQ(plainOf("tb.txt"), R"({"room_id":31,"boss_name":"Mirefen Gate","costume_id":4})");
  saves->saveTeamRace();
  EXPECT_EQ(plainOf("tr.txt"), R"({"floor_id":5,"room_id":31,"costume_id":4,"is_win":false})");

  struct Case {
    std::string_view file, text;
    Result kind;
  };
  // Each text has an extra object, `room` or `race`, that the load must pass over; the race text
  // also has no `is_win`.
  const Case older[] = {
      {"tb.txt", R"({"room_id":31,"boss_name":"","costume_id":0,"room":{"battle_idx":1}})",
       Result::S_TEAMBATTLE},
      {"tr.txt", R"({"floor_id":5,"room_id":12,"costume_id":0,"race":{"floorid":5}})",
       Result::S_TEAMRACE},
  };
  for (const Case& each : older) {
    SCOPED_TRACE(each.file);
    // The save supplies a header and common file of the right kind, and then only the data file is
    // replaced.
    if (each.kind == Result::S_TEAMBATTLE) {
      saves->saveTeamBattle();
    } else {
      saves->saveTeamRace();
    }
    writePlain(each.file, each.text);
    ResultMgr::Instance()->release();
    ASSERT_EQ(saves->load(), each.kind);
    EXPECT_EQ(info().room_id, each.kind == Result::S_TEAMBATTLE ? 31 : 12);
  }
  // Holds for the race, which is the last set loaded.
  EXPECT_EQ(info().floor_id, 5);
}

TEST_F(ResumeSave, ASaveCutShortLeavesNoHeaderThatNamesIt) {
  saves->saveTeamRace();
  ASSERT_TRUE(saves->isExistSaveData());
  // The solo battle's data file cannot be written where a folder stands.
  makeFolder(path("sb.txt"));
  // The complete race set is still there when this save fails. Its header has to go as well, or a
  // load would take files from two different saves for one set.
  saves->saveSoloBattle();
  EXPECT_FALSE(saves->isExistSaveData());
  player.sees("The battle's result could not be saved on this device.");
  // A race set cut short shows nothing, and leaves none of its files.
  removeFolder(path("sb.txt"));
  removeFile(path("tr.txt"));
  makeFolder(path("tr.txt"));
  // A good set comes first, so the failing race save has a header and a common file to clear away.
  saves->saveSoloBattle();
  saves->saveTeamRace();
  EXPECT_FALSE(saves->isExistSaveData());
  EXPECT_FALSE(fileExists(path("cm.txt")));
}

}  // namespace
