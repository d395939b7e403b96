#include "shop/eventpage/event_page_mgr.h"

#include "net/proto_mgr.h"
#include "shop/eventpage/event2_def_pict_table.h"
#include "support/window_test.h"

namespace {

TEST(EventFocus, StaysWithinTheFlowOfTeamBattles) {
  struct Case {
    SCENE_ID from, to;
    bool kept;
  };
  for (const Case& each :
       std::initializer_list<Case>{{SCENE_EVENT_PAGE, SCENE_TEAM_START_SEARCH, true},
                                   {SCENE_TEAM_START_SEARCH, SCENE_DECK, true},
                                   {SCENE_DECK, SCENE_CHAT_EDIT, true},
                                   {SCENE_CHAT_EDIT, SCENE_TEAM_START_SEARCH, true},
                                   {SCENE_TEAMROOM, SCENE_BATTLE, true},
                                   {SCENE_BATTLE, SCENE_RESULT, true},
                                   {SCENE_RESULT, SCENE_HOME, true},
                                   {SCENE_TEAM_START_SEARCH, SCENE_HOME, false},
                                   {SCENE_TEAM_START_ONE, SCENE_DECK, false},
                                   {SCENE_EVENT_PAGE, SCENE_HOME, false},
                                   {SCENE_BATTLE, SCENE_HOME, false}}) {
    EXPECT_EQ(EventPageMgr::KeepsFocus(each.from, each.to), each.kept)
        << scene::nameOf(each.from) << " to " << scene::nameOf(each.to);
  }
}

TEST(EventButtonPictures, ByTypeWithTheLastRowOfATypeKept) {
  const auto table = Event2DefPictDataContainer::Instance();
  table->loadNow([](const std::string&) {
    return std::string("# type,picture\nTRADE_SHOP,3\nMISSION,4\nTRADE_SHOP,30\nUNHEARD_OF,7\n");
  });
  EXPECT_EQ(table->getPictID(EVENT_BUTTON_TYPE::TRADE_SHOP), 30);
  EXPECT_EQ(table->getPictID(EVENT_BUTTON_TYPE::MISSION), 4);
  EXPECT_EQ(table->getPictID(EVENT_BUTTON_TYPE::NONE), 7);
  EXPECT_EQ(table->getPictID(EVENT_BUTTON_TYPE::WEB), 0);
}

class EventPageData : public WindowTest {
 protected:
  Ref<EventPageMgr> events = EventPageMgr::Instance();
};

TEST_F(EventPageData, AReplyIsKeptAndTheWaiterToldOnce) {
  int32_t told = 0;
  events->EventShowSend([&] { ++told; });
  const auto reply = makePtr<proto::EventShowReceiveData>();
  reply->eventid = 12;
  api().onEventShow(reply, {});
  api().onEventShow(reply, {});
  EXPECT_EQ(told, 1);
  ASSERT_TRUE(events->showData());
  EXPECT_EQ(events->showData()->eventid, 12);

  events->SetHomeEventInfo(proto::HomeEventInfo{.eventid = 3});
  EXPECT_EQ(events->homeEventInfo()->eventid, 3);
  EXPECT_FALSE(events->eventFocusFlg());
  events->SetFocusFlg();
  EXPECT_TRUE(events->eventFocusFlg());
}

}  // namespace
