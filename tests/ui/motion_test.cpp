/*
 * Checks the timing of interpolations, tweens, sliding parts and sprite flip-books against values
 * worked out by hand. The first tests feed times straight into the time classes, without a scene.
 * The rest build small objects from markup, step the world and read back the transform, alpha or
 * sprite cell. Callbacks write into a log shared by the fixture, so a test can check both that
 * they ran and in which order.
 */
#include <future>
#include <thread>

#include "engine/render/renderer.h"
#include "engine/widgets/panel.h"
#include "support/ui_test.h"
#include "ui/sliding/in_out_control.h"
#include "ui/sliding/ui_animation.h"
#include "ui/tween/alpha_tweens.h"
#include "ui/tween/cell_animator.h"
#include "ui/tween/lerp.h"
#include "ui/tween/transform_tweens.h"

using testing::ElementsAre;

namespace {

TEST(Lerps, EndWrapOrTurnBack) {
  // From 10 to 20, a quarter of the way gives 12.5, and ONCE holds 20 past its end. LOOP at 2.5
  // periods is half way, 15. PINGPONG at 1.25 has turned and stands at 0.75 on the way back, 17.5.
  // A duration of zero or less gives the end value at once.
  const struct {
    Lerp::MODE mode;
    float duration;
    float time;
    double value;
  } cases[] = {{Lerp::MODE::ONCE, 2, 0.5f, 12.5},      {Lerp::MODE::ONCE, 2, 5, 20},
               {Lerp::MODE::ONCE, -1, 0, 20},          {Lerp::MODE::LOOP, 1, 2.5f, 15},
               {Lerp::MODE::PINGPONG, 1, 1.25f, 17.5}, {Lerp::MODE::LOOP, 0, 1, 20}};
  for (const auto& [mode, duration, time, value] : cases) {
    Lerp lerp;
    lerp.init(10, 20, duration, 0, mode);
    lerp.update(time);
    EXPECT_DOUBLE_EQ(lerp.getValue(), value);
  }
}

TEST(TweenTime, TurnsOnceForEveryWrapButNotAtTheExactEnd) {
  const auto turns = makePtr<int>();
  TweenBase tween;
  tween.tween_time = 2;
  tween.play_mode = TweenBase::PLAY_MODE::PLAY_PINGPONG;
  tween.setSwapFromToFunc([turns] { ++*turns; });
  // Landing exactly on the end is not a wrap yet: the tween stands at its full share, and the turn
  // comes when time goes beyond.
  tween.update(2);
  EXPECT_EQ(tween.getPer(), 1);
  // The time becomes 2 + 4.5 = 6.5. Taking off the period of 2 leaves 4.5, 2.5 and then 0.5, which
  // makes three turns.
  tween.update(4.5f);
  EXPECT_EQ(tween.current_time(), 0.5f);
  EXPECT_EQ(*turns, 3);
}

// A turn that takes the tween's time away ends the wrapping there, at the end of no time.
TEST(TweenTime, ATurnThatTakesTheTimeAwayStopsTheWrapping) {
  TweenBase tween;
  tween.tween_time = 1;
  tween.play_mode = TweenBase::PLAY_MODE::PLAY_PINGPONG;
  // The period changes in the middle of the wrapping. Going on to subtract a period of zero would
  // never bring the time down.
  tween.setSwapFromToFunc([&tween] { tween.tween_time = 0; });
  tween.update(3.5f);
  EXPECT_EQ(tween.current_time(), 0);
  EXPECT_FALSE(tween.isValid());
}

// A time many periods long, or a period lost in the time's precision, still wraps at once; a
// ping-pong turns as often as an even count would not change.
TEST(TweenTime, AHugeTimeOrATinyPeriodWrapsWithoutSpinning) {
  // At 1e9 neighbouring floats lie 64 apart, so subtracting a period of 1 changes nothing. A time
  // that is an exact multiple rests at the end: 1000000064 periods of 1 give 1000000063 turns, an
  // odd number. With a period of 3, 333333354 turns leave 2, and that even number counts as not
  // turned. An infinite time rests at the end as well.
  const struct {
    TweenBase::PLAY_MODE mode;
    float duration;
    float time;
    float after;
    bool turned;
  } cases[] = {
      {TweenBase::PLAY_MODE::PLAY_LOOP, 1, 1e9f, 1, false},
      {TweenBase::PLAY_MODE::PLAY_PINGPONG, 1, 1e9f + 64, 1, true},
      {TweenBase::PLAY_MODE::PLAY_PINGPONG, 3, 1e9f + 64, 2, false},
      {TweenBase::PLAY_MODE::PLAY_LOOP, std::ldexp(1.0f, -30), 1, std::ldexp(1.0f, -30), false},
      {TweenBase::PLAY_MODE::PLAY_LOOP, 2, std::numeric_limits<float>::infinity(), 2, false}};
  for (const auto& [mode, duration, time, after, turned] : cases) {
    // Run aside, so that a wrap that spins fails here instead of holding up the whole run.
    auto done = std::make_shared<std::promise<std::pair<float, bool>>>();
    // The future is taken before the thread starts, so the result has somewhere to go however
    // quickly the thread ends.
    auto result = done->get_future();
    // Detached, because joining a thread that spins would hang the test. The lambda copies the
    // shared pointer, which keeps the promise alive even if the test has given up and returned.
    std::thread([=] {
      TweenBase tween;
      tween.tween_time = duration;
      tween.play_mode = mode;
      auto turns = makePtr<int64_t>();
      tween.setSwapFromToFunc([turns] { ++*turns; });
      tween.update(time);
      done->set_value({tween.current_time(), *turns % 2 == 1});
    }).detach();
    // This has to be an ASSERT, since get() below would block for good on a result that never
    // comes.
    ASSERT_EQ(result.wait_for(std::chrono::seconds(5)), std::future_status::ready) << time;
    const auto [current, odd] = result.get();
    EXPECT_FLOAT_EQ(current, after) << time;
    EXPECT_EQ(odd, turned) << time;
  }
}

// The fixture is an Object too, so that it can be handed to bind as the owner of the callbacks it
// logs with.
class Motion : public UiTest, public Object {
 protected:
  // The part starts inactive and with a slide direction, so opening it has a movement to play.
  Ref<UI_InOutObject> part() {
    return show<UI_InOutObject>(
        R"(<Plate component="UI_InOutObject" slide="Left" active="false"/>)");
  }
  Action note(std::string text) {
    return bind(this, [this, text] { log.push_back(text); });
  }

  std::vector<std::string> log;
};

TEST_F(Motion, EverySlideCallsBackOnceAndOutHidesFirst) {
  const Ref<UI_InOutObject> panel = part();
  panel->Open(note("in"));
  EXPECT_TRUE(panel->is_show());
  // The log records whether the part was still shown when the callback ran, which is how the test
  // sees that hiding comes first.
  panel->Close(bind(this, [&] { log.emplace_back(panel->is_show() ? "shown" : "hidden"); }));
  // No frame has passed between Open and Close. The callback of the opening has run all the same,
  // while that of the closing waits for the slide.
  EXPECT_THAT(log, ElementsAre("in"));
  stepSeconds(1);
  EXPECT_THAT(log, ElementsAre("in", "hidden"));
}

TEST_F(Motion, AHiddenPartKeepsNobodyWaiting) {
  const Ref<UI_InOutObject> panel = part();
  // The part is hidden already, so there is no slide to wait for and the callback runs within the
  // call.
  panel->Close(note("out"));
  EXPECT_THAT(log, ElementsAre("out"));
  EXPECT_FALSE(panel->is_show());

  // Without a slide direction there is nothing to play. Opening calls back at once and leaves the
  // part hidden.
  const auto still = show<UI_InOutObject>(R"(<Plate component="UI_InOutObject" active="false"/>)");
  still->Open(note("in"));
  EXPECT_THAT(log, ElementsAre("out", "in"));
  EXPECT_FALSE(still->is_show());
}

TEST_F(Motion, AControlShowsOnlyThePartsOfItsKey) {
  const auto slider = [&] { return part()->object()->addComponent<UI_InOut>(); };
  const Ref<UI_InOut> left = slider(), both = slider(), right = slider();
  Detail::InOutControl<int> control;
  // The part named "both" belongs to both keys. On the change from 1 to 2 it has to stay shown
  // without sliding again, while "left" goes and "right" slides in.
  control.SetControlTarget(1, {left, both});
  control.SetControlTarget(2, {both, right});
  control.Change(1);
  // The first slides must be over, or a part still playing from key 1 would look as if key 2 had
  // started it.
  stepSeconds(1);
  control.Change(2);
  EXPECT_FALSE(left->object()->activeSelf());
  EXPECT_TRUE(both->object()->activeSelf() && !both->IsPlaying());
  EXPECT_TRUE(right->IsPlaying());
}

TEST_F(Motion, ANamedClipStartsNoLaterThanItsEnd) {
  const auto clip =
      show<UI_Animation>(R"(<UI_Animation m_name="Pulse" clips="Cmn_Shake_00 Cmn_Pulse_00"/>)");
  // The start time of 99 seconds lies beyond the clip and is held to its end, so the callback
  // comes within three frames. The name "Pulse" is only a part of the chosen clip's name.
  ASSERT_TRUE(clip->PlayAnimation(note("ended"), 99));
  EXPECT_EQ(clip->anim_state()->name(), "Cmn_Pulse_00");
  step(3);
  EXPECT_THAT(log, ElementsAre("ended"));
}

// The sigil of the first download turns for good, a whole turn every twelve seconds.
TEST_F(Motion, ARotateTweenInALoopTurnsOnAndStartsOver) {
  const Ref<SceneObject> obj = show(R"(
    <Sprite sprite="Icon_Gem_00" component="RotateTween" to="0 0 -360">
      <Set field="m_tween" tween_time="12" play_mode="PLAY_LOOP"/>
    </Sprite>)");
  // Three of twelve seconds are a quarter of -360 degrees, so -90, which reads back as 270. Twelve
  // more seconds add one whole turn and give the same angle.
  stepSeconds(3);
  EXPECT_NEAR(obj->localEulerAngles().z, 270, 1);
  stepSeconds(12);
  EXPECT_NEAR(obj->localEulerAngles().z, 270, 1);
}

TEST_F(Motion, AParamTweenAddsToItsBaseAlongItsCurveAndComesBack) {
  const Ref<SceneObject> obj = show(R"(
    <ParamTween target="LOCAL_SCALE" is_base_trans="true" to="1 1 1" animCurve="In">
      <Set field="m_tween" tween_time="1" play_mode="PLAY_PINGPONG"/>
    </ParamTween>)");
  // Fifteen frames are half a second. The target of 1 is added to the base scale of 1, so the
  // scale runs from 1 to 2.
  step(15);
  EXPECT_NEAR(obj->localScale().x, 1 + eased(Ease::In, 0.5f), 1e-3);
  step(30);
  // At 1.5 seconds the tween has turned and is half way back. The curve starts afresh from the far
  // end, so the eased share is taken off 2 rather than the first half being run in reverse.
  EXPECT_NEAR(obj->localScale().x, 2 - eased(Ease::In, 0.5f), 1e-3);
}

// Counts how often its object was switched on.
class EnablingCounter : public Component {
 public:
  int count = 0;
  void onEnabled() override { ++count; }
  COMPONENT(EnablingCounter, Component);
};
REGISTER_COMPONENT(EnablingCounter);

TEST_F(Motion, AFadeThatLeavesZeroRestartsEveryLevelOfTheTree) {
  const Ref<SceneObject> obj = show(R"(
    <TextureWidget component="AlphaRecursion" color="1 1 1 0">
      <Object name="Child"><Object name="Grandchild" component="EnablingCounter"/></Object>
    </TextureWidget>)");
  const Ref<EnablingCounter> counter =
      obj->findChild("Child")->findChild("Grandchild")->getComponent<EnablingCounter>();
  step(2);
  // Creating the tree has switched the counter on already, so the test compares with the count
  // from before the fade.
  const int before = counter->count;
  TweenAlphaEx::Begin(obj, 0, 1);
  step(2);
  // Once as each of its three levels is switched off and on again.
  EXPECT_EQ(counter->count - before, 3);
}

TEST_F(Motion, AlphaIsCopiedDownTheTree) {
  const Ref<SceneObject> obj = show(R"(
    <TextureWidget component="AlphaRecursion"><TextureWidget name="Child"/></TextureWidget>)");
  TweenAlphaEx::Begin(obj, 0, 0.25f);
  step(2);
  EXPECT_EQ(obj->findChild("Child")->getComponent<Widget>()->alpha(), 0.25f);
}

TEST_F(Motion, AnExtendedAlphaTweenPrefersAWidgetToAPanelAlphaToAPanel) {
  const Ref<SceneObject> panel_and_widget = show(R"(
    <Object><Add type="Panel"/><TextureWidget name="Child"/></Object>)");
  // The object has a panel, and the widget is on its child. The widget is preferred, so the panel
  // keeps its alpha of 1. With a duration of zero the value is set within Begin, without a frame.
  TweenAlphaEx::Begin(panel_and_widget, 0, 0.25f);
  EXPECT_FLOAT_EQ(panel_and_widget->findChild("Child")->getComponent<Widget>()->alpha(), 0.25f);
  EXPECT_FLOAT_EQ(panel_and_widget->getComponent<Panel>()->alpha(), 1);

  const Ref<SceneObject> bare_panel = show(R"(<Object><Add type="Panel"/></Object>)");
  const Ref<TweenAlphaEx> fade = TweenAlphaEx::Begin(bare_panel, 0, 0.5f);
  EXPECT_FLOAT_EQ(bare_panel->getComponent<Panel>()->alpha(), 0.5f);
  // A fade without duration is over when Begin returns, and it has switched itself off.
  EXPECT_FALSE(fade->enabled());

  const Ref<SceneObject> driven = show(R"(
    <Object><Add type="PanelAlpha"/><TextureWidget name="Child"/></Object>)");
  TweenAlphaEx::Begin(driven, 1, 0);
  stepSeconds(0.5);
  // Half a second into a fade of one second from 1 to 0. The wide tolerance allows for the frame
  // in which the tween starts.
  EXPECT_NEAR(driven->getComponent<PanelAlpha>()->alpha, 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(driven->findChild("Child")->getComponent<Widget>()->alpha(), 1);
}

// The panel takes the faded alpha from its panel-alpha component, which would otherwise put its own
// back at every frame.
TEST_F(Motion, AnAlphaTweenFadesItsOwnPanelAlphasAndWidgetsButNotItsChildren) {
  // Both ends are 0.4, so the expected alpha does not depend on how far the tween has run.
  const Ref<SceneObject> obj = show(R"(
    <TextureWidget component="AlphaTween" From="0.4" To="0.4">
      <Add type="Panel" clipping="Hard"/>
      <Add type="PanelAlpha"/>
      <TextureWidget name="Child"/>
    </TextureWidget>)");
  step(2);
  EXPECT_FLOAT_EQ(obj->getComponent<PanelAlpha>()->alpha, 0.4f);
  EXPECT_FLOAT_EQ(obj->getComponent<Panel>()->alpha(), 0.4f);
  EXPECT_FLOAT_EQ(obj->getComponent<Widget>()->alpha(), 0.4f);
  EXPECT_FLOAT_EQ(obj->findChild("Child")->getComponent<Widget>()->alpha(), 1);
}

TEST_F(Motion, AFlipBookEndsOnItsLastCellAndLeavesOtherSpritesAlone) {
  const Ref<Sprite> other = show<Sprite>(R"(<Sprite sprite="Icon_Gem_00"/>)");
  // Both sprites draw the same atlas entry. A flip-book that moved the entry itself, and not a
  // copy, would change this rectangle for the other sprite too.
  const Rect original = other->atlasSprite()->outer;
  const Ref<Sprite> book =
      show<Sprite>(R"(<Sprite sprite="Icon_Gem_00" component="CellAnimator"/>)");
  // The markup describes no animation, so at(0) counts on the component having one from the start.
  // The reference is taken in order to fill it in before the first frame.
  CellAnimator::Anim& anim = book->getComponent<CellAnimator>()->anim.at(0);
  anim.Tween.tween_time = 1;
  // Three cells share one second. Half a second falls into the second cell, at x 8, and after 1.5
  // seconds the book rests on the last, at x 16.
  anim.Cell = {{0, 0, 8, 8}, {8, 0, 8, 8}, {16, 0, 8, 8}};
  stepSeconds(0.5);
  EXPECT_EQ(book->atlasSprite()->outer.x, 8);
  stepSeconds(1);
  EXPECT_EQ(book->atlasSprite()->outer.x, 16);
  EXPECT_EQ(other->atlasSprite()->outer, original);
}

// A sliced sprite draws the cell whole, without a border; one that is not sliced keeps its
// source's middle, which it never draws.
TEST_F(Motion, AFlippedSpriteDrawsTheCellWhole) {
  for (const bool sliced : {true, false}) {
    const Ref<Sprite> book = show<Sprite>(fmt::format(
        R"(<Sprite sprite="Battle_PanelBase_00" sliced="{}" component="CellAnimator"/>)", sliced));
    // Copied by value, so that it still holds the source's rectangles after the book has started.
    const AtlasSprite source = *book->atlas()->find("Battle_PanelBase_00");
    // Without a border the two rectangles would be equal, and the sliced and unsliced cases could
    // not be told apart.
    ASSERT_NE(source.inner, source.outer);
    CellAnimator::Anim& anim = book->getComponent<CellAnimator>()->anim.at(0);
    anim.Tween.tween_time = 1;
    anim.Cell = {{0, 0, 200, 160}};
    stepSeconds(0.5);
    EXPECT_EQ(book->spriteName(), "Battle_PanelBase_00_uv_anim");
    const AtlasSprite& moved = *book->atlasSprite();
    EXPECT_EQ(moved.outer, Rect(0, 0, 200, 160)) << sliced;
    EXPECT_EQ(moved.inner, sliced ? moved.outer : source.inner) << sliced;
  }
}

// What a flip-book cannot draw on it leaves alone, and goes on with the rest: a sprite without a
// picture, a texture widget or a material without a texture, and a sprite that has been given a
// shared atlas again, whose pictures other sprites draw too.
TEST_F(Motion, AFlipBookLeavesAloneWhatItCannotDrawOn) {
  // Gives an object as many animations as the case needs, one for each material where there are
  // two. After 0.6 of one second the second cell is due, so a book that did draw would have moved
  // by then.
  const auto play = [](const Ref<SceneObject>& obj, size_t count) {
    std::vector<CellAnimator::Anim>& anims = obj->getComponent<CellAnimator>()->anim;
    anims.resize(count);
    for (CellAnimator::Anim& anim : anims) {
      anim.Tween.tween_time = 1;
      anim.Cell = {{0, 0, 8, 8}, {8, 0, 8, 8}};
    }
  };
  struct Case {
    // The name labels a failure, the markup builds the object, and check starts the book on it and
    // looks at the result.
    const char* name;
    const char* xml;
    std::function<void(const Ref<SceneObject>&)> check;
  };
  const Ref<Sprite> other = show<Sprite>(R"(<Sprite sprite="Icon_Gem_00"/>)");
  const Rect original = other->atlasSprite()->outer;
  const Case cases[] = {
      {"a sprite without a picture", R"(<Sprite component="CellAnimator"/>)",
       [&](const Ref<SceneObject>& obj) {
         play(obj, 1);
         stepSeconds(0.6);
         EXPECT_EQ(obj->getComponent<Sprite>()->spriteName(), "");
       }},
      {"a texture widget without a texture", R"(<TextureWidget component="CellAnimator"/>)",
       [&](const Ref<SceneObject>& obj) {
         const Rect before = obj->getComponent<TextureWidget>()->uvRect();
         play(obj, 1);
         stepSeconds(0.6);
         EXPECT_EQ(obj->getComponent<TextureWidget>()->uvRect(), before);
       }},
      {"a material without a texture", R"(<Object component="MeshRenderer CellAnimator"/>)",
       [&](const Ref<SceneObject>& obj) {
         const std::vector<Ptr<Material>> materials{makePtr<Material>(), makePtr<Material>()};
         // Only the second material gets a texture. The first one comes before it, so a book that
         // stopped at the first would leave the second unmoved.
         materials[1]->set_mainTexture(makePtr<Texture>(16, 16));
         obj->getComponent<MeshRenderer>()->set_materials(materials);
         play(obj, 2);
         stepSeconds(0.6);
         EXPECT_EQ(materials[0]->mainTextureOffset(), Vec2());
         EXPECT_EQ(materials[0]->mainTextureScale(), Vec2(1));
         // The cell at x 8, y 0, eight pixels wide and high, lies in a texture of 16 by 16. That
         // gives x 8/16 = 0.5 and a scale of 0.5. Cells count from the top and offsets from the
         // bottom, so y is 1 - 8/16 = 0.5.
         EXPECT_EQ(materials[1]->mainTextureOffset(), Vec2(0.5f, 0.5f));
         EXPECT_EQ(materials[1]->mainTextureScale(), Vec2(0.5f, 0.5f));
       }},
      {"a sprite on a shared atlas again",
       R"(<Sprite sprite="Icon_Gem_00" component="CellAnimator"/>)",
       [&](const Ref<SceneObject>& obj) {
         play(obj, 1);
         // Two frames let the book move the sprite to its own copy, as the changed name shows.
         // Only then does giving the shared atlas back test anything.
         step(2);
         const Ref<Sprite> book = obj->getComponent<Sprite>();
         ASSERT_EQ(book->spriteName(), "Icon_Gem_00_uv_anim");
         book->set_atlas(other->atlas());
         book->set_spriteName("Icon_Gem_00");
         stepSeconds(0.6);
         EXPECT_EQ(other->atlasSprite()->outer, original);
         EXPECT_EQ(book->atlasSprite()->outer, original);
       }},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    each.check(show(each.xml));
  }
}

}  // namespace
