#include "home/chat/chat_stamp_mgr.h"

#include "engine/io/stored_settings.h"
#include "sandbox/server/server.h"
#include "support/app_test.h"

namespace {

using Ids = std::vector<int32_t>;

// A player who owns the stamps 10001 to 10006 and 10101 to 10104 of the starter kit.
class ChatStamps : public AppTest {
 protected:
  ChatStamps() {
    setScene("Shop", R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    launchInto(SCENE_SHOP);
  }

  Ref<ChatStampMgr> show() {
    const Ref<ChatStampMgr> stamps = ChatStampMgr::Instance();
    bool answered = false;
    stamps->stampShowSend([&] { answered = true; });
    player.waitFor([&] { return answered; }, "the stamps");
    return stamps;
  }

  static Ids idsOf(const std::vector<ChatStampMgr::Stamp>* list) {
    Ids ids;
    if (list) {
      for (const auto& stamp : *list) ids.push_back(stamp ? stamp->id : 0);
    }
    return ids;
  }
};

TEST_F(ChatStamps, AStoredHistoryStopsAtTheFirstStampThatIsNoLongerOwned) {
  const Ref<ChatStampMgr> stamps = show();
  const struct {
    const char* stored;
    Ids loaded;
  } cases[] = {{"10002,10101,", {10002, 10101}},
               {"10002,99,10101,", {10002}},
               {"", {}},
               {"10003,x,10004,", {10003}}};
  for (const auto& each : cases) {
    StoredSettings::setString(ChatStampMgr::SAVE_STAMP_USE_HISTORY_KEY, each.stored);
    stamps->onLoadStampHistory();
    EXPECT_EQ(idsOf(stamps->GetStampCsvList(ChatStampMgr::KIND::HISTORY)), each.loaded)
        << each.stored;
  }
}

TEST_F(ChatStamps, TheHistoryKeepsTwelveMostRecentFirstAndIsStoredAsItStands) {
  const Ref<ChatStampMgr> stamps = show();
  StoredSettings::setString(ChatStampMgr::SAVE_STAMP_USE_HISTORY_KEY, "");
  stamps->onLoadStampHistory();
  const Ids owned{10001, 10002, 10003, 10004, 10005, 10006, 10101,
                  10102, 10103, 10104, 10201, 10202, 10203};
  for (const int32_t id : owned) stamps->addUsedStampToHistory(id);
  // The thirteenth pushes the first out; using one again moves it to the front.
  stamps->addUsedStampToHistory(10005);
  const Ids history = idsOf(stamps->GetStampCsvList(ChatStampMgr::KIND::HISTORY));
  ASSERT_EQ(history.size(), 12u);
  EXPECT_EQ(history.front(), 10005);
  EXPECT_EQ(std::ranges::count(history, 10001), 0);
  EXPECT_EQ(std::ranges::count(history, 10005), 1);
  stamps->onSaveStampHistory();
  EXPECT_TRUE(StoredSettings::getString(ChatStampMgr::SAVE_STAMP_USE_HISTORY_KEY)
                  .starts_with("10005,10203,10202,"));
}

// Stamps that could not be listed make the stored history unreadable, not empty: leaving the chat
// keeps it for the next time.
TEST_F(ChatStamps, AStoredHistoryOutlivesAStampListThatFailed) {
  StoredSettings::setString(ChatStampMgr::SAVE_STAMP_USE_HISTORY_KEY, "10002,10101,");
  server.inject("StampShow", Fault::refusal(SV_ERR::GENERIC, "The stamps are away."));
  const Ref<ChatStampMgr> stamps = show();
  stamps->onLoadStampHistory();
  EXPECT_EQ(idsOf(stamps->GetStampCsvList(ChatStampMgr::KIND::HISTORY)), Ids{});
  stamps->onSaveStampHistory();
  EXPECT_EQ(StoredSettings::getString(ChatStampMgr::SAVE_STAMP_USE_HISTORY_KEY), "10002,10101,");
  player.tapScreen();
  show()->onLoadStampHistory();
  EXPECT_EQ(idsOf(stamps->GetStampCsvList(ChatStampMgr::KIND::HISTORY)), (Ids{10002, 10101}));
}

// A screen that waits for the stamps is never left waiting: a refusal ends the wait with none,
// and a second asker while a list is on its way is answered along with the first.
TEST_F(ChatStamps, EveryAskerIsAnsweredAndARefusalEndsTheWait) {
  server.inject("StampShow", Fault::refusal(SV_ERR::GENERIC, "The stamps are away."));
  const Ref<ChatStampMgr> stamps = show();
  EXPECT_FALSE(stamps->isBusy());
  EXPECT_EQ(stamps->CloneMyFavoriteArray().size(), 12u);
  player.tapScreen();
  int32_t answers = 0;
  stamps->stampShowSend([&] { ++answers; });
  stamps->stampShowSend([&] { ++answers; });
  player.waitFor([&] { return answers == 2; }, "both askers");
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(stamps->_stamp_list().size(), 3u);
}

// A screen left before anything was edited hands over no palette, and the stored one stays.
TEST_F(ChatStamps, AnUnchangedPaletteIsNotSentAndAChangedOneIsSentWhole) {
  const Ref<ChatStampMgr> stamps = show();
  std::vector<ChatStampMgr::Stamp> edited = stamps->CloneMyFavoriteArray();
  ASSERT_EQ(edited.size(), 12u);
  EXPECT_FALSE(stamps->stampDeckSetSend(edited, [](bool) {}));
  EXPECT_FALSE(stamps->stampDeckSetSend({}, [](bool) {}));
  edited.at(11) = stamps->getStampInfo(10104);
  bool stored = false;
  EXPECT_TRUE(stamps->stampDeckSetSend(edited, [&](bool saved) { stored = saved; }));
  player.waitFor([&] { return stored; }, "the store");
  EXPECT_EQ(idsOf(stamps->GetStampCsvList(ChatStampMgr::KIND::MY_FAVORITE)),
            (Ids{10001, 10002, 10003, 10004, 0, 0, 0, 0, 0, 0, 0, 10104}));
}

// A request that the transport gives up has no reply, and its askers hear it as a refusal: a
// palette whose store was cut off is not stored, and a garbled list leaves no stamps.
TEST_F(ChatStamps, AGivenUpRequestEndsItsWaitAsARefusalDoes) {
  const Ref<ChatStampMgr> stamps = show();
  const Ids palette = idsOf(stamps->GetStampCsvList(ChatStampMgr::KIND::MY_FAVORITE));
  std::vector<ChatStampMgr::Stamp> edited = stamps->CloneMyFavoriteArray();
  edited.at(11) = stamps->getStampInfo(10104);
  std::optional<bool> stored;
  server.inject("StampDeckSet", Fault::cut());
  ASSERT_TRUE(stamps->stampDeckSetSend(edited, [&](bool saved) { stored = saved; }));
  player.waitFor([&] { return stored.has_value(); }, "the store");
  EXPECT_EQ(stored, false);
  EXPECT_EQ(idsOf(stamps->GetStampCsvList(ChatStampMgr::KIND::MY_FAVORITE)), palette);

  expectError("deck is missing");
  server.inject("StampShow", Fault::body(R"({"stampids":[10001]})"));
  show();
  EXPECT_FALSE(stamps->isBusy());
  EXPECT_THAT(stamps->_stamp_list(), testing::IsEmpty());
  EXPECT_EQ(idsOf(stamps->GetStampCsvList(ChatStampMgr::KIND::MY_FAVORITE)), Ids(12, 0));
}

// The kinds past the groups, and below zero, have no list.
TEST_F(ChatStamps, OnlyTheOwnedGroupsHaveKinds) {
  const Ref<ChatStampMgr> stamps = show();
  const auto groups = static_cast<int32_t>(stamps->_stamp_list().size());
  EXPECT_EQ(groups, 3);
  EXPECT_TRUE(stamps->GetStampCsvList(static_cast<ChatStampMgr::KIND>(2 + groups - 1)));
  EXPECT_FALSE(stamps->GetStampCsvList(static_cast<ChatStampMgr::KIND>(2 + groups)));
  EXPECT_FALSE(stamps->GetStampCsvList(static_cast<ChatStampMgr::KIND>(-1)));
  // By category, the group of that category, whatever its place.
  const StampData& last = stamps->_stamp_list().back();
  EXPECT_EQ(stamps->GetStampCsvList(last.display_order.category), &last.data_list);
  EXPECT_FALSE(stamps->GetStampCsvList(-1));
}

}  // namespace
