#include "shared/text/str_table.h"

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "shared/csv/csv.h"
#include "shared/global/sv_time.h"
#include "support/fake_asset_source.h"
#include "support/world_test.h"

namespace {

class Texts : public WorldTest {
 protected:
  void load(std::string downloaded, std::string built_in = "") {
    source->texts = {{"settings/str_table.csv", downloaded},
                     {"settings/static_str_table.csv", built_in}};
    StaticStrTable::initialize(Global::LANGUAGE::JP);
    StrTable::initialize(Global::LANGUAGE::JP);
  }

  Ref<FakeAssetSource> source = FakeAssetSource::make();
};

TEST_F(Texts, FallBackToTheBuiltInTableOnlyWhenTheKeyIsMissing) {
  load("100,0,0,Old\n100,0,0,New\n#100,0,2,Comment\n100,0,1,\n100,1,0,{0}<br>{1:d2}",
       "100,0,0,Built in\n100,0,1,Hidden\n100,0,2,Fallback\n218,0,0,Download");
  EXPECT_EQ(StrTable::getString(StrTable::COMMON, 0, 0), "New");
  EXPECT_EQ(StaticStrTable::getString(StaticStrTable::COMMON, 0, 0), "Built in");
  EXPECT_EQ(StrTable::getString(100, 0, 1), "");
  EXPECT_EQ(StrTable::getString(100, 0, 2), "Fallback");
  EXPECT_EQ(StrTable::format(100, 1, 0, "<br>", 5), "<br>\n05");
  EXPECT_EQ(StrTable::resolveKey("DOWNLOAD 0 0"), "Download");
  EXPECT_EQ(StrTable::resolveKey("LEVEL 1 2"), std::nullopt);
}

TEST_F(Texts, ALoadDuringALoadIsDropped) {
  source->answers_later = true;
  std::vector<bool> answers;
  for (int i = 0; i < 2; ++i) StrTable::load([&](bool found) { answers.push_back(found); });
  step(2);
  EXPECT_THAT(answers, testing::ElementsAre(false));
  StrTable::load();
  EXPECT_EQ(source->requests.size(), 2u);
}

TEST_F(Texts, AnEndCallbackThatThrowsLeavesTheTableFreeForTheNextLoad) {
  expectError("no room");
  source->texts = {{"settings/str_table.csv", "100,0,0,One"}};
  StrTable::load([](bool) { fail("no room"); });
  source->texts["settings/str_table.csv"] = "100,0,0,Two";
  bool found = false;
  StrTable::load([&](bool loaded) { found = loaded; });
  EXPECT_TRUE(found);
  EXPECT_EQ(StrTable::getString(100, 0, 0), "Two");
}

TEST(TextMarkup, BecomesALabelsMarkup) {
  const std::pair<const char*, const char*> kCases[] = {
      {"a<BR>b<b>", "a\nb<b>"},
      {"<color red>a<br>b</COLOR>c", "[ff0000]a<br>b[-]c"},
      {"<color red>open", "<color red>open"},
      {"<color white>a</color>", "[-]a[-]"},
      {"<color red>a<color blue>b</color>c</color>", "[ff0000]a<color blue>b[-]c</color>"}};
  for (const auto& [text, markup] : kCases) EXPECT_EQ(StrTable::convTag(text), markup);
  EXPECT_EQ(StrTable::getNotIncludeTagLen("<color red>火a</color><br><"), 3);
  EXPECT_EQ(StrTable::BattleHintAutoColor("火 弱点:火<br>氷 風"),
            "火 弱点:[ff0000]火[-]<br>[00ffff]氷[-] 風");
  EXPECT_EQ(StrTable::BattleHintAutoColor("敵属性:闇光 弱点:火水"),
            "敵属性:[ff00ff]闇[-][ffcc00]光[-] 弱点:[ff0000]火[-]水");
}

TEST_F(Texts, TheServerClockCountsDown) {
  load("100,40,0,{0}d\n100,40,1,{0}h\n100,40,2,{0}m\n100,40,3,{0}s\n100,40,4,over");
  Time::setVirtualDate(1000);
  const Ref<SVTime> clock = SVTime::Instance();
  clock->SetTime(1'500'000'000);
  World::step(2);
  const DateTime now = clock->GetNow();
  EXPECT_EQ(now.unixSeconds(), 1'500'000'002);

  const std::tuple<double, std::string, double> kCases[] = {
      {53 * Global::HOUR, "2d", 5 * Global::HOUR},
      // The next change is when the value shown drops, not at once while a smaller unit is 0.
      {48 * Global::HOUR + 30 * Global::MINUTE, "2d", 30 * Global::MINUTE},
      {3630, "1h", 30},
      {301, "6m", 1},
      {300.5, "5m", 0.5},
      {59.5, "59s", 0.5},
      {0.8, "over", -1},
      {-90000, "over", -1}};
  for (const auto& [seconds, expected, update_in] : kCases) {
    DateTime next = now.AddSeconds(-1);
    std::string text;
    EXPECT_EQ(clock->GetTimeLeft(now.AddSeconds(seconds), next, text), expected == "over");
    EXPECT_EQ(text, expected);
    EXPECT_EQ((next - now).TotalSeconds(), update_in) << expected;
  }
}

TEST(ShippedTexts, DefineEachKeyOnceAndHoldNoComma) {
  int32_t tables = 0;
  for (const std::string& path : listFiles(Paths::content(), Depth::All)) {
    if (!path.ends_with("str_table.csv")) continue;
    ++tables;
    std::set<std::array<int32_t, 3>> keys;
    CSV::forEachRow(readFile(joinPath(Paths::content(), path)), [&](CSV& row) {
      std::array<int32_t, 3> key{};
      row.read(key);
      const std::string where = fmt::format("{} {}", path, fmt::join(key, ","));
      EXPECT_TRUE(keys.insert(key).second) << where << " is defined twice";
      EXPECT_LE(row.getParamCount(), 4) << where << " is cut at a comma";
    });
  }
  EXPECT_GE(tables, 2);
}

std::vector<int32_t> idsFrom(int32_t first, int32_t last) {
  std::vector<int32_t> ids;
  for (int32_t id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

// Whatever the download brings, these must answer before it: the title, the login, the transfer of
// an account and the first download ask for them.
TEST(ShippedTexts, TheBuiltInTableHoldsEveryTextAskedOfIt) {
  using Group = StaticStrTable::MAIN_ID;
  struct Asked {
    Group group;
    int32_t sub_id;
    std::vector<int32_t> ids;
  };
  const std::vector<Asked> asked = {{Group::SYSTEM, 999, {0}},
                                    {Group::SYSTEM, 10, {0}},
                                    {Group::SYSTEM, 20, {0}},
                                    {Group::LOGIN, 1, {8}},
                                    {Group::SAVEDATA, 0, {0, 1}},
                                    {Group::COMMON, 0, {0, 2, 10, 11, 12}},
                                    {Group::DOWNLOAD, 0, {0, 1, 4}},
                                    {Group::DOWNLOAD, 2, {0}},
                                    {Group::DOWNLOAD, 3, {0}},
                                    {Group::TITLE, 0, {0, 1, 10, 11, 20}},
                                    {Group::INHERIT, 0, idsFrom(0, 17)},
                                    {Group::INHERIT, 1, idsFrom(0, 9)},
                                    {Group::INHERIT, 2, idsFrom(0, 3)},
                                    {Group::INHERIT, 5, idsFrom(1, 4)},
                                    {Group::USER_POLICY, 0, {0, 2, 3, 4}},
                                    {Group::INTRO, 0, {0}},
                                    {Group::INTRO, 10, {0}},
                                    {Group::WEB, 0, {0, 1}}};

  std::set<std::array<int32_t, 3>> shipped;
  const std::string path = joinPath(Paths::content(), "resources");
  CSV::forEachRow(readFile(joinPath(path, StaticStrTable::CSV_FILE_PATH)), [&](CSV& row) {
    std::array<int32_t, 3> key{};
    row.read(key);
    if (!row.popString().empty()) shipped.insert(key);
  });
  for (const Asked& texts : asked) {
    for (const int32_t id : texts.ids) {
      const std::array<int32_t, 3> key{toInt(texts.group), texts.sub_id, id};
      EXPECT_TRUE(shipped.contains(key))
          << fmt::format("{} has no built-in text", fmt::join(key, ","));
    }
  }
}

}  // namespace
