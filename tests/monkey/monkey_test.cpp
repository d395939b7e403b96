#include "monkey/monkey.h"

#include <fmt/ranges.h>

#include "app/session/stored_progress.h"
#include "engine/device/device.h"
#include "net/api/core/popup.h"
#include "sandbox/server/handlers/popups.h"
#include "support/app_test.h"

namespace {

// What scripts/monkey asks for, or else the runs of every build.
std::vector<MonkeyPlan> plans() {
  const char* asked = std::getenv("DRAVEL_MONKEY");
  if (!asked)
    return {{.seed = 1}, {.seed = 2}, {.seed = 3, .faults = true}, {.seed = 4, .faults = true}};
  const std::optional<MonkeyPlan> plan = MonkeyPlan::parse(asked);
  if (!plan) {
    fmt::print(stderr, "Not a monkey run: \"{}\" (SEED FRAMES FAULTS, whole numbers)\n", asked);
    std::exit(2);
  }
  return {*plan};
}

TEST(MonkeyPlans, AnySixtyFourBitSeedAndNothingThatDoesNotParse) {
  const auto plan = MonkeyPlan::parse("18446744073709551615 200000 1");
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->seed, UINT64_MAX);
  EXPECT_EQ(plan->frames, 200'000);
  EXPECT_TRUE(plan->faults);
  EXPECT_EQ(MonkeyPlan::parse(" 7 10 0 ")->seed, 7U);
  for (const char* text : {"", "7", "7 10", "-7 10 0", "7x 10 0", "18446744073709551616 10 0",
                           "7 ten 0", "7 10 2", "7 10 0 9", "7 -1 0"})
    EXPECT_FALSE(MonkeyPlan::parse(text)) << text;

  // Seeds that agree in their low 32 bits still play apart; small ones play as they always have.
  Dice wide(UINT64_C(0x1'0000'0007)), narrow(7);
  EXPECT_NE(wide.below(1'000'000), Dice(7).below(1'000'000));
  EXPECT_EQ(narrow.below(1U << 31), static_cast<int32_t>(std::mt19937(7)() % (1U << 31)));
}

class MonkeyRun : public AppTest, public testing::WithParamInterface<MonkeyPlan> {
 protected:
  static constexpr double kLongestSilence = 60;
  static constexpr int64_t kFramesPerPopup = 2500;

  MonkeyRun() {
    Device::setUrlOpener([](const std::string&) { return true; });
  }

  ~MonkeyRun() override {
    const MonkeyPlan plan = GetParam();
    fmt::print("{} frames, {} faults, scenes: {}\nReplay: scripts/monkey --seed {} --frames {}{}\n",
               m_frames, saboteur ? saboteur->faultCount() : 0, fmt::join(m_scenes, " "), plan.seed,
               plan.frames, plan.faults ? " --faults" : "");
  }

  void play() {
    Monkey monkey(player, GetParam().seed);
    while (m_frames < GetParam().frames && !HasFailure()) {
      const int64_t start = Time::frameCount();
      monkey.act();
      m_frames += Time::frameCount() - start;
      if (m_frames >= m_next_popup) postPopup();
      m_scenes.insert(scene::nameOf(sceneMgr().now_scene_id()));
      watchForSilence();
      if (World::isQuitRequested()) restart();
    }
  }

  std::optional<Saboteur> saboteur;

 private:
  void restart() {
    quit();
    launch();
    m_last_sign_of_life = Time::realNow();
  }

  void watchForSilence() {
    if (server.isDelaying() || !Monkey::reachableControls().empty())
      m_last_sign_of_life = Time::realNow();
    if (Time::realNow() - m_last_sign_of_life < kLongestSilence) return;
    ADD_FAILURE() << "The screen has taken no input for a minute. It shows: "
                  << fmt::format("{}", player.visibleTexts());
    player.screenshot(fmt::format("failed_monkey_{}", GetParam().seed));
  }

  // Of every kind, also those that have no window here, with links good and bad.
  void postPopup() {
    m_next_popup = m_frames + kFramesPerPopup;
    if (!server.state<sandbox::Account>().user) return;
    static constexpr POPUP_TYPE kKinds[] = {
        POPUP_TYPE::INFOMATION, POPUP_TYPE::MISSION, POPUP_TYPE::QUEST,    POPUP_TYPE::PRESENT,
        POPUP_TYPE::WEB_VIEW,   POPUP_TYPE::GACHA,   POPUP_TYPE::ITEM_SHOP};
    static constexpr const char* kLinks[] = {
        "mission", "gacha:2", "mainstory", "teambattle:3", "javascript:alert(1)", "", "trade:7"};
    const std::string page = server.realm().urlOf(m_dice.chance(50) ? "web/index.html" : "none");
    const std::string link = m_dice.chance(30) ? page : m_dice.among(kLinks);
    proto::PopupInfo popup{
        .popup_type = m_dice.among(kKinds),
        .banner_url = m_dice.chance(50) ? server.realm().urlOf("banners/raid.png") : "",
        .open_url = link,
        .title_text = "Notice",
        .body_text = "[ff0000]Heralds[-] bring {0} news",
        .destination = m_dice.chance(50) ? page : m_dice.among(kLinks),
        .mission = {{.title = "Report for duty",
                     .rewards = std::vector<proto::RewardInfo>(m_dice.below(7), {.num = 3}),
                     .open_url = link}},
        .item_icon = {{.type = REWARD_TYPE::COIN, .num = m_dice.below(3)}}};
    server.edit([&](sandbox::Call& call) { sandbox::postPopup(call, popup); });
  }

  int64_t m_frames = 0;
  int64_t m_next_popup = kFramesPerPopup;
  Dice m_dice{GetParam().popupSeed()};
  double m_last_sign_of_life = 0;
  std::set<std::string_view> m_scenes;
};

TEST_P(MonkeyRun, BreaksNothing) {
  if (GetParam().hasAccount()) {
    createUser();
    StoredProgress::set_firstDownloadComplete(false);
  }
  launch();
  if (GetParam().faults) {
    saboteur.emplace(server, GetParam().seed);
    // A garbled reply ends in the frame loop's error dialog.
    allowError("exception: Malformed JSON");
    allowError("exception: Unexpected JSON");
  }
  play();
}

INSTANTIATE_TEST_SUITE_P(Fixed, MonkeyRun, testing::ValuesIn(plans()));

}  // namespace
