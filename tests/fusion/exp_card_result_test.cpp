#include "cards/box/card_mgr.h"
#include "fusion/result/exp_fusion_result.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fx/game/key_event_inspector.h"
#include "support/app_test.h"
#include "support/touch_prompt.h"
#include "ui/dialogs/belt_windows.h"
#include "ui/gauges/number_tip_sprite.h"

namespace {

using fusion::CardFusionDataPool;
using fusion::ExpFusionResultUIController;
using Step = fusion::FusionEffectStep;

// A card's experience result, from a reply made here, in front of the home screen.
class ExpCardResult : public AppTest {
 protected:
  ExpCardResult() {
    launchInto(SCENE_HOME);
    cardMgr().CardShowSend();
    player.waitFor([] { return !cardMgr().cardshow_data().cards().empty(); }, "the cards");
  }

  struct Levels {
    int32_t lv, now_lv_exp, next_lv_exp;
    int32_t fame = 0;
  };

  Ref<ExpFusionResultUIController> play(
      Levels before, Levels after,
      CARD_FUSION_SUCCESS_TYPE success_type = CARD_FUSION_SUCCESS_TYPE::NORMAL) {
    const auto& cards = cardMgr().cardshow_data().cards();
    const proto::CardInfo owned = *cards.front();
    const auto at = [&](Levels levels) {
      proto::CardInfo card = owned;
      card.lv = levels.lv;
      card.lv_max = 20;
      card.now_lv_exp = levels.now_lv_exp;
      card.next_lv_exp = levels.next_lv_exp;
      card.fame = levels.fame;
      return makePtr<proto::CardInfo>(card);
    };
    CardFusionDataPool& pool = *CardFusionDataPool::Instance();
    pool.fusionResultType = fusion::FusionResultType::Exp;
    pool.useMaterialNum = 3;
    const auto reply = makePtr<proto::CardFusion2ReceiveData>();
    reply->result_card.old_card = at(before);
    reply->result_card.card = at(after);
    reply->result_card.success_type = success_type;
    pool._exp_fusion_receive_data = reply;
    sceneMgr().pushNowAndChange(SCENE_CARDFUSIONRESULT);
    waitForScene(SCENE_CARDFUSIONRESULT);
    const auto shown = SceneObject::findComponent<ExpFusionResultUIController>();
    EXPECT_TRUE(shown);
    return shown;
  }

  // The digits of that name below the component of that type, also while hidden.
  template <class Holder>
  static Ref<ui::common::NumberTipSpriteLong> digits(std::string_view name) {
    for (const auto& holder : SceneObject::findComponents<Holder>()) {
      for (const auto& each :
           holder->object()->template getComponentsInChildren<ui::common::NumberTipSpriteLong>(
               Search::All)) {
        if (each->object()->name() == name) return each;
      }
    }
    ADD_FAILURE() << "no digits " << name;
    return nullptr;
  }

  void waitForTheWindow(const Ref<ExpFusionResultUIController>& shown) {
    player.waitFor([&] { return shown->nowStep == Step::Result; }, "the status window");
    player.sees("Fusion Result");
    tapTouchPrompt(player);
    player.sees("Growth");
  }
};

// The gauge's count and the status window's growth come from one calculation: they end on the same
// figure; a touch that cuts the count short leaves it where it was, and the count is never on
// screen beside the window's.
TEST_F(ExpCardResult, TheGaugeAndTheWindowShowOneGrowth) {
  struct Case {
    Levels before, after;
    int32_t growth;
    bool is_skipped;
  };
  const Case cases[] = {
      {{3, 68, 32}, {10, 44, 56}, 676, false},
      {{3, 68, 32}, {10, 44, 56}, 676, true},
      // A card at its level cap has no experience left in its level: no growth is shown.
      {{17, 50, 50}, {20, 0, 0}, 0, false},
      // A card fused at its cap for fame has no level to fill: the gauge stands empty.
      {{20, 0, 0}, {20, 0, 0}, 0, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.growth);
    const auto shown = play(each.before, each.after);
    EXPECT_EQ(shown->maxGrowthRate, each.growth);
    EXPECT_FALSE(std::isnan(shown->nowExpGaugeRate));
    if (each.is_skipped) {
      player.waitFor([&] { return shown->nowStep == Step::LevelUp; }, "the gauge");
      player.wait(1);
      player.tapScreen();
    }
    const auto counted = digits<ExpFusionResultUIController>("resultGrowthRateLabel");
    if (each.is_skipped) {
      EXPECT_LT(counted->paramNum(), each.growth) << "the cut count stays where it was";
    }
    waitForTheWindow(shown);
    player.doesNotSee("Fame rose");
    const auto window = digits<fusion::CardFusionResult>("growthRateNumber");
    EXPECT_EQ(window->paramNum(), each.growth);
    if (each.is_skipped) {
      EXPECT_FALSE(counted->object()->activeInHierarchy()) << "the cut count is hidden";
    } else {
      EXPECT_EQ(counted->paramNum(), each.growth);
    }
    tapTouchPromptsUntil(
        player, [] { return sceneMgr().isNowSceneID(SCENE_HOME); }, "the way back");
  }
}

// Each grade of success is announced by the mark of its own number, from one to three.
TEST_F(ExpCardResult, EachGradeOfSuccessHasItsOwnMark) {
  using Grade = CARD_FUSION_SUCCESS_TYPE;
  for (const Grade grade : {Grade::NORMAL, Grade::GREAT, Grade::SUPER}) {
    SCOPED_TRACE(toInt(grade));
    const auto shown = play({3, 68, 32}, {10, 44, 56}, grade);
    const std::string mark = fmt::format("Anm_Success0{}", toInt(grade) + 1);
    player.waitFor(
        [&] {
          return std::ranges::any_of(SceneObject::findComponents<Animation>(),
                                     [&](const auto& each) {
                                       return each->object()->name() == mark && each->isPlaying();
                                     });
        },
        mark);
    waitForTheWindow(shown);
    tapTouchPromptsUntil(
        player, [] { return sceneMgr().isNowSceneID(SCENE_HOME); }, "the way back");
  }
}

// A touch while the show still loads does nothing. The machine's charge brings its effect, whose
// sounds stop with it, and a touch during the fusion takes it away with the base card's glow.
TEST_F(ExpCardResult, ATouchWhileLoadingStaysAndASkipSilencesTheCharge) {
  const auto shown = play({3, 68, 32}, {10, 44, 56});
  if (!shown->loaded()) shown->OnClick();
  player.waitFor([&] { return shown->nowStep == Step::Fusion; }, "the fusion");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_CARDFUSIONRESULT));
  Ref<KeyEventInspector> charge;
  player.waitFor(
      [&] {
        const auto found = SceneObject::findComponents<KeyEventInspector>();
        charge = found.empty() ? nullptr : found.front();
        return bool(charge);
      },
      "the charge");
  EXPECT_TRUE(charge->isAutoRelease());
  player.tapScreen();
  player.waitFor([&] { return shown->nowStep == Step::Success; }, "the success");
  player.wait(0.1);
  EXPECT_FALSE(charge);
}

// The result goes back one page: a touch that comes while it leaves does not go on to the page
// before that.
TEST_F(ExpCardResult, ATouchWhileLeavingGoesBackOnePage) {
  sceneMgr().push(SCENE_PRESENT, 0);
  const auto shown = play({3, 68, 32}, {4, 10, 90});
  waitForTheWindow(shown);
  tapTouchPromptsUntil(
      player, [&] { return !shown || shown->nowStep == Step::Ended; }, "the end of the window");
  ASSERT_TRUE(shown) << "still there while the change fades";
  shown->OnClick();
  waitForScene(SCENE_HOME);
  player.wait(1);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_HOME)) << "not on to the page before";
}

// A fame that rose without reaching its cap is told on a belt in front of the status window as it
// opens; the belt plays out by itself.
TEST_F(ExpCardResult, ARisenFameIsToldAsTheWindowOpens) {
  const auto shown = play({3, 68, 32, 30}, {4, 10, 90, 80});
  player.waitFor([&] { return shown->nowStep == Step::Result; }, "the status window");
  player.sees("Fame rose to 80!");
  player.sees("Fusion Result");
  const auto belt = SceneObject::findComponent<ui::cmn::CmnBeltWindow>();
  const auto window = SceneObject::findComponent<fusion::CardFusionResult>();
  ASSERT_TRUE(belt && window);
  EXPECT_LT(belt->object()->position().z, window->object()->position().z)
      << "nearer the camera than the window";
  player.wait(3);
  player.doesNotSee("Fame rose to 80!");
}

// A status window that could not be made holds nobody: the result goes back by itself.
TEST_F(ExpCardResult, WithoutItsStatusWindowTheResultGoesBack) {
  const auto shown = play({3, 68, 32}, {4, 10, 90});
  player.waitFor([&] { return shown->nowStep == Step::LevelUp; }, "the gauge");
  const auto window = SceneObject::findComponent<fusion::CardFusionResult>();
  ASSERT_TRUE(window);
  destroy(window->object());
  waitForScene(SCENE_HOME);
}

}  // namespace
