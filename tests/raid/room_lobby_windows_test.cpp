#include "cards/box/card_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/rooms/team_lo_deck_select_window.h"
#include "raid/rooms/team_lo_list_item.h"
#include "shared/global/sv_time.h"
#include "support/window_test.h"

namespace {

using ui::teamsl::WARNING_TYPE;
using ui::teamsl::WarningList;

// The reservation's countdown on the server's clock: whole seconds left, then over a whole
// second after the limit.
class ReservedRoomCountdown : public WindowTest {};

TEST_F(ReservedRoomCountdown, ShowsTheWholeSecondsLeftAndEndsASecondAfterTheLimit) {
  constexpr int64_t kNow = 1'700'000'000;
  // The calendar stands still between the looks, as no frame passes.
  Time::setVirtualDate(kNow);
  SVTime::Instance()->SetTime(static_cast<int32_t>(kNow));
  struct Case {
    double ahead;
    bool is_over;
    std::string_view shown;
    double wait = 0;
  };
  const Case cases[] = {
      {10.4, false, "10", 0.4}, {75.5, false, "75", 0.5}, {0.5, false, "0", 0.5},
      {-0.3, false, "0", 0.7},  {-1.2, true, ""},         {-2, true, ""},
  };
  for (const Case& each : cases) {
    const DateTime limit = SVTime::Instance()->GetNow().AddSeconds(each.ahead);
    DateTime next;
    std::string text;
    EXPECT_EQ(TeamLoDeckSelectWindow::GetTimeLeft(limit, next, text), each.is_over) << each.ahead;
    if (!each.is_over) {
      EXPECT_THAT(text, testing::StartsWith(std::string(each.shown) + "s")) << each.ahead;
      // The next look is where the number changes; past the limit, where the time is up.
      const double wait = (next - SVTime::Instance()->GetNow()).TotalSeconds();
      EXPECT_NEAR(wait, each.wait, 1e-3) << each.ahead;
    }
  }
}

TEST(RoomRows, StageTypesHaveTheirIconsAndAnyOtherTheFourth) {
  EXPECT_EQ(TeamLoListItem::stageTypeIcon(STAGE_TYPE::NORMAL), 1);
  EXPECT_EQ(TeamLoListItem::stageTypeIcon(STAGE_TYPE::WEEKDAY_SAT), 2);
  EXPECT_EQ(TeamLoListItem::stageTypeIcon(STAGE_TYPE::EVENT), 3);
  EXPECT_EQ(TeamLoListItem::stageTypeIcon(STAGE_TYPE::GUERRILLA), 4);
  EXPECT_EQ(TeamLoListItem::stageTypeIcon(STAGE_TYPE::DECK_LIMIT), 5);
  EXPECT_EQ(TeamLoListItem::stageTypeIcon(STAGE_TYPE::ALCHEMIST), 6);
  EXPECT_EQ(TeamLoListItem::stageTypeIcon(static_cast<STAGE_TYPE>(-1)), 4);
}

// What the deck window marks on a deck against the room's terms.
class ReservedRoomDeckCheck : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    TeamBtMgr& teams = *TeamBtMgr::Instance();
    teams.Initialize(TeamBtMgr::PLAY_MODE::ROOM_ENTER);
    teams.mp_room_deck_rank_limit = DECK_RANK::C;
    teams.mp_room_hp = 1'000'000;
    teams.mp_room_fame = 50;
    teams.mp_select_room_info = proto::TeamBattleRoomInfo{.bossid = 11};
    cardMgr().addCardInfo(makePtr<proto::CardInfo>(
        proto::CardInfo{.uniqid = 7, .cardid = 10001001, .lv = 1, .fame = 3}));
  }
  static Ptr<proto::DeckInfo> deck(std::vector<int64_t> cards) {
    return makePtr<proto::DeckInfo>(proto::DeckInfo{
        .dravel_type = DRAVEL_TYPE::MERCENARY, .card_uniqid = std::move(cards), .deck_rank = 0});
  }
};

TEST_F(ReservedRoomDeckCheck, AnUnfinishedDeckShowsThatAloneAndAFinishedOneEveryShortfall) {
  EXPECT_EQ(TeamLoDeckSelectWindow::CheckDeckInfo(nullptr), WarningList{WARNING_TYPE::UNFINISH});
  EXPECT_EQ(TeamLoDeckSelectWindow::CheckDeckInfo(deck({7, 0})),
            WarningList{WARNING_TYPE::UNFINISH});
  EXPECT_EQ(
      TeamLoDeckSelectWindow::CheckDeckInfo(deck({7, 7})),
      (WarningList{WARNING_TYPE::UNDER_RANK, WARNING_TYPE::UNDER_HP, WARNING_TYPE::UNDER_FAME}));
  // Without its leader in the box, only the first two.
  EXPECT_EQ(TeamLoDeckSelectWindow::CheckDeckInfo(deck({8, 8})),
            (WarningList{WARNING_TYPE::UNDER_RANK, WARNING_TYPE::UNDER_HP}));
}

}  // namespace
