/*
 * Follows a draw from the press to its confirmation when the summon comes in one variant per
 * commander type. A GachaSelector holds the variants and the GachaExecutor, once its windows are
 * ready, opens either the type pick or the confirmation directly. Picking a type leads to the
 * confirmation for that type's gacha, and backing out of that returns to the pick. The tests use
 * the executor of the running gacha screen, except the one about missing windows, which makes its
 * own.
 */
#include "engine/widgets/controls/button.h"
#include "gacha/draw/dravel_pickup_check_window.h"
#include "gacha/draw/gacha_check_window.h"
#include "gacha/draw/gacha_executor.h"
#include "gacha/gacha.h"
#include "support/app_test.h"

namespace {

using enum GACHA_DRAVEL_SELECT_TYPE;
using proto::GachaInfo;

// Where the holder of the button that reads `text` stands.
Vec3 placeOfButton(const Ref<SceneObject>& root, std::string_view text) {
  // The first match wins, and buttons without a label are passed over. The position is the
  // holder's, relative to its own parent. When nothing matches, the failure is recorded and a
  // default vector returned, so the test goes on.
  for (const Ref<engine::Button>& button :
       root->getComponentsInChildren<engine::Button>(Search::All)) {
    const Ref<Label> label = button->getComponentInChildren<Label>(Search::All);
    if (label && label->text() == text) return button->object()->parent()->localPosition();
  }
  ADD_FAILURE() << "no button reads " << text;
  return {};
}

// The gacha screen, whose draw the pick hands its type's gacha to.
class OnGachaScreen : public AppTest {
 protected:
  OnGachaScreen() {
    createUser();
    launchInto(SCENE_GACHA);
    // Waiting for this text makes sure that the screen is up before the derived fixture is built.
    // Base constructors run before derived members are initialised, and `executor` below takes its
    // reference from Gacha::Instance().
    player.sees("Lineup");
  }
};

// A summon offered once per commander type, for some of the types, in two sizes.
class DravelPickup : public OnGachaScreen {
 protected:
  DravelPickup() {
    // All variants share group 31 and differ in type and size. The price follows the size: one
    // card costs 50 * 1 = 50, ten cost 50 * 10 = 500.
    const auto variant = [](int32_t id, GACHA_DRAVEL_SELECT_TYPE type, std::string name,
                            int32_t cards) {
      return makePtr<GachaInfo>(GachaInfo{.gachaid = id,
                                          .gacha_name = name,
                                          .category_num = 1,
                                          .groupid = 31,
                                          .dravel_type = type,
                                          .pay_type = PAY_TYPE::COIN,
                                          .price = 50 * cards,
                                          .card_num = cards,
                                          .card_num_max = cards});
    };
    std::vector gachas{variant(1, MERCENARY, "Mercenary Summon", 1),
                       variant(2, THIEF, "Thief Summon", 1), variant(3, MIX, "Mixed Summon", 1),
                       variant(4, GOLDWARDEN, "Goldwarden Summon ×10", 10)};
    selector.Initialize(&gachas);
    // ExecGacha() returns false until the windows are there, so the tests may not start before
    // this.
    player.waitFor([&] { return executor.isReady(); }, "the draw's windows");
    executor.onCancelGachaFunc += [this] { ++cancels; };
  }

  static Ref<ui::cmn::DravelPickupCheckWindow> pickup() {
    return SceneObject::findComponent<ui::cmn::DravelPickupCheckWindow>();
  }

  // Finding the window is not enough, since it is made ahead of use and can exist while closed.
  static bool isConfirming() {
    const Ref<ui::gacha::GachaCheckWindow> confirmation =
        SceneObject::findComponent<ui::gacha::GachaCheckWindow>();
    return confirmation && confirmation->isOpen();
  }

  GachaSelector selector;
  GachaExecutor& executor = Gacha::Instance()->gachaExecutor();
  int32_t cancels = 0;
};

// A press that comes while the draw's windows are not there does nothing; once they are, it opens.
TEST_F(DravelPickup, APressWithoutTheWindowsDoesNothing) {
  // A separate executor, as the screen's own one is ready by now.
  GachaExecutor early;
  const GachaInfo& gacha = *selector.FindGachaInfoFromGachaID(1);
  // The first pass meets an executor that was never initialised, the second one that was released
  // after being ready. Both refuse either form of ExecGacha(), and Initialize() brings the windows
  // back each time, so the call after the loop succeeds.
  for (const bool is_released : {false, true}) {
    if (is_released) early.Release();
    EXPECT_FALSE(early.ExecGacha(&selector, gacha, GachaExecutor::ExecutionType::Normal));
    EXPECT_FALSE(early.ExecGacha(gacha, 0));
    early.Initialize();
    player.waitFor([&] { return early.isReady(); }, "the draw's windows");
  }
  EXPECT_TRUE(early.ExecGacha(gacha, 0));
}

TEST_F(DravelPickup, TheTypeIsPickedBeforeTheConfirmationWhichLeadsBackToIt) {
  ASSERT_TRUE(executor.ExecGacha(&selector, *selector.FindGachaInfoFromGachaID(1),
                                 GachaExecutor::ExecutionType::Normal));
  EXPECT_TRUE(executor.dravelType);
  player.sees("Choose the commander to summon for.");
  player.sees("Mercenary");
  player.sees("Thief");
  player.sees("Alchemist");
  // Goldwarden is in the group, but only as a ten-card summon, and the press was for one card.
  // Singer has no variant at all. That leaves three gachas: MERCENARY, THIEF and MIX, the last
  // under the label "Alchemist".
  EXPECT_FALSE(player.canSee("Goldwarden"));
  EXPECT_FALSE(player.canSee("Singer"));
  EXPECT_EQ(pickup()->gachas().size(), 3u);
  // Each type keeps its own place, whichever others show.
  EXPECT_EQ(placeOfButton(pickup()->object(), "Thief"), Vec3(224, 0, 0));
  EXPECT_EQ(placeOfButton(pickup()->object(), "Alchemist"), Vec3(112, -86, 0));
  player.wait(0.5);
  player.screenshot("gacha_dravel_pickup");

  // Leads to gacha 2, whose one card costs 50.
  player.tap("Thief");
  player.sees("Thief Summon");
  player.sees("50 crystals");
  player.wait(0.5);
  player.back();
  player.doesNotSee("Thief Summon");
  // Leaving the confirmation counts as a cancel and brings the pick back; the count must then stay
  // at 1 when the pick itself is closed.
  EXPECT_EQ(cancels, 1);
  player.wait(0.2);
  player.sees("Choose the commander to summon for.");
  player.sees("Alchemist");

  // Closing the pick itself runs no cancel and starts no draw.
  player.back();
  player.doesNotSee("Choose the commander to summon for.");
  EXPECT_EQ(cancels, 1);
  // The server's list of requests is the proof that no draw was sent from any of these steps.
  EXPECT_EQ(std::ranges::count(server.requests, "GachaPlay2"), 0);
}

// Starting again makes the confirmation anew, and keeps the type pick that is already there.
TEST_F(DravelPickup, StartingAgainKeepsThePick) {
  const GachaInfo& gacha = *selector.FindGachaInfoFromGachaID(1);
  ASSERT_TRUE(executor.ExecGacha(&selector, gacha, GachaExecutor::ExecutionType::Normal));
  const Ref<ui::cmn::DravelPickupCheckWindow> kept = pickup();
  ASSERT_TRUE(kept);
  // Closes the pick without destroying it, so `kept` can still be valid after the restart.
  player.back();
  executor.Initialize();
  player.waitFor([&] { return executor.isReady(); }, "the draw's windows");
  // Gives a destroyed pick time to be gone, so that the check of `kept` would notice it.
  player.wait(0.1);
  EXPECT_TRUE(kept);
  ASSERT_TRUE(executor.ExecGacha(&selector, gacha, GachaExecutor::ExecutionType::Normal));
  player.sees("Choose the commander to summon for.");
  // Compares the objects themselves: a second pick made beside the first or in its place would
  // differ.
  EXPECT_EQ(pickup(), kept);
}

// A pick of a type that the group lacks draws nothing and closes the pick.
TEST_F(DravelPickup, APickWithoutItsGachaClosesWithoutADraw) {
  ASSERT_TRUE(executor.ExecGacha(&selector, *selector.FindGachaInfoFromGachaID(1),
                                 GachaExecutor::ExecutionType::Normal));
  player.sees("Choose the commander to summon for.");
  // Called directly, because the pick shows no button for a type that the group lacks.
  pickup()->openSelectWindow(SINGER);
  player.doesNotSee("Choose the commander to summon for.");
  // With no gacha to confirm, the confirmation must stay shut, and closing the pick this way is
  // not reported as a cancel.
  EXPECT_FALSE(isConfirming());
  EXPECT_EQ(cancels, 0);
}

TEST_F(DravelPickup, AGroupWithoutTypesAtThisSizeGoesStraightToTheConfirmation) {
  // A selector of its own, with one gacha that names no commander type; the executor is still the
  // screen's.
  GachaSelector plain;
  std::vector gachas{makePtr<GachaInfo>(GachaInfo{.gachaid = 9,
                                                  .gacha_name = "Plain Summon",
                                                  .category_num = 1,
                                                  .groupid = 40,
                                                  .pay_type = PAY_TYPE::COIN,
                                                  .price = 50,
                                                  .card_num = 1,
                                                  .card_num_max = 1})};
  plain.Initialize(&gachas);
  ASSERT_TRUE(executor.ExecGacha(&plain, *plain.FindGachaInfoFromGachaID(9),
                                 GachaExecutor::ExecutionType::Normal));
  // The flag tells the two routes apart: it is set when the draw goes through the type pick, as in
  // the tests above, and unset here.
  EXPECT_FALSE(executor.dravelType);
  player.sees("Plain Summon");
  EXPECT_FALSE(player.canSee("Choose the commander to summon for."));
}

}  // namespace
