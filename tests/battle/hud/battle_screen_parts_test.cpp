#include "battle/hud/buddies/burst_cutin.h"
#include "battle/hud/commanders/dravel_member_info.h"
#include "battle/hud/commanders/dravel_member_panel.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/panels/battle_message.h"
#include "battle/hud/panels/get_item_set.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "battle/state/territory_data.h"
#include "cards/box/card_mgr.h"
#include "engine/io/paths.h"
#include "fx/game/effect_mgr.h"
#include "fx/runtime/zob_fx.h"
#include "script/display/scene_object_variable.h"
#include "script/scriptor_mgr.h"
#include "script/variables/number_variable.h"
#include "script/variables/string_variable.h"
#include "shared/masterdata/buddy_tables.h"
#include "shop/rewards/reward_mgr.h"
#include "support/fake_asset_source.h"
#include "support/window_test.h"
#include "ui/parts/icons/buddy_icons.h"

using namespace ui::battle;

namespace {

using Member = BATTLE5_MEMBER_TYPE;

std::string text(ScriptorBase& scriptor, std::string_view name) {
  const auto value = scriptor.findValue(name);
  return value ? value->getString() : std::string("(none)");
}

int64_t number(ScriptorBase& scriptor, std::string_view name) {
  const auto value = scriptor.findValue(name);
  return value && value->asNumber() ? value->asNumber()->getLong() : -99;
}

// A window test whose scripts run.
class ScriptedTest : public WindowTest {
 protected:
  ScriptedTest() { ScriptorMgr::Instance()->initialize(); }
  Player player{[] {
    ScriptorMgr::Instance()->update(kFrameSeconds, kFrameSeconds);
    step();
  }};
};

class MessageStrip : public ScriptedTest {
 protected:
  void SetUp() override { strip = create<BattleMessage>("Battle_Message"); }
  Ref<BattleMessage> strip;
};

// The strip's script asks for each message in turn; the one shown stays at the head until the
// next request of the same run.
TEST_F(MessageStrip, EachRequestHandsOverTheNextMessageAndDropsTheOneShown) {
  ScriptorBase script;
  strip->AddMessage("Lio grows stronger!", DRAVEL_TYPE::THIEF, false);
  strip->AddMessage("Ann is weakened!", DRAVEL_TYPE::SINGER, true);
  strip->GetMessageSignal(script);
  EXPECT_EQ(text(script, "msg"), "Lio grows stronger!");
  EXPECT_EQ(number(script, "dravel_type"), toInt(DRAVEL_TYPE::THIEF));
  EXPECT_EQ(number(script, "is_msg_stack"), 2);
  strip->AddMessage("A third", DRAVEL_TYPE::MERCENARY, false);
  strip->GetMessageSignal(script);
  EXPECT_EQ(text(script, "msg"), "Ann is weakened!");
  EXPECT_EQ(number(script, "is_burst"), 1);
  EXPECT_EQ(number(script, "is_msg_stack"), 2);
  strip->GetMessageSignal(script);
  strip->GetMessageSignal(script);
  EXPECT_EQ(text(script, "msg"), "");
  EXPECT_EQ(number(script, "dravel_type"), 0);
  EXPECT_EQ(number(script, "is_msg_stack"), 0);
}

TEST_F(MessageStrip, TheCommandersPictureKeepsToTheFourTypesAndShowsTheirBurst) {
  ScriptorBase script;
  strip->StartScript(false);  // nothing queued: no script
  EXPECT_FALSE(strip->isPlay());
  const std::vector<std::tuple<int32_t, int32_t, std::string_view>> cases = {
      {0, 0, "Battle_GrailSphr_Icon01"},
      {3, 0, "Battle_GrailSphr_Icon03"},
      {9, 1, "Battle_T_GrailSphr_Icon04"},
  };
  for (const auto& [type, burst, sprite] : cases) {
    script.setValue("dravel_type", makePtr<ScriptorVariableInt>(type));
    script.setValue("is_burst", makePtr<ScriptorVariableInt>(burst));
    script.setValue("dravel_icon",
                    makePtr<ScriptorVariableSceneObject>(strip->GetDravelIconObject()));
    strip->ChangeIconSignal(script);
    EXPECT_EQ(strip->GetDravelIconObject()->getComponent<Sprite>()->spriteName(), sprite) << type;
  }
}

// A message is read out, the strip leaves, and a touch in the middle shows it again at once.
TEST_F(MessageStrip, TheStripShowsTheQueueToItsEndAndATouchShowsTheMessageAgain) {
  strip->AddMessage("Lio grows stronger!", DRAVEL_TYPE::THIEF, false);
  strip->AddMessage("Ann is weakened!", DRAVEL_TYPE::SINGER, false);
  strip->Play();
  ASSERT_TRUE(strip->isPlay());
  strip->Play();  // one run at a time
  player.wait(0.6);
  EXPECT_EQ(strip->GetLabelObject()->getComponent<Label>()->text(), "Lio grows stronger!");
  player.screenshot("battle_message_strip");
  strip->OnClickMessage();
  EXPECT_TRUE(strip->isPlay());
  ASSERT_EQ(strip->messages().size(), 2u);  // the one shown comes again
  player.wait(0.3);
  EXPECT_EQ(strip->GetLabelObject()->getComponent<Label>()->text(), "Lio grows stronger!");
  player.wait(8);
  EXPECT_FALSE(strip->isPlay());
  EXPECT_TRUE(strip->messages().empty());
}

// A strip whose script has no file shows nothing and is over, and does not ask for it again: the
// message waits for the next play.
TEST_F(MessageStrip, AStripWhoseScriptIsMissingIsOverAndAsksOnce) {
  const Ref<FakeAssetSource> loader = FakeAssetSource::make();
  strip->AddMessage("Lio grows stronger!", DRAVEL_TYPE::THIEF, false);
  strip->Play();
  player.wait(0.5);
  EXPECT_FALSE(strip->isPlay());
  EXPECT_EQ(strip->messages().size(), 1u);
  EXPECT_EQ(std::ranges::count_if(loader->requests,
                                  [](const std::string& path) {
                                    return path.find(BattleMessage::MESSAGE_FILE_PATH) !=
                                           std::string::npos;
                                  }),
            1);
}

// A run that shows the head and ends without asking again is started again only when it has let
// go of a message; one that let go of none leaves the strip idle, not restarting for ever.
TEST_F(MessageStrip, ARunEndingWithoutAFurtherRequestRestartsOnlyAfterLettingGoOfAMessage) {
  const Ref<FakeAssetSource> loader = FakeAssetSource::make();
  const auto asks = [&] {
    return std::ranges::count_if(loader->requests, [](const std::string& path) {
      return path.find(BattleMessage::MESSAGE_FILE_PATH) != std::string::npos;
    });
  };
  for (const auto& [script, starts, left] : std::vector<std::tuple<std::string, int64_t, size_t>>{
           {"Signal \"GetMessageSignal\"\nWait 0.1\n", 1, 2},
           {"Signal \"GetMessageSignal\"\nSignal \"GetMessageSignal\"\nWait 0.1\n", 2, 0},
       }) {
    loader->requests.clear();
    loader->texts.clear();
    strip->ClearMessages();
    loader->texts["script/battle/" + std::string(BattleMessage::MESSAGE_FILE_PATH)] = script;
    strip->AddMessage("Lio grows stronger!", DRAVEL_TYPE::THIEF, false);
    strip->AddMessage("Ann is weakened!", DRAVEL_TYPE::SINGER, false);
    strip->Play();
    player.wait(2);
    EXPECT_FALSE(strip->isPlay()) << script;
    EXPECT_EQ(asks(), starts) << script;
    EXPECT_EQ(strip->messages().size(), left) << script;
  }
}

class BurstCutins : public WindowTest {
 protected:
  void SetUp() override { cutin = create<BurstCutin>("Battle_BurstCutin"); }
  Ref<BurstCutin> cutin;
};

// Only ids that name buddies show; an even number of them stands in the even formation.
TEST_F(BurstCutins, TheNumberOfBuddiesChoosesTheFormationAndTheLoadEndsOnce) {
  // The five copies of the portrait stand in the formation; the template they copy stays hidden.
  EXPECT_EQ(cutin->object()->getComponentsInChildren<BurstCutinItem>().size(), 5u);
  for (const auto& item : cutin->cutin_items()) EXPECT_TRUE(item->object()->activeInHierarchy());
  int32_t loaded = 0;
  cutin->LoadImage(0, 0, 0, 0, 0, [&] { ++loaded; });
  EXPECT_EQ(loaded, 1);
  EXPECT_FALSE(cutin->isOddShown());
  for (const auto& item : cutin->cutin_items()) EXPECT_FALSE(item->buddy_image()->enabled());
  // A negative id is an empty slot too: it takes no portrait, nor the place of a buddy after it.
  cutin->LoadImage(-3, 0, 0, 0, 0, [&] { ++loaded; });
  EXPECT_EQ(loaded, 2);
  EXPECT_FALSE(cutin->isOddShown());
  constexpr int32_t kBuddy = 30001001;
  BuddyDataContainer::Instance()->loadFromFolder(joinPath(Paths::content(), "bundles"));
  cutin->LoadImage(-1, kBuddy, 0, 0, 0, [&] { ++loaded; });
  player.waitFor([&] { return loaded == 3; }, "the buddy's portrait");
  EXPECT_TRUE(cutin->isOddShown());
  const auto& first = cutin->cutin_items().at(0)->buddy_image();
  EXPECT_TRUE(first->enabled());
  ASSERT_TRUE(first->data());
  EXPECT_EQ(first->data()->id, kBuddy);
  // A place without a buddy brings no empty frame in with the others.
  for (int32_t k = 0; k < BurstCutin::ITEM_MAX; ++k) {
    const Ref<SceneObject> slide = cutin->cutin_items().at(k)->object()->findDescendant("Slide");
    EXPECT_EQ(slide->activeSelf(), k == 0) << k;
  }
}

// A script's slide-in names a variant, or none for one at random; a number that names no variant
// takes one at random too. The slide-out is the variant of the last slide-in.
TEST_F(BurstCutins, TheSlideOutFollowsTheVariantThatSlidIn) {
  const Ref<Animation> slides = cutin->object()->getComponent<Animation>();
  const auto playing = [&](std::string_view pattern) {
    for (int32_t k = 0; k < 2; ++k) {
      if (slides->isPlaying(formatText(pattern, k))) return k;
    }
    return -1;
  };
  for (const int32_t asked : {1, 0, -1, 7}) {
    cutin->PlaySlideIn(asked);
    const int32_t in = playing(BurstCutin::ANIM_SLIDE_IN_NAME);
    ASSERT_GE(in, 0) << asked;
    if (asked == 0 || asked == 1) {
      EXPECT_EQ(in, asked);
    }
    cutin->PlaySlideOut();
    EXPECT_EQ(playing(BurstCutin::ANIM_SLIDE_OUT_NAME), in) << asked;
  }
}

TEST_F(BurstCutins, AnAnimationEventSlidesThePortraitsOfItsPlaces) {
  cutin->LoadImage(0, 0, 0, 0, 0, {});
  cutin->object()->findDescendant("Odd")->setActive(true);
  cutin->object()->findDescendant("Even")->setActive(false);
  cutin->OnSlideAnimPlay("InFromTop/Center/Left");
  const auto playing = [&](int32_t k) {
    return cutin->cutin_items()
        .at(k)
        ->object()
        ->findDescendant("Slide")
        ->getComponent<Animation>()
        ->isPlaying(BurstCutinItem::ANIM_FROM_TOP_TO_CENTER);
  };
  EXPECT_TRUE(playing(0));
  EXPECT_TRUE(playing(3));
  EXPECT_FALSE(playing(1));
  cutin->OnSlideAnimPlay("InFromTop");  // a slide without places moves nothing
  cutin->OnSlideAnimPlay("Nowhere/Center");
  const BurstCutin::OddNumberObj odd;
  const BurstCutin::EvenNumberObj even;
  const BurstCutin::NumberObjBase none;
  const BurstCutin::NumberObjBase& layout = even;
  EXPECT_EQ(odd.GetIndex("Right"), 4);
  EXPECT_EQ(layout.GetIndex("Center"), -1);
  EXPECT_EQ(layout.GetIndex("RightCenter"), 1);
  EXPECT_EQ(none.GetIndex("Center"), -1);
  EXPECT_FALSE(none.GetLink(0));
}

// The backdrop effect is no widget, so it fades in and out with the backdrop through a changer of
// its own: hidden until the fade-in, at its own colour once shown, and hidden again after the
// fade-out.
TEST_F(BurstCutins, TheBackdropEffectFadesWithTheBackdrop) {
  EffectMgr::Instance()->initialize();
  const auto lit = create<BurstCutin>("Battle_BurstCutin");
  const auto fxs =
      lit->object()->findDescendant("BgEffect")->getComponentsInChildren<zorbe::zobFX>();
  ASSERT_FALSE(fxs.empty());
  const Ref<zorbe::zobFX> fx = fxs.front();
  player.wait(0.1);
  EXPECT_EQ(fx->BaseColor.a, 0);
  lit->PlayFadeIn();
  player.wait(0.12);
  EXPECT_GT(fx->BaseColor.a, 0);
  EXPECT_LT(fx->BaseColor.a, 1);
  player.wait(0.3);
  EXPECT_EQ(fx->BaseColor, kWhite);
  lit->PlayFadeOut();
  player.wait(0.5);
  EXPECT_EQ(fx->BaseColor.a, 0);
}

// A script's cut-in: declared empty it is nothing; Create holds the script until it stands, a
// LoadImage short of an id fails without holding it, and the end of the script takes it away.
TEST_F(ScriptedTest, AScriptMakesPlaysAndDropsItsBurstCutin) {
  const auto script = ScriptorMgr::Instance()->createScriptor<battle::BattleScriptor>("test");
  script->autoDestroy(false);
  script->setScript(R"(BurstCutin cutin Create
Int made = 1
cutin LoadImage 0 0 0 0
Int loaded = 1
cutin Show
cutin PlayIn
cutin PlayVoice
Wait 0.3
BurstCutin empty
empty Show
Int after = 1
Wait 5
)");
  script->start(true);
  player.waitFor([&] { return script->findValue("made") != nullptr; }, "the cut-in");
  const auto cutin = script->getValue<ScriptorVariableSceneObject>("cutin");
  ASSERT_TRUE(cutin && cutin->isValid());
  const Ref<SceneObject> shown = cutin->getSceneObject();
  ASSERT_TRUE(shown && shown->getComponent<BurstCutin>());
  player.waitFor([&] { return script->findValue("loaded") != nullptr; },
                 "the line after LoadImage");
  EXPECT_FALSE(script->isWaitAsync());
  player.wait(0.1);
  EXPECT_TRUE(shown->activeSelf());
  player.waitFor([&] { return script->findValue("after") != nullptr; }, "the empty cut-in");
  player.wait(0.1);
  EXPECT_FALSE(script->findValue("empty"));  // never made, so dropped at the next step
  script->destroy(true);
  player.wait(0.1);
  EXPECT_FALSE(shown);
}

class WonCards : public ScriptedTest {
 protected:
  void SetUp() override {
    RewardMgr::Instance()->initialize();
    counter = create<GetItemSet>("Battle_GetItemSet");
  }
  void TearDown() override { RewardMgr::getInstance()->release(); }
  static void win(REWARD_TYPE type, RARITY rarity, int32_t num) {
    proto::RewardInfo reward;
    reward.type = type;
    reward.reward_typeid = toInt(rarity);
    reward.num = num;
    RewardMgr::getInstance()->addRewardInfo(reward);
  }
  std::string shown(int32_t rank) const { return counter->cardnum_lbls().at(rank)->text(); }
  Ref<GetItemSet> counter;
};

TEST_F(WonCards, EachRankCountsItsCardsAndOnlyAChangePlaysTheCountUp) {
  counter->uiInOut(true);  // before it is set up, nothing slides
  EXPECT_FALSE(counter->getComponent<Animation>()->isPlaying());
  win(REWARD_TYPE::CARD, RARITY::RARE, 1);
  win(REWARD_TYPE::CARD, RARITY::RARE, 1);
  win(REWARD_TYPE::CARD_STACK, RARITY::RARE, 3);
  win(REWARD_TYPE::CARD, RARITY::NORMAL, 2);
  counter->initialize();
  EXPECT_EQ(shown(0), "2");
  EXPECT_EQ(shown(1), "5");
  EXPECT_EQ(shown(2), "0");
  EXPECT_FALSE(counter->setGetCardNum(CARD_RARITYRANK::SILVER, 5, true));  // unchanged
  EXPECT_FALSE(counter->setGetCardNum(CARD_RARITYRANK::NONE, 7, true));
  EXPECT_FALSE(counter->setGetCardNum(static_cast<CARD_RARITYRANK>(4), 7, true));
  win(REWARD_TYPE::CARD, RARITY::SUPERRARE, 1);
  counter->update(true);
  player.wait(0.5);
  EXPECT_EQ(shown(2), "1");
}

// The plate takes the buddy look with the rest of the HUD, and the usual one back.
TEST_F(WonCards, ThePlateTakesTheBuddyLook) {
  const Ref<SceneObject> normal = counter->object()->findDescendant("Normal");
  const Ref<SceneObject> buddy = counter->object()->findDescendant("Buddy");
  ASSERT_TRUE(normal && buddy);
  EXPECT_TRUE(normal->activeSelf());
  EXPECT_FALSE(buddy->activeSelf());
  counter->SetBuddy(true);
  EXPECT_FALSE(normal->activeSelf());
  EXPECT_TRUE(buddy->activeSelf());
  counter->SetBuddy(false);
  EXPECT_TRUE(normal->activeSelf());
  EXPECT_FALSE(buddy->activeSelf());
}

// Without its count-up script a new count is shown all the same, not kept from the label.
TEST_F(WonCards, ACountWithoutItsCountUpIsShownAtOnce) {
  counter->initialize();
  // From here on no script can be found.
  FakeAssetSource::make()->texts.clear();
  allowError("player_getcard");
  win(REWARD_TYPE::CARD, RARITY::NORMAL, 4);
  counter->update(true);
  player.wait(0.2);
  EXPECT_EQ(shown(0), "4");
}

// A seat keeps one turning mark however many computer records reach it before the mark is made,
// and a reservation changes nothing while a player sits there.
TEST_F(WindowTest, ASeatKeepsOneMarkAndIgnoresAReservationWhileAPlayerSits) {
  const auto seat = create<DravelMemberInfo>("Party_MemInfo");
  const Ref<SceneObject> spinner = seat->object()->findDescendant("Spinner");
  const room::RoomMemberInfo computer{.is_cpu = 1};
  seat->RoomIn(computer);
  seat->RoomIn(computer);
  player.wait(0.5);
  EXPECT_EQ(spinner->children().size(), 1u);
  EXPECT_EQ(seat->mp_disp(), DravelMemberInfo::DISP::ENTRY);
  seat->RoomReserve({.isReserve = 1});
  EXPECT_EQ(seat->mp_disp(), DravelMemberInfo::DISP::RESERVE);
  seat->RoomIn({.is_cpu = 0, .deck_rank = DECK_RANK::B});
  EXPECT_EQ(seat->mp_disp(), DravelMemberInfo::DISP::IN);
  seat->RoomReserve({.isReserve = 0});
  EXPECT_EQ(seat->mp_disp(), DravelMemberInfo::DISP::IN);
  player.wait(1);
  EXPECT_TRUE(seat->mp_disp_info()->object()->activeSelf());
  EXPECT_FALSE(seat->object()->findDescendant("Entry")->activeSelf());
}

}  // namespace
