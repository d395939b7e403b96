#include "collection/cardinfo/card_info_window.h"
#include "ui/dialogs/cmn_window01.h"

#include "cards/face/card_magnify_view.h"
#include "collection/cardinfo/card_enlarged_image.h"
#include "collection/cardinfo/card_info_buttons.h"
#include "collection/cardinfo/card_info_profile.h"
#include "collection/cardinfo/card_info_select_all_window.h"
#include "collection/cardinfo/card_love_up_window.h"
#include "collection/info/card_enlarged_camera.h"

#include "app/sound/sound_mgr.h"
#include "assets/file_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/face/card_image_renderer.h"
#include "cards/rules/card_utility.h"
#include "engine/anim/animation.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "models/puppet/lapp_model.h"
#include "rules/battle_plugin_mgr.h"
#include "sandbox/server/handlers/presents.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/masterdata/card_tables.h"
#include "shared/text/str_table.h"
#include "story/menu/story_menu.h"
#include "support/app_test.h"
#include "support/ui_test.h"
#include "support/window_test.h"
#include "ui/factory/ui_mgr.h"
#include "ui/gauges/bar_base.h"
#include "ui/lists/ctrl_clip.h"

namespace {

using testing::HasSubstr;
using ui::cardinfo::CardEnlargedCamera;
using ui::cardinfo::CardEnlargedImage;
using ui::cardinfo::CardInfoWindow;
using enum CardInfoWindow::DECIDEBTN_TYPE;

constexpr int32_t kCard = 10011001;
// Its large picture is a puppet.
constexpr int32_t kPuppetCard = 10045001;
constexpr int32_t kOtherCard = 10001001;

class CardInfoJourney : public AppTest {
 protected:
  static std::string nameOf(int32_t card_id) {
    return CardDataContainer::Instance()->getCardCsvData(card_id)->name;
  }

  // An owned card, in the box of both sides.
  Ptr<proto::CardInfo> own(int32_t card_id = kCard) {
    createUser();
    server.edit([=](sandbox::Call& call) {
      sandbox::grantReward(call, {REWARD_TYPE::CARD, 1, card_id});
    });
    launchInto(SCENE_PRESENT);
    cardMgr().CardShowSend();
    const auto find = [=] {
      for (const auto& card : cardMgr().cardshow_data().cards())
        if (card->cardid == card_id) return card;
      return Ptr<proto::CardInfo>();
    };
    player.waitFor([&] { return bool(find()); });
    return find();
  }

  // Counts the window's open and close ends as its opener hears them.
  static void countEnds(const Ref<CardInfoWindow>& window, int& opened, int& closed) {
    window->open_end_cb = [&opened] { ++opened; };
    window->close_end_cb = [&closed] { ++closed; };
  }

  // Ends the move of every part that slides in and out, as if each had just played out.
  static void endEveryPartsMove(const Ref<CardInfoWindow>& window) {
    const auto parts = window->object()->getComponentsInChildren<ui::cardinfo::CardInfo_InOut>();
    ASSERT_FALSE(parts.empty());
    for (const auto& part : parts) part->getComponent<Animation>()->stop();
  }

  // A window on a card with stories, its profile shown and its stories listed.
  Ref<CardInfoWindow> openOnTheStories() {
    constexpr int32_t kStoryCard = 10001001;
    const Ptr<proto::CardInfo> card = own(kStoryCard);
    const Ref<CardInfoWindow> window = make();
    window->set(card);
    EXPECT_TRUE(window->open({.decidebtn_type = OK}));
    player.tap("StoryBtn");
    player.sees("Their Stories");
    return window;
  }

  Ref<CardInfoWindow> make() {
    Ref<CardInfoWindow> made;
    UIMgr::create<CardInfoWindow>(std::string(CardInfoWindow::kTemplate),
                                  {Global::ANCHOR::C, Global::LAYER::FX2},
                                  [&](Ref<CardInfoWindow> window) { made = window; });
    player.waitFor([&] { return bool(made); });
    return made;
  }
};

TEST_F(CardInfoJourney, HoldingACardRewardShowsTheCardAndBackClosesIt) {
  createUser();
  server.edit([](sandbox::Call& call) {
    call.state<sandbox::PresentBox>() = {};
    sandbox::sendPresent(call, {REWARD_TYPE::CARD, 1, kCard, 12, 1, 0}, "For you.");
  });
  launchInto(SCENE_PRESENT);
  player.hold(Target("Reward").nth(0));
  player.sees(nameOf(kCard));
  player.sees("Fame");
  player.wait(1);
  player.screenshot("card_info_reward");
  const Ref<CardInfoWindow> window = CardInfoWindow::Instance();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isOpenEnd());
  EXPECT_FALSE(player.canTap("ProtectBtn"));
  EXPECT_FALSE(window->open()) << "it is open already";
  // The window of the screen's own scene finds its background under itself.
  const Ref<SceneObject> bg = window->object()->findChild("Anm_Card/Bg_CardInfo00");
  EXPECT_TRUE(bg->getComponent<TextureWidget>()->texture());

  const Ptr<const CardCsvData> row = CardDataContainer::Instance()->getCardCsvData(kCard);
  player.tap("CardInfoBtn");
  player.sees(row->author);
  player.doesNotSee("Fame");
  player.wait(0.5);
  player.screenshot("card_info_profile");
  player.tap("CardInfoBtn");
  player.sees("Fame");

  // The preview steps through the card's last forms at their greatest level, and back to it.
  player.tap("CardInfoLvMaxStateChangeBtn");
  const int32_t last = window->card_id();
  EXPECT_NE(last, kCard);
  player.sees(nameOf(last));
  player.sees(std::to_string(CardDataContainer::Instance()->getCardCsvData(last)->lv_max));
  player.wait(0.5);
  player.screenshot("card_info_preview");
  for (int i = 0; i < 6 && window->card_id() != kCard; ++i) {
    player.tap("CardInfoLvMaxStateChangeBtn");
  }
  EXPECT_EQ(window->card_id(), kCard);

  // A tap on the card shows its picture over everything; the back key closes only that.
  const Ref<CardEnlargedImage> picture = window->enlarged();
  player.tap(SceneObject::find("Enlarge"));
  player.waitFor([&] { return picture->state() == CardEnlargedImage::STATE::OPEN; });
  player.wait(0.5);
  player.screenshot("card_info_enlarged");
  player.back();
  player.waitFor([&] { return picture->isClose(); });
  EXPECT_TRUE(window->isOpenEnd());
  player.tap(SceneObject::find("Enlarge"));
  player.waitFor([&] { return picture->state() == CardEnlargedImage::STATE::OPEN; });
  player.tapScreen();
  player.waitFor([&] { return picture->isClose(); });

  // The opener hears of the close while the window slides away, once.
  int heard = 0;
  window->close_cb = [&] {
    ++heard;
    return true;
  };
  window->close();
  EXPECT_EQ(heard, 0);
  player.waitFor([&] { return window->isCloseEnd(); });
  EXPECT_EQ(heard, 1);
  window->close_cb = {};
  ASSERT_TRUE(window->open());
  player.waitFor([&] { return window->isOpenEnd(); });

  player.tap("BackBtn");
  player.waitFor([&] { return window->isCloseEnd(); });
  player.doesNotSee("Fame");
  player.tap(Target("Receive").nth(0));
}

// Whatever its evolutions, every view that the preview offers has a card to show.
TEST_F(CardInfoJourney, ThePreviewOffersNoViewWithoutACard) {
  using State = CardInfoWindow::CardState;
  constexpr std::array kClicks = {&CardInfoWindow::OnClickChangeStateEarly,
                                  &CardInfoWindow::OnClickChangeStateNomalEvolutionLevelMax,
                                  &CardInfoWindow::OnClickChangeStateGodEvolutionLevelMax,
                                  &CardInfoWindow::OnClickChangeStateNormalLimitLevelMax,
                                  &CardInfoWindow::OnClickChangeStateGodLimitLevelMax,
                                  &CardInfoWindow::OnClickChangeStateNormalExLevelMaxs,
                                  &CardInfoWindow::OnClickChangeStateGodExLevelMax};
  createUser();
  launchInto(SCENE_PRESENT);
  const Ref<CardInfoWindow> window = make();
  const auto& cards = CardDataContainer::Instance()->datacontainer();
  ASSERT_FALSE(cards.empty());
  for (const auto& [id, row] : cards) {
    for (const bool at_max : {false, true}) {
      window->set(
          {.card_id = row->id, .card_lv = at_max ? row->lv_max : 1, .is_max_level_view = true});
      ASSERT_TRUE(window->open({.decidebtn_type = OK}));
      for (int i = 0; i < 7; ++i) {
        const State next = window->GetNextBtnState();
        if (next == State::Early) break;
        (*window.*kClicks.at(toInt(next)))();
        ASSERT_NE(window->card_id(), 0) << id << " at " << toInt(next);
      }
      window->close();
      player.waitFor([&] { return window->isCloseEnd(); });
    }
  }
}

// Beside the card's picture each view names its skill in the font of the large view.
TEST_F(CardInfoJourney, TheSkillFontBesideThePictureIsThatOfTheLargeView) {
  createUser();
  launchInto(SCENE_PRESENT);
  const Ref<CardInfoWindow> window = make();
  Ptr<const CardCsvData> plain;
  for (const auto& [id, row] : CardDataContainer::Instance()->datacontainer()) {
    if (row->GetDravelType() == DRAVEL_TYPE::NULL_) plain = row;
    if (plain) break;
  }
  ASSERT_TRUE(plain);
  window->set({.card_id = plain->id, .card_lv = 1});
  ASSERT_TRUE(window->open({.decidebtn_type = OK}));
  const auto font = [&] {
    for (const Ref<Sprite>& sprite : window->object()->getComponentsInChildren<Sprite>(Search::All))
      if (sprite->spriteName().starts_with("CardInfo_SkillFont_")) return sprite->spriteName();
    return std::string();
  };
  using enum CardInfoWindow::DISP_TYPE;
  for (const auto& [type, name] :
       {std::pair{SUPPORT, "CardInfo_SkillFont_00"}, std::pair{BONUS, "CardInfo_SkillFont_01"},
        std::pair{NORMAL, "CardInfo_SkillFont_00"}}) {
    window->status()->setSkillDispType(type);
    EXPECT_EQ(font(), name) << toInt(type);
  }
}

// The panel shows the picture of the card that it shows: an owned card its own, in every form that
// the window previews; a card by id that of the form shown; none once it is cleared.
TEST_F(CardInfoJourney, ThePanelShowsThePictureOfTheCardItShows) {
  const Ptr<proto::CardInfo> card = own();
  const Ref<CardInfoWindow> window = make();
  const Ref<ui::cardinfo::CardInfoStatus> status = window->status();
  const auto shown = [&] {
    player.waitFor([] { return !fileLoader().isLoading(); }, "the pictures");
    const auto widget = status->object()->findDescendant("card_img")->getComponent<TextureWidget>();
    return widget->texture() ? widget->texture()->name() : std::string();
  };
  const auto pictureOf = [](int32_t card_id) {
    return split(TextureMgr::getCardIconName(card_id, 20, false), '/').back();
  };
  ASSERT_NE(pictureOf(kCard), pictureOf(kOtherCard));

  status->set(card, DRAVEL_TYPE::NULL_, JOB_TYPE::NULL_);
  EXPECT_THAT(shown(), HasSubstr(pictureOf(kCard)));
  status->set(kOtherCard, true);
  EXPECT_THAT(shown(), HasSubstr(pictureOf(kCard)));

  status->set(kCard, 1, 1, 0);
  EXPECT_THAT(shown(), HasSubstr(pictureOf(kCard)));
  status->set(kOtherCard, true);
  EXPECT_THAT(shown(), HasSubstr(pictureOf(kOtherCard)));

  status->clear();
  EXPECT_EQ(shown(), "");
}

// The level-maximum view of an owned card keeps the record's own experience and parameters.
TEST_F(CardInfoJourney, AnOwnedCardAtItsMaximumViewKeepsItsRecordsBarAndParameters) {
  const Ptr<proto::CardInfo> card = own();
  ASSERT_LT(card->lv, card->lv_max);
  const Ref<CardInfoWindow> window = make();
  const Ref<ui::cardinfo::CardInfoStatus> status = window->status();
  const auto bar =
      status->object()->findDescendant("exp_bar")->getComponentInChildren<ui::common::BarBase>();
  const Ref<SceneObject> params = status->object()->findDescendant("param_obj");
  const auto hp = [&] { return params->findDescendant("hp_lbl")->getComponent<Label>()->text(); };
  const std::string own_hp = std::to_string(CardUtility::GetCardParam(card)[0]);

  status->set(card, DRAVEL_TYPE::NULL_, JOB_TYPE::NULL_);
  const double own_exp = bar->val();
  ASSERT_LT(own_exp, 1);
  EXPECT_EQ(hp(), own_hp);
  status->set(card->cardid, true);
  EXPECT_EQ(status->GetLevel(),
            CardDataContainer::Instance()->getCardCsvData(card->cardid)->lv_max);
  EXPECT_EQ(bar->val(), own_exp);
  EXPECT_EQ(hp(), own_hp);
}

// The window starts the rules bridge that explains its skills when no screen has, and ends only
// the bridge that it started.
TEST_F(CardInfoJourney, TheWindowEndsOnlyTheRulesBridgeThatItStarted) {
  using battle::BattlePluginMgr;
  createUser();
  launchInto(SCENE_PRESENT);
  ASSERT_FALSE(BattlePluginMgr::getInstance());
  Ref<CardInfoWindow> window = make();
  EXPECT_TRUE(BattlePluginMgr::getInstance());
  destroy(window->object());
  step(1);
  EXPECT_FALSE(BattlePluginMgr::getInstance());

  BattlePluginMgr::Instance()->initialize(BATTLE5_MODE::TEAMBATTLE, true);
  window = make();
  destroy(window->object());
  step(1);
  ASSERT_TRUE(BattlePluginMgr::getInstance()) << "another screen's bridge stays";
  BattlePluginMgr::Instance()->release();
}

// A close while the window comes in stays a close: the ends of the opens, which the close runs
// first, neither mark the window open nor tell its opener.
TEST_F(CardInfoJourney, AClosedWhileComingInNeverCountsAsOpen) {
  createUser();
  launchInto(SCENE_PRESENT);
  const Ref<CardInfoWindow> window = make();
  window->set({.card_id = kCard});
  player.waitFor([&] { return window->open({.decidebtn_type = OK}); });
  ASSERT_EQ(window->state(), CardInfoWindow::STATE::IN);
  int opened = 0;
  int closed = 0;
  countEnds(window, opened, closed);
  // Every part's open has just ended, and is told of on the next step.
  endEveryPartsMove(window);
  window->close();
  player.waitFor([&] { return window->isCloseEnd(); });
  step(2);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(window->isCloseEnd());
}

// The mirror case: an open while the window folds away stays an open. The ends of the closes,
// which the open runs first, neither hide the window nor tell its opener of a close.
TEST_F(CardInfoJourney, AnOpenWhileFoldingAwayNeverCountsAsClosed) {
  createUser();
  launchInto(SCENE_PRESENT);
  const Ref<CardInfoWindow> window = make();
  window->set({.card_id = kCard});
  player.waitFor([&] { return window->open({.decidebtn_type = OK}); });
  player.waitFor([&] { return window->isOpenEnd(); });
  window->close();
  ASSERT_EQ(window->state(), CardInfoWindow::STATE::OUT);
  int opened = 0;
  int closed = 0;
  countEnds(window, opened, closed);
  endEveryPartsMove(window);
  window->set({.card_id = kCard});
  ASSERT_TRUE(window->open({.decidebtn_type = OK}));
  EXPECT_TRUE(window->object()->activeSelf());
  player.waitFor([&] { return window->isOpenEnd(); });
  step(2);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(opened, 1);
  player.sees(nameOf(kCard));
}

// The love button does nothing once the window has begun to fold away.
TEST_F(CardInfoJourney, TheLoveButtonOfAClosingWindowMakesNoLoveUpWindow) {
  const Ptr<proto::CardInfo> card = own();
  const Ref<CardInfoWindow> window = make();
  window->set(card);
  ASSERT_TRUE(window->open({.decidebtn_type = OK}));
  player.waitFor([&] { return window->isOpenEnd(); });
  window->close();
  window->status()->onClickLove();
  player.waitFor([&] { return window->isCloseEnd(); });
  player.waitFor([] { return !fileLoader().isLoading(); }, "the templates");
  step(2);
  EXPECT_FALSE(ui::cardinfo::CardLoveUpWindow::Instance());
}

// The love gauge says its own percentage, and MAX once the love is full.
TEST_F(CardInfoJourney, TheLoveGaugeSaysItsPercentage) {
  createUser();
  launchInto(SCENE_PRESENT);
  const Ref<CardInfoWindow> window = make();
  const Ref<ui::cardinfo::CardInfoStatus> status = window->status();
  const Ref<SceneObject> gauge = status->object()->findDescendant("love_set");
  ASSERT_TRUE(gauge);
  const int32_t love_max = CardDataContainer::Instance()->getCardCsvData(kCard)->love_max;
  ASSERT_GE(love_max, 4);
  for (const int32_t love : {0, love_max / 2}) {
    status->set(kCard, 1, 1, love);
    EXPECT_EQ(gauge->findDescendant("m_loveper_lbl")->getComponent<Label>()->text(),
              std::to_string(love * 100 / love_max));
    EXPECT_FALSE(gauge->findDescendant("m_lovemax_icon")->activeSelf());
  }
  status->set(kCard, 1, 1, love_max);
  EXPECT_TRUE(gauge->findDescendant("m_lovemax_icon")->activeSelf());
  EXPECT_FALSE(gauge->findDescendant("m_loveper_lbl")->activeSelf());
}

// Every view has its tab, also for a card without that skill, which the view then says it lacks.
TEST_F(CardInfoJourney, EveryViewHasItsTabAndOneWithoutItsSkillSaysSo) {
  createUser();
  launchInto(SCENE_PRESENT);
  const Ref<CardInfoWindow> window = make();
  Ptr<const CardCsvData> plain;
  for (const auto& [id, row] : CardDataContainer::Instance()->datacontainer()) {
    if (!row->IsExistBonusSkill() && !CardUtility::GetSummonUseSkillCsvData(row)) plain = row;
    if (plain) break;
  }
  ASSERT_TRUE(plain);
  window->set({.card_id = plain->id, .card_lv = 1});
  ASSERT_TRUE(window->open({.decidebtn_type = OK}));
  player.sees(plain->name);
  const std::string lacking = StrTable::format(StrTable::CARD_INFO, 0, 0);
  for (const char* tab : {"Bonus", "Summon"}) {
    SCOPED_TRACE(tab);
    player.tap("Skill");
    player.doesNotSee(lacking);
    player.tap(tab);
    player.sees(lacking);
  }
}

// The level's mark keeps to the level's left edge whether it has one digit or three.
TEST_F(CardInfoJourney, TheLevelMarkStandsJustLeftOfTheLevel) {
  createUser();
  launchInto(SCENE_PRESENT);
  const Ref<CardInfoWindow> window = make();
  const auto& [id, row] = *CardDataContainer::Instance()->datacontainer().begin();
  const Ref<SceneObject> number = window->object()->findDescendant("lv_num");
  ASSERT_TRUE(number);
  // The leftmost digit that shows, in the number's parent's space.
  const auto numberLeft = [&] {
    float left = std::numeric_limits<float>::max();
    for (const Ref<Sprite>& digit : number->getComponentsInChildren<Sprite>(Search::All)) {
      if (!digit->enabled() || !digit->object()->name().starts_with("Digit")) continue;
      left = std::min(left, digit->object()->localPosition().x - digit->size().x / 2);
    }
    return number->localPosition().x + left;
  };
  for (const int32_t level : {1, 100}) {
    window->set({.card_id = id, .card_lv = level});
    window->object()->setActive(true);
    step(2);
    const Ref<SceneObject> mark = window->object()->findDescendant("lv_icon");
    ASSERT_TRUE(mark && mark->getComponent<Sprite>());
    const float mark_right = mark->localPosition().x + mark->localScale().x / 2;
    EXPECT_NEAR(mark_right, numberLeft(), 0.5f) << level;
  }
}

TEST_F(CardInfoJourney, TwoFingersZoomThePictureAndOneDragsItWithinItsEdges) {
  const Ptr<proto::CardInfo> card = own();
  const Ref<CardInfoWindow> window = make();
  window->set(card);
  ASSERT_TRUE(window->open({.decidebtn_type = OK}));
  const Ref<CardEnlargedImage> picture = window->enlarged();
  player.tap(SceneObject::find("Enlarge"));
  player.waitFor([&] { return picture->state() == CardEnlargedImage::STATE::OPEN; });
  const Vec2 middle = Screen::size() / 2.0f;
  const Vec3 size_at_rest = picture->object()->findDescendant("m_tex")->localScale();
  // The dark layer behind the picture slides in and out on its own.
  const Ref<UI_InOut> backdrop =
      picture->object()->findDescendant("m_filter_inout")->getComponent<UI_InOut>();
  ASSERT_TRUE(backdrop);
  EXPECT_EQ(backdrop->mp_animation_stat(), UI_InOut::ANIMATION::In);
  EXPECT_TRUE(backdrop->object()->activeSelf());

  // At rest the picture fills the screen's height and cannot move; a long drag is no tap either.
  player.drag(middle, {150, 150});
  EXPECT_EQ(picture->offset(), Vec2());
  EXPECT_EQ(picture->state(), CardEnlargedImage::STATE::OPEN);

  // Spreading two fingers zooms in, never beyond three times; lifting them does not close it.
  for (int i = 0; i < 40; ++i) {
    InputFeed::pinch(middle, 1);
    player.wait(1.0 / 60);
  }
  EXPECT_FLOAT_EQ(picture->pinchScale(), picture->pinch_scale_max);
  EXPECT_FLOAT_EQ(picture->object()->findDescendant("m_tex")->localScale().y, size_at_rest.y * 3);
  player.wait(1);
  EXPECT_EQ(picture->state(), CardEnlargedImage::STATE::OPEN);

  // Now it follows a finger, but only so far, and a drag does not close it.
  player.drag(middle, {0, 40});
  const float moved = picture->offset().y;
  EXPECT_GT(moved, 0);
  player.drag(middle, {0, 20'000});
  const float farthest = picture->offset().y;
  EXPECT_GT(farthest, moved);
  EXPECT_LE(farthest, size_at_rest.y);
  player.drag(middle, {0, 20'000});
  EXPECT_FLOAT_EQ(picture->offset().y, farthest);
  EXPECT_EQ(picture->state(), CardEnlargedImage::STATE::OPEN);

  player.tapScreen();
  player.waitFor([&] { return picture->isClose(); });
  EXPECT_EQ(backdrop->mp_animation_stat(), UI_InOut::ANIMATION::Out);
}

// A tap may begin while the picture is still coming in. A press that ends before it is in is no
// tap, and neither that press nor one still down as the view closes holds up the next tap.
TEST_F(CardInfoJourney, ATapThatBeginsAsThePictureComesInClosesIt) {
  const Ptr<proto::CardInfo> card = own();
  const Ref<CardInfoWindow> window = make();
  window->set(card);
  ASSERT_TRUE(window->open({.decidebtn_type = OK}));
  const Ref<CardEnlargedImage> picture = window->enlarged();
  const Vec2 middle = Screen::size() / 2.0f;
  const auto reaches = [&](CardEnlargedImage::STATE state) {
    player.waitFor([&] { return picture->state() == state; });
  };
  const auto nextTapCloses = [&] {
    reaches(CardEnlargedImage::STATE::OPEN);
    player.wait(1);
    EXPECT_EQ(picture->state(), CardEnlargedImage::STATE::OPEN);
    player.tapScreen();
    player.waitFor([&] { return picture->isClose(); });
  };

  player.tap(SceneObject::find("Enlarge"));
  reaches(CardEnlargedImage::STATE::IN);
  player.press(middle);
  ASSERT_EQ(picture->state(), CardEnlargedImage::STATE::IN);
  reaches(CardEnlargedImage::STATE::OPEN);
  player.release();
  EXPECT_EQ(picture->state(), CardEnlargedImage::STATE::OUT);
  player.waitFor([&] { return picture->isClose(); });

  player.tap(SceneObject::find("Enlarge"));
  reaches(CardEnlargedImage::STATE::IN);
  player.tap(middle);
  ASSERT_EQ(picture->state(), CardEnlargedImage::STATE::IN);
  nextTapCloses();

  player.tap(SceneObject::find("Enlarge"));
  reaches(CardEnlargedImage::STATE::OPEN);
  player.press(middle);
  picture->close();
  player.waitFor([&] { return picture->isClose(); });
  player.release();
  ASSERT_TRUE(picture->open());
  nextTapCloses();
}

// A download that failed, or ended while the view was closed, never leaves the view waiting.
TEST_F(CardInfoJourney, APictureThatFailedIsAskedForAgainAndALateOneIsKept) {
  const Ptr<proto::CardInfo> card = own();
  const Ref<CardInfoWindow> window = make();
  window->set(card);
  ASSERT_TRUE(window->open({.decidebtn_type = OK}));
  const Ref<CardEnlargedImage> picture = window->enlarged();
  const auto shown = [&] {
    return picture->object()->findDescendant("m_tex")->getComponent<TextureWidget>()->texture();
  };
  const std::string file = fmt::format(
      "chr51_{:08}.png", CardDataContainer::Instance()->getCardCsvData(kCard)->pict_id.normal);
  const auto openPicture = [&] {
    player.tap(SceneObject::find("Enlarge"));
    player.waitFor([&] { return picture->state() == CardEnlargedImage::STATE::OPEN; });
  };
  server.inject(file, sandbox::Fault::raw("", 404));
  openPicture();
  EXPECT_FALSE(shown());
  picture->close();
  player.waitFor([&] { return picture->isClose(); });
  openPicture();
  EXPECT_TRUE(shown());
  picture->close();
  player.waitFor([&] { return picture->isClose(); });

  // Another card's picture, closed while it is on its way.
  picture->set(kOtherCard);
  server.inject(
      fmt::format("chr51_{:08}.png",
                  CardDataContainer::Instance()->getCardCsvData(kOtherCard)->pict_id.normal),
      sandbox::Fault::delay(0.5));
  EXPECT_TRUE(picture->open());
  picture->close();
  player.wait(1);
  EXPECT_TRUE(picture->open());
  player.waitFor([&] { return picture->state() == CardEnlargedImage::STATE::OPEN; });
  EXPECT_TRUE(shown());
  picture->close();
  player.waitFor([&] { return picture->isClose(); });

  // A size outside the table's four is taken as the nearest of them.
  auto& row = const_cast<CardCsvData&>(*CardDataContainer::Instance()->getCardCsvData(kOtherCard));
  const int32_t size = row.enlarged_size;
  const Vec2 screen = CardMagnifyView::GetUIScreenSize();
  for (const auto& [given, scale] : {std::pair{9, Vec2(screen.x, screen.x / 1.77F)},
                                     std::pair{-2, Vec2(0.6F * screen.y, screen.y)}}) {
    row.enlarged_size = given;
    picture->set(kOtherCard);
    ASSERT_TRUE(picture->open()) << given;
    player.waitFor([&] { return picture->state() == CardEnlargedImage::STATE::OPEN; });
    const Vec3 shown_scale = picture->object()->findDescendant("m_tex")->localScale();
    EXPECT_NEAR(shown_scale.x, scale.x, 0.01F) << given;
    EXPECT_NEAR(shown_scale.y, scale.y, 0.01F) << given;
    picture->close();
    player.waitFor([&] { return picture->isClose(); });
  }
  row.enlarged_size = size;
}

TEST_F(CardInfoJourney, AMovingPictureIsZoomedByItsPuppetsCamera) {
  const Ptr<proto::CardInfo> card = own(kPuppetCard);
  const Ptr<const CardCsvData> row = CardDataContainer::Instance()->getCardCsvData(card->cardid);
  ASSERT_EQ(row->rarity, toInt(RARITY::EXRARE));
  const Ref<CardInfoWindow> window = make();
  window->set(card);
  ASSERT_TRUE(window->open({.decidebtn_type = OK}));
  const Ref<CardEnlargedImage> picture = window->enlarged();
  // The window's card has composed its puppet on the scene's card stage.
  const Ref<CardImageRenderer> renderer = CardImageRenderer::getInstance();
  ASSERT_TRUE(renderer) << "the window's large card is a composed one";
  const auto model = renderer->getComponentInChildren<LAppModel>(Search::All);
  player.waitFor([&] { return model->isInitialized() && model->is_complete(); });
  EXPECT_EQ(renderer->pictID(), row->pict_id.normal);
  player.tap(SceneObject::find("Enlarge"));
  player.waitFor([&] { return picture->state() == CardEnlargedImage::STATE::OPEN; });
  ASSERT_TRUE(picture->isUsePuppet());
  const Ref<CardEnlargedCamera> camera = picture->puppet();
  EXPECT_FLOAT_EQ(camera->getScale(), 1);
  EXPECT_FLOAT_EQ(picture->pinchScale(), 1);

  for (int i = 0; i < 40; ++i) {
    InputFeed::pinch(Screen::size() / 2.0f, 1);
    player.wait(1.0 / 60);
  }
  EXPECT_FLOAT_EQ(camera->getScale(), 3);
  player.wait(1);
  EXPECT_EQ(picture->state(), CardEnlargedImage::STATE::OPEN);

  player.tapScreen();
  player.waitFor([&] { return picture->isClose(); });
  EXPECT_FALSE(picture->isUsePuppet());
  EXPECT_FALSE(camera->object()->activeSelf());
}

TEST_F(CardInfoJourney, ProtectingAnOwnedCardTellsSoAndReleasingItToo) {
  const Ptr<proto::CardInfo> card = own();
  const Ref<CardInfoWindow> window = make();
  window->set(card);
  ASSERT_TRUE(window->open({.decidebtn_type = OK}));
  player.sees(nameOf(card->cardid));

  player.tap("ProtectBtn");
  player.sees("The card is now protected.");
  EXPECT_EQ(card->is_lock, 1);
  player.wait(0.4);
  player.screenshot("card_info_protected");
  player.wait(3);
  player.tap("ProtectBtn");
  player.sees("The card is no longer protected.");
  EXPECT_EQ(card->is_lock, 0);
  EXPECT_FALSE(cardMgr().is_busy());
  player.wait(3);

  player.tap("Support");
  player.screenshot("card_info_support");
  EXPECT_EQ(window->status()->disp_type(), CardInfoWindow::DISP_TYPE::SUPPORT);
  player.back();
  player.waitFor([&] { return window->isCloseEnd(); });
  player.sees("Present Box");
  EXPECT_FALSE(player.canTap("ProtectBtn"));
}

// The window brings the cards' voices with it: a card whose voice is installed offers it.
TEST_F(CardInfoJourney, TheWindowBindsTheCardsVoicesSoThatACardOffersItsOwn) {
  const Ptr<proto::CardInfo> card = own();
  installArchives({"cv_card.cpk"});
  const int32_t greeting = CardDataContainer::Instance()
                               ->getCardCsvData(card->cardid)
                               ->GetVoiceID(CardCsvData::VOICE_TYPE::GREETING);
  ASSERT_NE(greeting, 0);
  ASSERT_FALSE(SoundMgr::isPlayableSound(greeting));
  const Ref<CardInfoWindow> window = make();
  player.waitFor([&] { return SoundMgr::isPlayableSound(greeting); });
  window->set(card);
  ASSERT_TRUE(window->open({.decidebtn_type = OK}));
  player.waitFor([&] { return window->isOpenEnd(); });
  const Ref<ui::cardinfo::VoiceBtn> voice = ui::cardinfo::VoiceBtn::getInstance();
  ASSERT_TRUE(voice);
  EXPECT_TRUE(voice->object()->activeInHierarchy());
}

// The server's words come on a belt, and the window takes touches again once it has gone.
TEST_F(CardInfoJourney, ARefusedLockPutsTheFlagBackAndShowsTheServersWord) {
  const Ptr<proto::CardInfo> card = own();
  const Ref<CardInfoWindow> window = make();
  window->set(card);
  ASSERT_TRUE(window->open({.decidebtn_type = OK}));
  server.inject("CardLock", sandbox::Fault::refusal(SV_ERR::GENERIC, "Not now."));
  player.tap("ProtectBtn");
  player.sees("Not now.");
  EXPECT_FALSE(player.canSee("Tap to continue")) << "a belt, not the error window";
  EXPECT_EQ(card->is_lock, 0);
  player.waitFor([&] { return !player.canSee("Not now."); }, "the belt gone");
  EXPECT_FALSE(player.canSee("The card is now protected."));
  player.tap("CardInfoDecideBtn");
}

// Only 0 grants a lock: a reply with any other code carries a blank record, so a positive code
// is refused like a negative one, and the card stays as it was.
TEST_F(CardInfoJourney, ALockAnsweredWithAPositiveCodeIsRefused) {
  const Ptr<proto::CardInfo> card = own();
  const Ref<CardInfoWindow> window = make();
  window->set(card);
  ASSERT_TRUE(window->open({.decidebtn_type = OK}));
  server.inject("CardLock", sandbox::Fault::refusal(static_cast<SV_ERR>(1), "Noted."));
  player.tap("ProtectBtn");
  player.sees("Noted.");
  EXPECT_EQ(card->is_lock, 0);
  player.waitFor([&] { return !player.canSee("Noted."); }, "the belt gone");
  EXPECT_FALSE(player.canSee("The card is now protected."));
  player.tap("CardInfoDecideBtn");
}

// Without the server's words the refusal still opens the error window, and leaves no wall behind.
TEST_F(CardInfoJourney, ARefusedReleaseWithoutWordsLeavesNoWall) {
  const Ptr<proto::CardInfo> card = own();
  card->is_lock = 1;
  const Ref<CardInfoWindow> window = make();
  window->set(card);
  ASSERT_TRUE(window->open({.decidebtn_type = OK}));
  server.inject("CardUnlock", sandbox::Fault::refusal(SV_ERR::GENERIC, ""));
  player.tap("ProtectBtn");
  player.waitFor([&] { return !cardMgr().is_busy(); }, "the answer");
  player.waitFor([] { return SceneObject::findComponent<ui::cmn::CmnWindow01>() != nullptr; },
                 "the error");
  EXPECT_EQ(card->is_lock, 1);
  player.tapScreen();
  player.waitFor([&] { return !player.canSee("Tap to continue"); }, "the error window gone");
  EXPECT_TRUE(player.canTap("Support")) << "the window takes touches again";
}

TEST_F(CardInfoJourney, ALockAnsweredAfterTheWindowHasClosedLeavesNoWall) {
  const Ptr<proto::CardInfo> card = own();
  const Ref<CardInfoWindow> window = make();
  window->set(card);
  ASSERT_TRUE(window->open({.decidebtn_type = OK}));
  server.inject("CardLock", sandbox::Fault::delay(2));
  player.tap("ProtectBtn");
  window->close();
  player.waitFor([&] { return window->isCloseEnd(); });
  player.waitFor([&] { return !server.isDelaying(); }, "the answer");
  player.wait(0.5);
  EXPECT_EQ(card->is_lock, 1);
  EXPECT_TRUE(player.canTap("Present Box")) << "the screen takes touches again";
}

TEST_F(CardInfoJourney, TheMissionScreenKeepsTheWindowBesideItForItsRewards) {
  launchInto(SCENE_MISSION);
  player.waitFor([] { return bool(CardInfoWindow::Instance()); });
  const Ref<CardInfoWindow> window = CardInfoWindow::Instance();
  EXPECT_TRUE(window->isCloseEnd());
  window->set({REWARD_TYPE::CARD, 1, kCard, 5, 1, 0}, false);
  ASSERT_TRUE(window->open(
      {.decidebtn_type = NONE, .is_use_protect_btn = false, .is_use_profile_btn = false}));
  player.sees(nameOf(kCard));
  EXPECT_FALSE(player.canTap("CardInfoDecideBtn"));
  player.wait(1);
  player.screenshot("card_info_mission");
  player.tap("BackBtn");
  player.waitFor([&] { return window->isCloseEnd(); });
}

// A protect press that sends nothing has no answer to take the waiting wall down, so it raises
// none.
TEST_F(CardInfoJourney, AProtectPressThatSendsNothingLeavesNoWall) {
  const Ptr<proto::CardInfo> card = own();
  const Ref<CardInfoWindow> window = make();
  window->set(card);
  ASSERT_TRUE(window->open({.decidebtn_type = OK}));
  player.waitFor([&] { return window->isOpenEnd(); });
  card->is_lock = 1;  // already in the state that the button asks for
  ui::cardinfo::ProtectBtn::Instance()->onClick();
  window->close();
  player.waitFor([&] { return window->isCloseEnd(); });
  player.wait(0.5);
  EXPECT_TRUE(player.canTap("Present Box")) << "the screen takes touches again";
}

// The stories button turns to the profile's story, whose link opens the character's stories.
TEST_F(CardInfoJourney, TheStoriesButtonLeadsToTheCharactersStories) {
  constexpr int32_t kStoryCard = 10001001;
  const Ptr<proto::CardInfo> card = own(kStoryCard);
  const Ref<CardInfoWindow> window = make();
  window->set(card);
  ASSERT_TRUE(window->open({.decidebtn_type = OK}));
  player.sees(nameOf(kStoryCard));
  player.wait(0.5);
  player.screenshot("card_info_rarity_plate");
  // A profile longer than its view scrolls to the story section by its place in the content, as
  // far as it goes.
  const auto section = [&](std::string_view name) {
    return window->object()->findDescendant(name)->getComponent<ui::common::CtrlClipItem>();
  };
  const Ref<ui::common::CtrlClipItem> tall = section("ProfileSection");
  tall->set_size({tall->size().x, 600});
  window->getComponentInChildren<ui::cardinfo::CardInfoProfile>(Search::All)->update();
  player.tap("StoryBtn");
  player.sees("Their Stories");
  const Ref<ui::common::CtrlClipItem> story = section("CharaStorySection");
  const Ref<ui::common::CtrlClip> area = story->getComponentInParents<ui::common::CtrlClip>();
  ASSERT_TRUE(area);
  const float reach = area->range().y - area->size().y;
  ASSERT_GT(reach, 100);
  EXPECT_GT(-story->pos().y, 100);
  EXPECT_FLOAT_EQ(area->getScrollPos().y, std::min(-story->pos().y, reach));
  player.wait(0.5);
  player.screenshot("card_info_stories");
  player.tap("Their Stories");
  waitForScene(SCENE_STORY_MENU);
  player.waitFor(
      [] {
        return StoryMenu::Instance() &&
               StoryMenu::Instance()->page() == StoryMenu::PageID::SubCharType;
      },
      "the character's stories");
  player.wait(1);
  player.screenshot("card_info_stories_menu");
}

// The profile's sections stand one under another, each as tall as its item says, 13 apart; an
// empty list takes no room, and the album's room stays above the stories while it is hidden.
TEST_F(CardInfoJourney, TheProfileStacksItsShownSectionsByTheirSizes) {
  const Ref<CardInfoWindow> window = openOnTheStories();
  const auto section = [&](std::string_view name) {
    return window->object()->findDescendant(name)->getComponent<ui::common::CtrlClipItem>();
  };
  const auto below = [](const Ref<ui::common::CtrlClipItem>& above) {
    return above->pos().y - above->size().y - 13;
  };
  float y = 0;
  for (const std::string_view name :
       {"GroupSection", "ProfileSection", "OtherSection", "HonorSection", "StorySection"}) {
    const Ref<ui::common::CtrlClipItem> item = section(name);
    EXPECT_FLOAT_EQ(item->pos().y, y) << name;
    if (item->object()->activeSelf()) y = below(item);
  }
  const Ref<ui::common::CtrlClipItem> album = section("AlbumSection");
  EXPECT_FLOAT_EQ(album->pos().y, y);
  EXPECT_FLOAT_EQ(section("CharaStorySection")->pos().y, below(album));
  EXPECT_GT(section("StorySection")->size().y, 0);
  EXPECT_FLOAT_EQ(section("StorySection")->hit_size().y, section("StorySection")->size().y);
}

// A window left without a card keeps nothing of the last one on its profile.
TEST_F(CardInfoJourney, AProfileWithoutACardKeepsNoStoryOfTheLast) {
  const Ref<CardInfoWindow> window = openOnTheStories();
  window->set(Ptr<proto::CardInfo>());
  player.wait(0.2);
  player.doesNotSee("Their Stories");
}

// The panel button offers the panel that is not shown, also when the card changes meanwhile.
TEST_F(CardInfoJourney, ThePanelButtonOffersThePanelNotShownWhenTheCardChanges) {
  using ui::cardinfo::CardInfoBtn;
  createUser();
  launchInto(SCENE_PRESENT);
  const Ref<CardInfoWindow> window = make();
  const auto offered = [] { return CardInfoBtn::Instance()->mode(); };
  window->set({.card_id = kCard, .card_lv = 1});
  EXPECT_EQ(offered(), CardInfoBtn::STATUS);
  ASSERT_TRUE(window->open({.decidebtn_type = OK}));
  EXPECT_EQ(offered(), CardInfoBtn::PROFILE);
  window->set({.card_id = kOtherCard, .card_lv = 1});
  EXPECT_EQ(window->mode(), CardInfoWindow::MODE::STATUS);
  EXPECT_EQ(offered(), CardInfoBtn::PROFILE);
  window->onClickProfile();
  window->set({.card_id = kCard, .card_lv = 1});
  EXPECT_EQ(offered(), CardInfoBtn::STATUS);
}

// A card of the table offers what its row allows, as an owned one does: the gift button when it
// can be loved, the protect button when the opener asks for it. Neither sends anything for it.
TEST_F(CardInfoJourney, ACardOfTheTableOffersTheButtonsItsRowAllows) {
  createUser();
  launchInto(SCENE_PRESENT);
  const Ref<CardInfoWindow> window = make();
  ASSERT_GT(CardDataContainer::Instance()->getCardCsvData(kCard)->love_max, 0);
  window->set({.card_id = kCard, .card_lv = 1});
  ASSERT_TRUE(window->open({.decidebtn_type = OK, .is_use_protect_btn = true}));
  player.waitFor([&] { return window->isOpenEnd(); });
  EXPECT_TRUE(player.canTap("ProtectBtn"));
  player.sees("Gift");
  player.tap("ProtectBtn");
  player.tap("Gift");
  player.wait(0.5);
  EXPECT_FALSE(ui::cardinfo::CardLoveUpWindow::Instance());
  EXPECT_TRUE(window->isOpenEnd());
  player.tap("ProtectBtn");
  EXPECT_TRUE(window->isOpenEnd()) << "the screen takes touches again";
}

// A card that the table does not know is no stacked kind, even after a stacked card was shown.
TEST_F(CardInfoJourney, ACardWithoutItsRowIsNoStackedKind) {
  createUser();
  launchInto(SCENE_PRESENT);
  const Ref<CardInfoWindow> window = make();
  int32_t stacked = 0;
  for (const auto& [id, row] : CardDataContainer::Instance()->datacontainer()) {
    if (row->is_stack > 0) stacked = row->id;
  }
  ASSERT_NE(stacked, 0);
  const auto protectShown = [&](int32_t card_id) {
    window->set({.card_id = card_id, .card_lv = 1});
    EXPECT_TRUE(window->open({.decidebtn_type = OK, .is_use_protect_btn = true}));
    player.waitFor([&] { return window->isOpenEnd(); });
    const bool shown = ui::cardinfo::ProtectBtn::Instance()->object()->activeInHierarchy();
    window->close();
    player.waitFor([&] { return window->isCloseEnd(); });
    return shown;
  };
  EXPECT_FALSE(protectShown(stacked));
  EXPECT_TRUE(protectShown(99999999));
}

// The index of an opening picks the part's open clip of that number when it has one; a close always
// plays the plain clip.
class CardInfoParts : public UiTest {};

TEST_F(CardInfoParts, OpenWithTheVariantOfTheirIndexAndClosePlainly) {
  using ui::cardinfo::CardInfo_InOut;
  const Ref<CardInfo_InOut> part = show<CardInfo_InOut>(R"(
    <Object component="CardInfo_InOut" active="false">
      <Clip name="Wnd_Slide_In_00" like="Cmn_InFromLeft_00"/>
      <Clip name="Wnd_Slide_Out_00" like="Cmn_OutToLeft_00"/>
      <Clip name="CardInfo_Fade_In_01" like="Cmn_Fade_In_00"/>
      <Clip name="CardInfo_Fade_Out_01" like="Cmn_Fade_Out_00"/>
      <Plate size="100 100"/>
    </Object>)");
  const Ref<Animation> clips = part->getComponent<Animation>();
  const struct {
    UI_InOut::ANIMATION anim;
    int32_t index;
    const char* played;
  } cases[] = {{UI_InOut::ANIMATION::In, 1, "CardInfo_Fade_In_01"},
               {UI_InOut::ANIMATION::Out, 1, "Wnd_Slide_Out_00"},
               {UI_InOut::ANIMATION::In, 2, "Wnd_Slide_In_00"},
               {UI_InOut::ANIMATION::In, 0, "Wnd_Slide_In_00"}};
  for (const auto& [anim, index, played] : cases) {
    ASSERT_TRUE(part->ChangeInOutWithIndex(anim, index, {}));
    EXPECT_TRUE(clips->isPlaying(played)) << played;
    stepSeconds(1);
  }
}

// Every opening starts from every card; the choice reports the switch, a cancel nothing.
class CardInfoSelectAll : public WindowTest {};

TEST_F(CardInfoSelectAll, ChoosingReportsTheFavouritesSwitchAndAnOpeningClearsIt) {
  using ui::cardinfo::CardInfoSelectAllWindow;
  using ui::common::ToggleState;
  const auto window = create<CardInfoSelectAllWindow>(CardInfoSelectAllWindow::kTemplate);
  ASSERT_TRUE(window);
  std::vector<bool> chosen;
  window->OnBatchSelectFunc += bind(window, [&](bool favourites) { chosen.push_back(favourites); });
  const auto toggle = window->object()
                          ->findDescendant("favoriteOnlyToggle")
                          ->getComponent<ui::common::ToggleBase>();
  int32_t flips = 0;
  toggle->OnStateChangedFunc += bind(window, [&](Ref<ui::common::ToggleBase>) { ++flips; });

  window->Open();
  player.sees("Choose All");
  EXPECT_EQ(toggle->toggleState(), ToggleState::Unselected);
  player.tap("Favourites only");
  EXPECT_EQ(toggle->toggleState(), ToggleState::Selected);
  player.tap("Choose");
  EXPECT_THAT(chosen, testing::ElementsAre(true));
  player.waitFor([&] { return !window->isOpen(); });

  window->Open();
  player.sees("Choose All");
  EXPECT_EQ(toggle->toggleState(), ToggleState::Unselected);
  EXPECT_EQ(flips, 1) << "the opening clears the switch without a word";
  player.tap("Cancel");
  player.waitFor([&] { return !window->isOpen(); });
  EXPECT_THAT(chosen, testing::ElementsAre(true));

  window->Open();
  player.tap("Choose");
  EXPECT_THAT(chosen, testing::ElementsAre(true, false));
}

TEST(CardInfoRarityPlate, ALegendWearsTheExRarePlateAndABrokenLimitAddsItsCount) {
  const auto plate = [](RARITY rarity, int32_t limit_count) {
    CardCsvData row;
    row.rarity = toInt(rarity);
    row.limit_count = limit_count;
    return CardInfoWindow::RarityPlateSprite(row);
  };
  EXPECT_EQ(plate(RARITY::NORMAL, 0), "CardInfo_Rarity_01");
  EXPECT_EQ(plate(RARITY::LEGEND, 0), "CardInfo_Rarity_07");
  EXPECT_EQ(plate(RARITY::EXRARE, 0), "CardInfo_Rarity_07");
  EXPECT_EQ(plate(RARITY::ULTRARARE, 2), "CardInfo_Rarity_05_02");
}

}  // namespace
