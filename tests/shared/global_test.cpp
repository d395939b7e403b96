/*
 * Checks the shared helpers for parsing numbers and enumeration names, cutting and formatting
 * text, dates, screen units, curves, lazy values, tuples and arrays. Constants and packed
 * parameters are checked by static assertions, so a wrong one stops the build. Most tests stand
 * alone, but the time zone, the device facts and the screen size are set for the whole process, so
 * a test that depends on one sets it first. The GlobalScreen tests also need the UI scene that
 * their fixture provides.
 */
#include "shared/global/global.h"

#include <random>

#include "battle/presentation/battle_direction_base.h"
#include "engine/device/device.h"
#include "engine/input/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "shared/global/const.h"
#include "shared/global/scene_id.h"
#include "shared/masterdata/game_enums.h"
#include "shared/masterdata/skill_enums.h"
#include "shared/types/array_utility.h"
#include "shared/types/bezier.h"
#include "shared/types/lazy.h"
#include "shared/types/param.h"
#include "shared/types/tuple.h"
#include "support/ui_test.h"

namespace {

using testing::ElementsAre;

// The limits keep the widths the server's records give them; the computed ones still fit.
static_assert(std::is_same_v<decltype(Const::TEAMBATTLE_GET_REWARD_CARD_KIND_MAX), const uint16_t>);
static_assert(Const::TEAMBATTLE_GET_REWARD_CARD_KIND_MAX == 8000);
static_assert(std::is_same_v<decltype(Const::BRIDGE_PEOPLE_INTRODUCTION_BLEN), const int32_t>);
// The value is past 65535, so no 16-bit type could hold it.
static_assert(Const::BRIDGE_PEOPLE_INTRODUCTION_BLEN == 196605);
static_assert(std::is_same_v<decltype(Const::BATTLE5_PVP_USER_MAX), const int8_t>);
static_assert(std::is_same_v<decltype(Const::ENEMY_SKILL_MAX), const int16_t>);
static_assert(Const::ENEMY_SKILL_MAX == 21);
static_assert(std::is_same_v<decltype(Const::TEAMBATTLE_OTHER_MEMBER_MAX), const uint8_t>);
static_assert(Const::TEAMBATTLE_OTHER_MEMBER_MAX == 3);
static_assert(std::is_same_v<decltype(Const::BATTLE5_USER_MAX_HP_HIGH), const int64_t>);
static_assert(Const::SCHEDULE_CYCLE_XXX == -1 && Const::TEAMBATTLE_COUNTDOWN_TIME == 0);

TEST(Global, ParsesWholeNumbersInRangeOnly) {
  // No case has 99 as its own value, so getting it back shows that the default was used. Blanks
  // around a number and one sign are accepted, while a blank inside, a second sign, a point or a
  // hex prefix refuses the whole text. 2147483648 is one past the largest int32_t and is refused,
  // not wrapped.
  constexpr int32_t kRefused = 99;
  const std::pair<const char*, int32_t> kCases[] = {
      {" 42 ", 42},      {"+7", 7},         {"-2147483648", INT32_MIN}, {"2147483648", kRefused},
      {"4 2", kRefused}, {"+-1", kRefused}, {"1.0", kRefused},          {"0x10", kRefused},
      {" ", kRefused},   {"-", kRefused}};
  for (const auto& [text, value] : kCases)
    EXPECT_EQ(Global::parseInt(text, kRefused), value) << text;
  EXPECT_EQ(Global::parseShort("40000", 1), 1);
  // Leading zeros neither make the number octal nor count against the range.
  EXPECT_EQ(Global::parseShort("032767", 1), 32767);
  EXPECT_EQ(Global::parseLong("999999999"), 999'999'999);
  EXPECT_EQ(Global::parseLong("9999999999"), 9'999'999'999);
  EXPECT_EQ(Global::tryParse<uint8_t>("256"), std::nullopt);
  EXPECT_EQ(Global::parseUInt("-1", 1), 1u);
  EXPECT_EQ(Global::parseFloat(" -.5e1"), -5);
  // A value too large for a float gives the default instead of infinity, and a written infinity is
  // refused as well.
  EXPECT_EQ(Global::parseFloat("1e99", 1), 1);
  EXPECT_EQ(Global::parseDouble("-inf", 1), 1);

  int32_t stored = 0;
  // This overload returns a status, 0 for success and -1 for failure, so its result must not be
  // read as a bool. On failure it still writes to the target, which then holds the default.
  EXPECT_EQ(Global::parseInt(stored, " 12", 5), 0);
  EXPECT_EQ(stored, 12);
  EXPECT_EQ(Global::parseInt(stored, "twelve", 5), -1);
  EXPECT_EQ(stored, 5);
  float fraction = 0;
  EXPECT_EQ(Global::parseFloat(fraction, "", 0.5f), -1);
  EXPECT_EQ(fraction, 0.5f);
}

TEST(Global, FindsEnumerationMembersByTheirExactNamesOnly) {
  Bezier::MODE mode = Bezier::MODE::LOOP;
  EXPECT_TRUE(Detail::EnumConv<Bezier::MODE>::TryParse("PINGPONG", mode));
  EXPECT_EQ(mode, Bezier::MODE::PINGPONG);
  // Names are matched byte for byte: other case, a leading blank, a trailing carriage return, a
  // number, a qualified name and an empty text all fail.
  for (const std::string_view text :
       {"pingpong", " PINGPONG", "PINGPONG\r", "2", "MODE::LOOP", ""}) {
    mode = Bezier::MODE::LOOP;
    EXPECT_FALSE(Detail::EnumConv<Bezier::MODE>::TryParse(text, mode)) << text;
    EXPECT_EQ(toInt(mode), 0) << text;
  }
  // sizeof_LAYER is a member like the others and can be found by name.
  EXPECT_EQ(Global::parseEnum2Int<Global::LAYER>("sizeof_LAYER", -1), 43);
  EXPECT_EQ(Global::parseEnum(" TOP", Global::LAYER::N), Global::LAYER::N);
  EXPECT_EQ(Global::parseEnum("USER_PHASE_INPUT", battle::BattleDirectionBase::STEP::NONE),
            battle::BattleDirectionBase::STEP::USER_PHASE_INPUT);

  scene::SCENE_ID scene_id = scene::SCENE_ID::SCENE_TITLE;
  EXPECT_TRUE(Detail::EnumConv<scene::SCENE_ID>::TryParse("SCENE_NULL", scene_id));
  EXPECT_EQ(toInt(scene_id), -1);
  // Only the flag tells a failure from a member whose value is zero; here no member has it.
  SKILL_RANK_POINT rank = SKILL_RANK_POINT::RANK1;
  // rank starts as RANK1, which is not zero, so the 0 below shows that a failed try overwrites its
  // output. A caller cannot keep a fallback in that variable.
  EXPECT_FALSE(Detail::EnumConv<SKILL_RANK_POINT>::TryParse("SCENE_NULL", rank));
  EXPECT_EQ(toInt(rank), 0);
}

TEST(Global, KeepsOneNameTableForEachEnumerationWithEveryDeclaredName) {
  const auto& layers = Detail::EnumConv<Global::LAYER>::dics();
  // Equal addresses show that both calls hand out the same table and do not build a new one.
  EXPECT_EQ(&layers, &Detail::EnumConv<Global::LAYER>::dics());
  EXPECT_EQ(layers.size(), 44u);
  EXPECT_EQ(layers.at("sizeof_LAYER"), Global::LAYER::sizeof_LAYER);
  EXPECT_EQ(Detail::EnumConv<DRAVEL_TYPE>::dics().size(), 7u);
  // The key is the declared name "NULL", while the C++ member needs the underscore because NULL is
  // a macro.
  EXPECT_EQ(Detail::EnumConv<DRAVEL_TYPE>::dics().at("NULL"), DRAVEL_TYPE::NULL_);
}

TEST(Global, AnUndefinedEnumValueErrorCarriesWhatLedToIt) {
  const UndefinedEnumValueException plain;
  EXPECT_FALSE(plain.inner());
  const UndefinedEnumValueException wrapped("no member 9",
                                            std::make_exception_ptr(engine::Error("cause")));
  EXPECT_STREQ(wrapped.what(), "no member 9");
  ASSERT_TRUE(wrapped.inner());
  // The cause is kept as an exception pointer, so rethrowing it brings back its own type and not
  // just its text.
  EXPECT_THROW(std::rethrow_exception(wrapped.inner()), engine::Error);
}

TEST(Global, SplitsOutsideBrackets) {
  // Openers and closers pair up by position: "(" with ")" and a quote with itself. The separator
  // at the end gives an empty last piece.
  EXPECT_THAT(Global::splitString("f(a,b),'c,d',", ',', "('", ")'"),
              ElementsAre("f(a,b)", "'c,d'", ""));
  // A closer without an opener counts too. The ")" takes the depth below zero, so the first comma
  // does not cut; "(" brings it back to zero and the second comma does.
  EXPECT_THAT(Global::splitString("),a(,b", ',', "(", ")"), ElementsAre("),a(", "b"));
  // With fewer closers than openers the result is empty, not the uncut text.
  EXPECT_THAT(Global::splitString("a,b", ',', "(", ""), testing::IsEmpty());
}

// Every way of placing separators and quotes around the word boundaries of long lines.
TEST(Global, CutsFieldsAsOneByteAtATimeWould) {
  // The plain model that cutFields must agree with. A quote flips the state wherever it stands and
  // remains part of the field. Once max_cuts is used up, the rest becomes one field, separators
  // included; with 0 cuts the whole text is that field.
  const auto cutSlowly = [](std::string_view text, size_t max_cuts) {
    std::vector<std::string_view> fields;
    bool quoted = false;
    size_t start = 0;
    for (size_t at = 0; at < text.size() && max_cuts > 0; ++at) {
      if (text[at] == '"') quoted = !quoted;
      if (text[at] != ',' || quoted) continue;
      fields.push_back(text.substr(start, at - start));
      start = at + 1;
      --max_cuts;
    }
    fields.push_back(text.substr(start));
    return fields;
  };
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 20'000; ++round) {
    std::string text(random() % 40, 'a');
    // Besides the separator and the quote, the set has two bytes with the top bit set, which are
    // negative where char is signed. Lengths run from 0 to 39.
    for (char& c : text) c = ",\"ab\x80\xff"[random() % 6];
    // Every third round allows only 0 to 3 cuts; the others are unlimited.
    const size_t max_cuts = round % 3 == 0 ? random() % 4 : SIZE_MAX;
    std::vector<std::string_view> fields;
    Global::cutFields(text, ',', '"', fields, max_cuts);
    ASSERT_EQ(fields, cutSlowly(text, max_cuts)) << text;
  }
}

TEST(Global, GroupsTheDigitsOfANumberInThrees) {
  // The sign must not count as a digit, or -999 would come out as "-,999".
  const std::pair<int64_t, std::string_view> cases[] = {{0, "0"},
                                                        {999, "999"},
                                                        {1000, "1,000"},
                                                        {-1000, "-1,000"},
                                                        {-999, "-999"},
                                                        {1'200'000, "1,200,000"},
                                                        {-123'456, "-123,456"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(Global::groupDigits(value), text) << value;
}

TEST(Global, WritesDurationsAndDates) {
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit. A larger unit that is left out flows into
  // the next one shown: without days the hours read 25, and 3725 seconds without hours read 62:05.
  EXPECT_EQ(Global::convIntToTime(90061, true, true, true, true), "1 01:01:01");
  EXPECT_EQ(Global::convIntToTime(90061, false, true, true, true), "25:01:01");
  EXPECT_EQ(Global::convIntToTime(3725, false, false, true, true), "62:05");
  EXPECT_EQ(Global::convIntToTime(0, false, true, false, false), "00");
  EXPECT_EQ(Global::convIntToDate(0, true, true, true, true, true), "1/01/01 00:00:00");
  // Dates count from 1 January of year 1, so 32 days later is 2 February. The extra 60 seconds
  // show as minute 01, the only part of the time asked for.
  EXPECT_EQ(Global::convIntToDate(32 * Global::DAY + 60, false, true, false, true, false),
            "02/02 01");
}

TEST(DateTime, ReadsOneMomentInEitherZone) {
  // In a POSIX zone text the sign is reversed, so JST-9 is nine hours ahead of universal time.
  // tzset makes the C library take up the new value.
  setenv("TZ", "JST-9", 1);
  tzset();
  const DateTime time = DateTime::fromUnix(1'500'000'000);
  EXPECT_EQ(time.ToString(), "2017/07/14 02:40:00");
  EXPECT_EQ(time.ToLocalTime().ToString("yy/M/d H:mm"), "17/7/14 11:40");
  // Equality compares the moment and not the zone: 11:40 local time is 02:40 universal time.
  EXPECT_EQ(time, DateTime::fromLocal(2017, 7, 14, 11, 40));
  // Local midnight is subtracted as a moment too, which leaves 11 hours 40 minutes. Subtracting
  // the clock readings would give 2 hours.
  EXPECT_EQ((time - time.ToLocalTime().Date()).Hours(), 11);
  EXPECT_EQ(DateTime::fromUnix(0).AddSeconds(-0.5).unixSeconds(), 0);
}

TEST(Global, CountsUnixTimeFromTheEpochInUniversalTime) {
  using UnixTime = Global::UnixTime;
  setenv("TZ", "JST-9", 1);
  tzset();
  EXPECT_EQ(UnixTime::UnixEpoch.ToString(), "1970/01/01 00:00:00");
  EXPECT_EQ(UnixTime::FromUnixTime(1'500'000'000).ToString(), "2017/07/14 02:40:00");
  EXPECT_EQ(UnixTime::FromUnixTime(-86'400).ToString(), "1969/12/31 00:00:00");
  // Seconds beyond the calendar are held at its ends, years 1 and 9999, instead of overflowing.
  EXPECT_EQ(UnixTime::FromUnixTime(INT64_MAX).ToString(), "9999/12/31 23:59:59");
  EXPECT_EQ(UnixTime::FromUnixTime(INT64_MIN).ToString(), "0001/01/01 00:00:00");
  // A local time is the same moment.
  EXPECT_EQ(UnixTime::ToUnixTime(UnixTime::FromUnixTime(1'500'000'000).ToLocalTime()),
            1'500'000'000);
  // Fractions are cut towards zero on both sides of the epoch, so -1.5 gives -1 and not -2.
  EXPECT_EQ(UnixTime::ToUnixTime(UnixTime::UnixEpoch.AddSeconds(-1.5)), -1);
  EXPECT_EQ(UnixTime::ToUnixTime(UnixTime::UnixEpoch.AddSeconds(2.9)), 2);
}

TEST(Global, CountsUnreportedMemoryAsHigh) {
  // 600 is the first reported size that counts as high, and 0 stands for a device that reports
  // none.
  for (const auto& [megabytes, high] : {std::pair{0, true}, {599, false}, {600, true}}) {
    Device::setFacts({.systemMemoryMegabytes = megabytes});
    EXPECT_EQ(Global::isSystemMemoryHigh(), high) << megabytes;
  }
}

using GlobalScreen = UiTest;

TEST_F(GlobalScreen, MeasuresInUiUnitsAndKeepsRectanglesInside) {
  // This is 1136 by 640 doubled, so one UI unit is two pixels in the values below.
  Screen::setSize(2272, 1280);
  step();
  Global::calcScreen();
  EXPECT_EQ(Global::SCREEN_W(), 2272);
  EXPECT_NEAR(Global::UISCREEN_W(), 1136, 0.01);
  EXPECT_NEAR(Global::UISCREEN_H(), 640, 0.01);
  EXPECT_FALSE(Global::isConvUICamearaAspect());

  const Vec3 center = Global::getAnchor(Global::ANCHOR::C)->position();
  EXPECT_NEAR(Global::convWidgetsScreenToUIScreen(center).y, 320, 0.01);
  // Widget y runs down from the top as negative numbers, while engine y runs up in pixels: 1280 -
  // 2 * 40 = 1200.
  EXPECT_NEAR(Global::convWidgetsScreenToEngineScreen({100, -40, 0}).y, 1200, 0.01);

  // A rectangle 200 wide at x 1036 would end at 1236, so it moves back to 1136 - 200 = 936. One
  // 900 high cannot fit into 640 and is put at 0.
  const Vec3 moved = Global::convUIScreenToInUIScreen({1036, 30, 0}, {200, 900, 0});
  EXPECT_NEAR(moved.x, 936, 0.01);
  EXPECT_NEAR(moved.y, 0, 0.01);

  // The ratio rises from 1.775 to 2. No step or calcScreen comes between, so the answer must
  // follow the new size at once.
  Screen::setSize(1280, 640);
  EXPECT_TRUE(Global::isConvUICamearaAspect());
}

TEST_F(GlobalScreen, FindsAnAnchorFromBelow) {
  const auto part = SceneObject::create("Part", Global::getAnchor(Global::ANCHOR::C));
  // The part hangs under the centre anchor, yet another anchor is found, so the search is not
  // limited to the part's own parents.
  EXPECT_EQ(Global::getAnchorInverse(part, Global::ANCHOR::RB)->name(), "Right Bottom Anchor");
  EXPECT_FALSE(Global::getAnchorInverse(Global::getUICamera()->object(), Global::ANCHOR::C));
  EXPECT_FALSE(Global::getAnchor(Global::ANCHOR{-1}));
}

// The box reaches its whole size to each side, and a point on its edge is inside.
TEST_F(GlobalScreen, CountsAPointOnTheBoxEdgeAsInside) {
  const auto part = SceneObject::create("Part", Global::getAnchor(Global::ANCHOR::LT));
  part->set_localPosition({0.1f, -0.7f, 0});
  const Ref<BoxCollider> box = part->addComponent<BoxCollider>();
  const Vec3 centre = Global::convPos3DToRoot2DAnchor(part->position());
  // Most of these reaches, like the part's position, have no exact binary form, so centre plus
  // reach can round to just outside the box. The check has to allow for that rounding.
  for (const float reach : {0.1f, 0.2f, 0.3f, 0.7f, 1.1f, 3.3f}) {
    SCOPED_TRACE(reach);
    box->size = {reach, reach, 0};
    for (const Vec3& edge :
         {Vec3(centre.x + reach, centre.y, 0), Vec3(centre.x - reach, centre.y, 0),
          Vec3(centre.x, centre.y + reach, 0), Vec3(centre.x, centre.y - reach, 0)}) {
      EXPECT_TRUE(Global::checkInBoxColliderToWidgetsScreen(box, edge));
    }
    // The allowance must stay below one hundredth of the reach.
    EXPECT_FALSE(
        Global::checkInBoxColliderToWidgetsScreen(box, centre + Vec3(reach * 1.01f, 0, 0)));
  }
}

TEST(Bezier, EndsLoopsOrTurns) {
  Bezier curve;
  curve.init(0, 0, 1, 1, 1, 0, Bezier::MODE::ONCE);
  curve.update(0.5f);
  EXPECT_EQ(curve.getValue(), 0.5);
  curve.update(2);
  EXPECT_TRUE(curve.isEnd());

  curve.init(0, 0, 1, 1, 1, 0, Bezier::MODE::PINGPONG);
  // The updates add up. 1.25 leaves 0.25 after one whole run, and 2.0 more adds two whole runs, an
  // even number of turns, so both checks expect the same state.
  for (const float time : {1.25f, 2.0f}) {
    curve.update(time);
    EXPECT_EQ(curve.ct, 0.25f);
    EXPECT_EQ(curve.s, 1);
  }

  // A looping curve without a duration has nothing to run through: it rests at its end.
  for (const auto mode : {Bezier::MODE::LOOP, Bezier::MODE::PINGPONG}) {
    curve.init(0, 0, 1, 4, -1, 0, mode);
    curve.update(1.5f);
    // A remainder by a zero length would be NaN. The curve rests at 4 but does not report an end,
    // so waiting for isEnd would never finish here.
    EXPECT_FALSE(std::isnan(curve.ct));
    EXPECT_EQ(curve.getValue(), 4);
    EXPECT_FALSE(curve.isEnd());
  }
}

TEST(Lazy, MakesItsValueOnceButRetriesAFailure) {
  int32_t calls = 0;
  // The counter makes the first call throw and the second return 2, so the final count of 2 proves
  // one retry and no further call.
  const System::Ex::Lazy<int32_t> lazy(
      [&] { return ++calls == 1 ? throw Error("not yet") : calls; });
  EXPECT_THROW(lazy.Value(), Error);
  EXPECT_FALSE(lazy.IsValueCreated());
  // The copy is taken before a value exists and still sees the one made through the original, so
  // the two share their state.
  const System::Ex::Lazy<int32_t> copy = lazy;
  EXPECT_EQ(lazy.Value(), 2);
  EXPECT_EQ(lazy.ToString(), "2");
  EXPECT_TRUE(copy.IsValueCreated());
  EXPECT_EQ(copy.Value(), 2);
  EXPECT_EQ(calls, 2);
}

TEST(Tuple, IsOneForAllItsHoldersAndEqualOnlyToItself) {
  const CoreExtension::Tuple<bool, bool> pair(false, false);
  const auto holder = pair;
  // The setter works on a const holder because a holder only refers to the shared pair, and the
  // change shows through every copy.
  holder.set_first(true);
  EXPECT_TRUE(pair.first());
  EXPECT_EQ(pair, holder);
  using Numbers = CoreExtension::Tuple<int32_t, int32_t>;
  EXPECT_NE(Numbers(1, 2), Numbers(1, 2));

  const CoreExtension::Tuple<std::string, int32_t, int32_t> triple("card", 1, 2);
  triple.set_third(3);
  EXPECT_EQ(triple.first() + std::to_string(triple.second() + triple.third()), "card4");
}

TEST(ArrayUtility, TellsMissingArraysFromEmptyOnes) {
  using Array = std::optional<std::vector<int32_t>>;
  EXPECT_TRUE(Utility::ArrayUtility::isNullOrEmpty(Array()));
  EXPECT_TRUE(Utility::ArrayUtility::isNullOrEmpty(Array(std::vector<int32_t>{})));
  EXPECT_TRUE(Utility::ArrayUtility::isNullOrEmpty(Ptr<std::vector<int32_t>>()));
  EXPECT_FALSE(Utility::ArrayUtility::isNullOrEmpty(std::vector{1}));

  // A missing array equals another missing one but not an empty one. Each pair is compared both
  // ways round, so a check that used only the first array's length would show up on {1} and {1,
  // 1}.
  const struct {
    Array a, b;
    bool equal;
  } cases[] = {{{}, {}, true},
               {{}, std::vector<int32_t>{}, false},
               {std::vector{1, 2}, std::vector{1, 2}, true},
               {std::vector{1, 2}, std::vector{1, 3}, false},
               {std::vector{1}, std::vector{1, 1}, false}};
  for (const auto& [a, b, equal] : cases) {
    EXPECT_EQ(Utility::Util::Equals(a, b), equal);
    EXPECT_EQ(Utility::Util::Equals(b, a), equal);
  }
}

// The high half gives 4294967296 and the low half 4294967295. The low -1 must be packed as
// unsigned bits, or its sign would spill into the high half.
static_assert(Utility::Param::Make(1, -1) == 8'589'934'591);
static_assert(Utility::Param::High(Utility::Param::Make(-2, -1)) == -2);

}  // namespace
