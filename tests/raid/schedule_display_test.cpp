/*
 * Checks a race's countdown and the alchemist's auto button, each built from a small inline
 * layout. The fixture holds both clocks at one moment and make() hooks the countdown's callback to
 * a list; the tests then move the virtual date and step frames to see what is shown and announced.
 * The button's test follows the value that clicks leave in the stored settings.
 */
#include "engine/io/stored_settings.h"
#include "raid/partner_select/team_sl_pl_schedule.h"
#include "raid/select/team_sl_pl_auto_btn_window.h"
#include "shared/global/sv_time.h"
#include "support/window_test.h"

namespace {

using ui::teamsl::DeckSlAlchemistAutoBtn;
using OPERATE = battle::DRAVEL_OPERATE_MODE;

// Both clocks start here, so the tests write their times as offsets from it.
constexpr int32_t kNow = 1'700'000'000;

class ScheduleDisplay : public WindowTest {
 protected:
  ScheduleDisplay() {
    Time::setVirtualDate(kNow);
    SVTime::Instance()->SetTime(kNow);
  }

  // A race's countdown, which shows itself; its time-left label starts as `label`.
  Ref<RaceSlSchedule> make(std::string_view label) {
    const auto made = show<RaceSlSchedule>(fmt::format(R"(
      <Object component="RaceSlSchedule">
        <Sprite id="m_bg" sprite="Cmn_Badge_01" size="106 64"/>
        <Label id="m_title_lbl" y="14"/>
        <Label id="m_schedule_lbl" y="-12" text="{}"/>
      </Object>)",
                                                       label));
    made->setUpdateCB(bind(&m_owner, [this](bool is_session, bool is_change) {
      heard.emplace_back(is_session, is_change);
    }));
    return made;
  }
  // The plate is stretched through its object's scale, so its width is read from there and not
  // from the sprite's size.
  static float plateWidth(const Ref<RaceSlSchedule>& schedule) {
    return schedule->object()
        ->getComponentInChildren<Sprite>(Search::All)
        ->object()
        ->localScale()
        .x;
  }
  static bool plateShown(const Ref<RaceSlSchedule>& schedule) {
    return schedule->object()->getComponentInChildren<Sprite>(Search::All)->object()->activeSelf();
  }

  // The notices as (is_session, is_change), in the order of their arrival.
  std::vector<std::pair<bool, bool>> heard;

 private:
  Object m_owner;
};

TEST_F(ScheduleDisplay, CountsToTheEndOfARunningSessionAndHidesWhenItPasses) {
  const auto schedule = make("");
  schedule->initialize(0, 0, 0);
  // No schedule yet: nothing to count to.
  EXPECT_FALSE(plateShown(schedule));
  EXPECT_TRUE(schedule->object()->activeSelf());

  // Started ten seconds ago, ends in ninety: the end is counted to, 26.5 wide a character.
  schedule->setDateTime(7, kNow - 10, kNow + 90, true);
  EXPECT_TRUE(schedule->is_session());
  EXPECT_TRUE(plateShown(schedule));
  player.sees("Now open");
  // Ninety seconds are a minute and a half, shown rounded up as 2m. The text has seven characters,
  // hence the 7 in the width below.
  player.sees("2m left");
  EXPECT_FLOAT_EQ(plateWidth(schedule), 26.5f * 7);
  EXPECT_EQ(heard.back(), std::pair(true, false));

  // A second set-up changes nothing.
  schedule->initialize(0, 0, 0);
  EXPECT_TRUE(plateShown(schedule));

  heard.clear();
  // One second past the end at kNow + 90. The list was emptied first, so it holds only what the
  // end itself announces.
  Time::setVirtualDate(kNow + 91);
  step(3);
  EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{false, true}}));
  EXPECT_TRUE(schedule->is_end());
  EXPECT_FALSE(plateShown(schedule));
  step(3);
  EXPECT_EQ(heard.size(), 1u) << "the refresh stops at the end";
}

TEST_F(ScheduleDisplay, ASessionWithoutAnIdCountsToItsStartAndAPlateKeepsItsWidthPerCharacter) {
  const auto schedule = make("00:00");
  const float width = plateWidth(schedule);
  schedule->initialize(0, kNow - 10, kNow + 3'600);
  // Its start is past, and still it does not run: the countdown is over at once, unchanged.
  EXPECT_TRUE(schedule->is_end());
  EXPECT_FALSE(schedule->is_session());
  EXPECT_EQ(heard.back(), std::pair(false, false));
  EXPECT_FALSE(plateShown(schedule));
  // The start is 120 seconds away and the end an hour, so 2m can only come from the start.
  schedule->setDateTime(0, kNow + 120, kNow + 3'600, true);
  player.sees("Opens soon");
  player.sees("2m left");
  // The label began with the five characters of 00:00, so a fifth of the first width is the share
  // of one character.
  EXPECT_FLOAT_EQ(plateWidth(schedule), width / 5 * 7);
}

// The alchemist's decks go by hand or by the computer, with a stored setting of their own.
TEST_F(ScheduleDisplay, TheAlchemistButtonWritesItsDefaultOnceAndSwitchesTwoWays) {
  constexpr const char* kKey = "ALCHEMIST_OPERATE_MODE";
  StoredSettings::remove(kKey);
  const auto made = show<DeckSlAlchemistAutoBtn>(R"(
    <Object component="ui::teamsl::DeckSlAlchemistAutoBtn">
      <Sprite id="m_btn_img" sprite="Battle_AutoBtn_01"/>
    </Object>)");
  // The fallback of -1 tells a stored 0 from a key that was not written.
  EXPECT_EQ(StoredSettings::getInt(kKey, -1), 0);
  EXPECT_EQ(made->operate_mode(), OPERATE::ALL_MANUAL);
  made->set_operate_mode(OPERATE::ONE_MANUAL);
  std::vector<int32_t> stored;
  for (int click = 0; click < 3; ++click) {
    made->onClick();
    stored.push_back(StoredSettings::getInt(kKey, -1));
  }
  // ONE_MANUAL is not part of the switch: the first click leaves it for 0, and the next two go to
  // 2 and back.
  EXPECT_EQ(stored, (std::vector<int32_t>{0, 2, 0}));
  EXPECT_EQ(made->object()->getComponentInChildren<Sprite>()->spriteName(), "Battle_AutoBtn_00");
}

}  // namespace
