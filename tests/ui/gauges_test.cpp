/*
 * Builds small widget trees from inline markup, lets frames pass and checks what the widgets then
 * show. The Gauges tests read numbers back as text through a shared helper, and compare bars,
 * texture animations and timers with values worked out by hand. The Looks tests cover tints,
 * atlases, fonts and backgrounds that follow their text. Time passes only through step and
 * stepSeconds, so whether a call comes before or after a step is often the very thing tested: some
 * setters must act at once, others must wait until the component is set up or shown.
 */
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/templates/template.h"
#include "support/ui_test.h"
#include "ui/factory/scene_object_mgr.h"
#include "ui/gauges/love_bar.h"
#include "ui/gauges/timer.h"
#include "ui/looks/atlas_settings.h"
#include "ui/looks/color_change.h"
#include "ui/looks/label_parts.h"
#include "ui/looks/uv_animator.h"

namespace {

using namespace ui::common;

class Gauges : public UiTest {
 protected:
  // What the sprites read as, from left to right.
  static std::string reading(Ref<Component> number) {
    // The map sorts by x, so the text comes out from left to right whatever order the sprites are
    // found in. Two enabled sprites at exactly the same x would count as one letter, the later
    // replacing the earlier.
    std::map<float, char> shown;
    for (const Ref<Sprite>& sprite : number->getComponentsInChildren<Sprite>()) {
      const std::string& name = sprite->spriteName();
      // The last character of the picture's name is its digit, so Num_Gold_07 reads as 7. The sign
      // and the point have names that end in words and are told apart first; otherwise they would
      // read as s and t.
      const char letter = name.ends_with("Minus")   ? '-'
                          : name.ends_with("Point") ? '.'
                                                    : name.back();
      if (sprite->enabled()) shown[sprite->object()->position().x] = letter;
    }
    std::string text;
    for (const auto& [x, letter] : shown) text += letter;
    return text;
  }
};

TEST_F(Gauges, DigitsReadAsTheirValue) {
  const auto number =
      show<NumberTipSpriteLong>(R"(<Digits count="4" signed="true" decimals="2"/>)");
  step();
  EXPECT_EQ(reading(number), "0");
  // Only the lowest four digits fit, so 1234567 reads 4567. The minus takes no digit place:
  // INT64_MIN, which ends in 5808 and has no positive counterpart in 64 bits, still shows four
  // digits after its sign.
  for (const auto& [value, text] : {std::pair<int64_t, std::string>{907, "907"},
                                    {-5, "-5"},
                                    {1234567, "4567"},
                                    {INT64_MIN, "-5808"}}) {
    number->updateNumber(value);
    EXPECT_EQ(reading(number), text);
  }
  // Decimals are cut, not rounded: 12.345f is stored slightly above 12.345, so rounding would give
  // 12.35. A fraction keeps its trailing zero, as in 0.50, while a whole value drops the point and
  // both decimals.
  for (const auto& [value, text] : {std::pair{12.345f, "12.34"}, {0.5f, "0.50"}, {3.0f, "3"}}) {
    number->set_paramFloatNum(value);
    EXPECT_EQ(reading(number), text);
  }
  // These three setters redraw at once, with no new value given and no step. The value is still 3
  // from the loop above, so filling all four places gives 0003.
  number->set_fixDigit(true);
  EXPECT_EQ(reading(number), "0003");
  number->setHyphen(true);
  EXPECT_EQ(reading(number), "----");
  number->setEnabledSprite(false);
  EXPECT_EQ(reading(number), "");
}

// A hidden minus stays where it was last shown.
TEST_F(Gauges, AHiddenMinusIsNotMoved) {
  const auto number = show<NumberTipSpriteLong>(R"(<Digits count="4" signed="true"/>)");
  number->updateNumber(-5);
  Ref<Sprite> minus;
  // The search takes in everything, so that the minus is found whether or not it counts as shown
  // at this moment.
  for (const Ref<Sprite>& sprite : number->getComponentsInChildren<Sprite>(Search::All)) {
    if (sprite->spriteName().ends_with("Minus")) minus = sprite;
  }
  ASSERT_TRUE(minus);
  const Vec3 shown_at = minus->object()->localPosition();
  // 907 has two digits more than -5, so a minus laid out for it would stand further left. An
  // unchanged position shows that the layout skipped it.
  number->updateNumber(907);
  EXPECT_FALSE(minus->enabled());
  EXPECT_EQ(minus->object()->localPosition(), shown_at);
}

// Without its family's sprite a number still counts its digits, but names no pictures.
TEST_F(Gauges, DigitsWithoutTheirFamilyKeepTheirPictures) {
  const auto number = show<NumberTipSpriteLong>(R"(<Digits count="4"/>)");
  number->updateNumber(1234);
  EXPECT_EQ(reading(number), "1234");
  number->set_targetSprite(nullptr);
  number->updateNumber(56);
  // Two places stay enabled because 56 has two digits, but they keep the pictures 3 and 4 from
  // 1234.
  EXPECT_EQ(reading(number), "34");
}

TEST_F(Gauges, DigitsAlignAndScaleByTheirCount) {
  // The places stand at 50, 30, 10, -10, -30 and -50, with the ones first and rightmost. The
  // conditions are listed from the strictest down because the first match wins: six digits satisfy
  // both and must get 0.6.
  const auto number = show<NumberTipSpriteLong>(R"(
      <Object component="NumberTipSpriteLong" TargetSprite="sp_num" align_flag="CENTER">
        <Set field="resize_configs">
          <Item cond="DIGIT_GREATER" value="5" size_scale="0.6 0.6"/>
          <Item cond="DIGIT_GREATER" value="3" size_scale="0.8 0.8"/>
        </Set>
        <Repeat count="6"><Sprite id="sp_num" sprite="Num_Gold_00" size="20" x="{50-i*20}"/></Repeat>
      </Object>)");
  // Centring puts the ones at ten times the digit count less one: 12 gives 10, 123456 gives 50,
  // 1234 gives 30. For -3 only the digit counts, so it stands at 0. The order of the cases also
  // shows that a shrunk number grows back to 1.
  for (const auto& [value, x, scale] :
       {std::tuple{12, 10, 1.0f}, {123456, 50, 0.6f}, {1234, 30, 0.8f}, {-3, 0, 1.0f}}) {
    number->updateNumber(value);
    EXPECT_EQ(number->targetSprite()->object()->localPosition().x, x) << value;
    EXPECT_EQ(number->object()->localScale().x, scale) << value;
  }
}

// A copy of a shifted number lays itself out again from the template's places.
TEST_F(Gauges, AClonedNumberAlignsFromTheTemplatesLayout) {
  const auto number = show<NumberTipSpriteLong>(R"(
      <Object component="NumberTipSpriteLong" TargetSprite="sp_num" align_flag="LEFT"
              decimal_digit="1">
        <Sprite id="period_sprite" sprite="Num_Gold_Point" size="10"/>
        <Repeat count="4"><Sprite id="sp_num" sprite="Num_Gold_00" size="20" x="{60-i*20}"/></Repeat>
      </Object>)");
  // 1.5 fills only two of the four places, so the number is shifted to the left when it is cloned
  // on the next line.
  number->set_paramFloatNum(1.5f);
  const Ref<NumberTipSpriteLong> clone = instantiate(number->object(), number->object()->parent())
                                             ->getComponent<NumberTipSpriteLong>();
  step();
  for (const Ref<NumberTipSpriteLong>& each : {number, clone}) {
    // 1234 uses all four places and needs no shift, so the ones must be back at the template's 60.
    // A clone that took the shifted places for its layout would end up left of that.
    each->updateNumber(1234);
    EXPECT_EQ(reading(each), "1234");
    EXPECT_EQ(each->targetSprite()->object()->localPosition().x, 60);
  }
}

TEST_F(Gauges, DigitsGivenBeforeTheyAreSetUpAreDrawnThen) {
  using Give = std::function<void(NumberTipSpriteLong&)>;
  // Each case pairs something done to the number before it has a target sprite with what it must
  // read once it has one. Doing nothing leaves the template's three zeros, rather than reducing
  // them to a single 0.
  for (const auto& [give, text] : std::initializer_list<std::pair<Give, std::string>>{
           {[](NumberTipSpriteLong&) {}, "000"},
           {[](NumberTipSpriteLong& number) { number.setHyphen(true); }, "---"},
           {[](NumberTipSpriteLong& number) { number.setEnabledSprite(false); }, ""},
           {[](NumberTipSpriteLong& number) { number.updateNumber(42); }, "42"}}) {
    const auto number = show<NumberTipSpriteLong>(R"(
        <Object component="NumberTipSpriteLong" hyphen_sprite_name="Num_White_Minus">
          <Repeat count="3"><Sprite id="sp_num" sprite="Num_Gold_00" size="20" x="{40-i*20}"/></Repeat>
        </Object>)");
    give(*number);
    step();
    // Without a target sprite the number is not set up yet, so even after a step the template's
    // pictures are untouched.
    EXPECT_EQ(reading(number), "000");
    // Giving the target sprite completes the setup and draws at once; no step follows before the
    // reading.
    number->set_targetSprite(number->getComponentsInChildren<Sprite>().front());
    EXPECT_EQ(reading(number), text);
  }
}

TEST_F(Gauges, ABarKeepsTheEdgeThatItFillsFrom) {
  struct Case {
    std::string pivot, dir;
    Vec2 position, size;
  };
  // A value of 50 out of 200 fills a quarter: 75 of 300 across, 10 of 40 upwards. The position
  // makes up for the pivot so that one edge stays put. For Center and H the left edge is at -150,
  // so the middle goes to -150 + 37.5 = -112.5; for TopLeft and RH the right edge stays at 300, so
  // the left goes to 225.
  for (const Case& c :
       {Case{"TopLeft", "RH", {225, 0}, {75, 40}}, Case{"Center", "H", {-112.5f, 0}, {75, 40}},
        Case{"BottomRight", "V", {0, 30}, {300, 10}},
        Case{"Top", "RHRV", {112.5f, -30}, {75, 10}}}) {
    const auto bar = show<BarBase>(fmt::format(
        R"(<TextureWidget component="BarBase" size="300 40" pivot="{}" dir="{}" max="200" val="50"/>)",
        c.pivot, c.dir));
    step();
    EXPECT_EQ(Vec2(bar->object()->localPosition()), c.position) << c.dir;
    EXPECT_EQ(Vec2(bar->object()->localScale()), c.size) << c.dir;
  }
  // The value itself is the filled share of the range's width, from wherever the range starts.
  const auto bar = show<BarBase>(
      R"(<TextureWidget component="BarBase" size="300 40" min="100" max="300" val="150"/>)");
  step();
  // 150 / (300 - 100) is 0.75, and 0.75 of 300 is 225. The minimum narrows the range but is not
  // taken off the value, which would give 75.
  EXPECT_EQ(Vec2(bar->object()->localScale()), Vec2(225, 40));
}

// A length given before the bar is set up is its full size. A clone of a half-filled bar starts
// from the full size too, and a bar is drawn as soon as it is set up.
TEST_F(Gauges, ABarKeepsItsFullSizeWhenGivenEarlyOrCloned) {
  const auto bar =
      show<BarBase>(R"(<TextureWidget component="BarBase" size="300 40" max="100" val="50"/>)");
  // This comes before the first step, so the length has to replace the markup's 300 as the full
  // width; half of 200 is then 100.
  bar->setLength({200, 40, 1});
  step();
  EXPECT_EQ(Vec2(bar->object()->localScale()), Vec2(100, 40));

  const auto clone = instantiate(bar->object(), bar->object()->parent())->getComponent<BarBase>();
  // Set up by hand with no step, so the size checked next must have been drawn by initialize
  // itself. Taking the half-filled 100 for the full width would give 50 here, and 100 instead of
  // 200 after the value is raised.
  ASSERT_TRUE(clone->initialize());
  EXPECT_EQ(Vec2(clone->object()->localScale()), Vec2(100, 40));
  clone->setValue(100);
  EXPECT_EQ(Vec2(clone->object()->localScale()), Vec2(200, 40));
}

TEST_F(Gauges, ASpriteBarCutsItsOwnCopyOfThePicture) {
  const auto sprite =
      show<Sprite>(R"(<Sprite sprite="Cmn_Crest_00" component="SpriteBar" dir="RH" val="25"/>)");
  // Both are taken before the first step, because afterwards the sprite refers to its own copy and
  // no longer leads to the shared atlas.
  const Ptr<Atlas> shared = sprite->atlas();
  const Rect whole = sprite->atlasSprite()->outer;
  step(3);
  EXPECT_EQ(sprite->spriteName(), "Cmn_Crest_00_uv_anim");
  // A value of 25 filled from the right leaves the last quarter of the picture, which starts three
  // quarters of the way across. The shared atlas must still hold the whole rectangle, since other
  // sprites may draw from it.
  EXPECT_EQ(sprite->atlasSprite()->outer,
            Rect(whole.x + whole.width * 0.75f, whole.y, whole.width / 4, whole.height));
  EXPECT_EQ(shared->find("Cmn_Crest_00")->outer, whole);
}

// A sliced sprite draws the moved rectangle whole, without a border; one that is not sliced keeps
// its source's middle, which it never draws.
TEST_F(Gauges, AnAnimatedSpriteDrawsTheMovedRectangleWhole) {
  for (const bool sliced : {true, false}) {
    // An animation is picked by the picture's index in the atlas, so the same item is repeated 600
    // times to have one at whatever index this picture has. From and To are equal, which makes the
    // result independent of the time that has passed.
    const auto sprite = show<Sprite>(fmt::format(R"(
        <Sprite sprite="Battle_PanelBase_00" sliced="{}" component="UVAnimator">
          <Set field="anim">
            <Repeat count="600"><Item From="0 0 200 160" To="0 0 200 160"><Set field="Tween" tween_time="1"/></Item></Repeat>
          </Set>
        </Sprite>)",
                                                 sliced));
    // Copied by value before the animator runs, so that later changes to the sprite's atlas can't
    // alter what is compared against.
    const AtlasSprite source = *sprite->atlas()->find("Battle_PanelBase_00");
    // The picture must have a border; with inner equal to outer, the check of the middle could not
    // tell the two cases apart.
    ASSERT_NE(source.inner, source.outer);
    step(2);
    const int32_t index = sprite->atlas()->indexOf(sprite->spriteName());
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 600) << "the test animates only the first pictures of the atlas";
    const AtlasSprite& moved = *sprite->atlasSprite();
    EXPECT_EQ(moved.outer, Rect(0, 0, 200, 160)) << sliced;
    EXPECT_EQ(moved.inner, sliced ? moved.outer : source.inner) << sliced;
    EXPECT_FALSE(sprite->isSliced()) << sliced;
  }
}

// A picture beyond the animations that the animator has stays as it is, and a sprite without an
// atlas is left alone.
TEST_F(Gauges, AnAnimatedSpriteWithoutItsAnimationOrAtlasStaysAsItIs) {
  const auto sprite = show<Sprite>(R"(
      <Sprite sprite="Battle_PanelBase_00" component="UVAnimator">
        <Set field="anim"><Item From="0 0 20 16" To="0 0 20 16"><Set field="Tween" tween_time="1"/></Item></Set>
      </Sprite>)");
  const AtlasSprite source = *sprite->atlas()->find("Battle_PanelBase_00");
  // The only animation belongs to index 0, so the picture has to lie beyond it for the test to
  // mean anything.
  ASSERT_GT(sprite->atlas()->indexOf("Battle_PanelBase_00"), 0);
  step(2);
  // The sprite is still given its renamed copy, but the rectangle in that copy does not move.
  EXPECT_EQ(sprite->spriteName(), "Battle_PanelBase_00_uv_anim");
  EXPECT_EQ(sprite->atlasSprite()->outer, source.outer);

  const auto bare = show<Sprite>(R"(
      <Sprite component="UVAnimator">
        <Set field="anim"><Item From="0 0 20 16" To="0 0 20 16"><Set field="Tween" tween_time="1"/></Item></Set>
      </Sprite>)");
  ASSERT_FALSE(bare->atlas());
  step(2);
  EXPECT_FALSE(bare->atlas());
  EXPECT_EQ(bare->spriteName(), "");
}

// A clone of an animated sprite takes a copy of the copy it was cloned with, and moves its own.
TEST_F(Gauges, AClonedAnimatedSpriteMovesItsOwnCopy) {
  const auto sprite = show<Sprite>(R"(
      <Sprite sprite="Battle_PanelBase_00" component="UVAnimator">
        <Set field="anim">
          <Repeat count="600"><Item From="0 0 20 16" To="0 0 20 16"><Set field="Tween" tween_time="1"/></Item></Repeat>
        </Set>
      </Sprite>)");
  // The first sprite must have its own copy before it is cloned, so that the clone starts from a
  // name that already carries the suffix.
  step(2);
  const Ref<SceneObject> clone = instantiate(sprite->object(), sprite->object()->parent());
  const Ref<Sprite> cloned = clone->getComponent<Sprite>();
  step(2);
  EXPECT_EQ(sprite->spriteName(), "Battle_PanelBase_00_uv_anim");
  // The suffix stands twice because the clone copied a picture that was itself a copy. The
  // different atlases show that moving one sprite can't move the other.
  EXPECT_EQ(cloned->spriteName(), "Battle_PanelBase_00_uv_anim_uv_anim");
  EXPECT_NE(cloned->atlas(), sprite->atlas());
  EXPECT_EQ(cloned->atlasSprite()->outer, Rect(0, 0, 20, 16));
}

TEST_F(Gauges, AUvAnimationGoesThereAndBack) {
  const auto widget = show<TextureWidget>(R"(
      <TextureWidget component="UVAnimator">
        <Set field="anim">
          <Item From="0 0 64 64" To="64 0 64 64"><Set field="Tween" tween_time="1" play_mode="PLAY_PINGPONG"/></Item>
        </Set>
      </TextureWidget>)");
  // The rectangles are in pixels and are divided by the texture's size, so 64 on a texture 128
  // wide is 0.5.
  widget->set_texture(makePtr<Texture>(128, 64));
  // One second leads there and one second back, sampled every half second. The offset moves by 0.5
  // a second, so the tolerance of 0.03 allows for about 0.06 seconds of frame steps.
  for (const float left : {0.25f, 0.5f, 0.25f, 0.0f}) {
    stepSeconds(0.5);
    EXPECT_NEAR(widget->uvRect().x, left, 0.03);
  }
}

// An animator that copies another steps animations of its own, at the same pace.
TEST_F(Gauges, ACopiedUvAnimatorRunsOnItsOwnAnimations) {
  const Ref<SceneObject> pair = show(R"(
      <Object>
        <TextureWidget name="Original" component="UVAnimator">
          <Set field="anim"><Item From="0 0 64 64" To="64 0 64 64"><Set field="Tween" tween_time="1"/></Item></Set>
        </TextureWidget>
        <TextureWidget name="Copy" component="UVAnimator"/>
      </Object>)");
  const Ref<TextureWidget> original = pair->findChild("Original")->getComponent<TextureWidget>();
  const Ref<TextureWidget> copy = pair->findChild("Copy")->getComponent<TextureWidget>();
  copy->getComponent<UVAnimator>()->Copy(*original->getComponent<UVAnimator>());
  for (const Ref<TextureWidget>& widget : {original, copy})
    widget->set_texture(makePtr<Texture>(128, 64));
  stepSeconds(0.5);
  // Half of the way to 64 is 32 of 128 pixels, or 0.25. If both animators stepped the same
  // animation, it could run at twice the pace and be further along.
  EXPECT_NEAR(original->uvRect().x, 0.25, 0.03);
  EXPECT_NEAR(copy->uvRect().x, 0.25, 0.03);
}

// A clone lives on no object; what it carries runs once another animator copies it.
TEST_F(Gauges, AClonedUvAnimatorCarriesItsOwnAnimationsToAnother) {
  const Ref<SceneObject> pair = show(R"(
      <Object>
        <TextureWidget name="Original" component="UVAnimator">
          <Set field="anim"><Item From="0 0 64 64" To="64 0 64 64"><Set field="Tween" tween_time="1"/></Item></Set>
        </TextureWidget>
        <TextureWidget name="Copy" component="UVAnimator"/>
      </Object>)");
  const Ref<UVAnimator> original = pair->findChild("Original")->getComponent<UVAnimator>();
  const std::unique_ptr<UVAnimator> clone = original->Clone();
  ASSERT_EQ(clone->anims().size(), 1u);
  // Changing the clone's goal must leave the original's at 64, which proves that the animations
  // themselves were copied. The new goal also marks them: half of 32 out of 128 is the 0.125
  // expected at the end.
  clone->anims().front().To = Rect(32, 0, 64, 64);
  EXPECT_EQ(original->anims().front().To, Rect(64, 0, 64, 64));
  const Ref<TextureWidget> copy = pair->findChild("Copy")->getComponent<TextureWidget>();
  copy->getComponent<UVAnimator>()->Copy(*clone);
  copy->set_texture(makePtr<Texture>(128, 64));
  stepSeconds(0.5);
  EXPECT_NEAR(copy->uvRect().x, 0.125, 0.03);
}

// Each animation moves the texture that it names, where the material has one; only the main
// textures are set to repeat.
TEST_F(Gauges, AUvAnimatorMovesTheNamedTextureOfEachMaterial) {
  // Animations and materials are paired by index. The first item names no texture and so moves the
  // main one.
  const auto animator = show<UVAnimator2>(R"(
      <Object component="MeshRenderer UVAnimator2">
        <Set field="anims">
          <Item From="0 0 32 32" To="0 0 32 32"><Set field="Tween" tween_time="1"/></Item>
          <Item tex_propname="_Scroll" From="16 0 32 32" To="16 0 32 32"><Set field="Tween" tween_time="1"/></Item>
          <Item tex_propname="_Absent" From="16 0 32 32" To="16 0 32 32"><Set field="Tween" tween_time="1"/></Item>
        </Set>
      </Object>)");
  std::vector<Ptr<Material>> materials;
  for (int i = 0; i < 3; ++i) {
    materials.push_back(makePtr<Material>());
    materials.back()->set_mainTexture(makePtr<Texture>(64, 64));
  }
  const Ptr<Texture> scroll = makePtr<Texture>(64, 32);
  materials[1]->setTexture("_Scroll", scroll);
  animator->getComponent<MeshRenderer>()->set_materials(materials);
  step(2);
  // Rectangles count y from the top, while offsets count from the bottom: 32 of 64 pixels at the
  // top give 1 - 32/64 = 0.5. The second texture is only 32 high, so there the rectangle covers
  // the full height and y stays 0.
  EXPECT_EQ(materials[0]->mainTextureOffset(), Vec2(0, 0.5f));
  EXPECT_EQ(materials[0]->mainTextureScale(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(materials[1]->getTextureOffset("_Scroll"), Vec2(0.25f, 0));
  EXPECT_EQ(materials[1]->getTextureScale("_Scroll"), Vec2(0.5f, 1));
  // The second material moved only its _Scroll texture, and the third has no _Absent to move, so
  // both main textures keep their default place.
  for (const Ptr<Material>& material : {materials[1], materials[2]}) {
    EXPECT_EQ(material->mainTextureOffset(), Vec2());
    EXPECT_EQ(material->mainTextureScale(), Vec2(1));
  }
  for (const Ptr<Material>& material : materials)
    EXPECT_EQ(material->mainTexture()->wrap(), Texture::Wrap::Repeat);
  EXPECT_EQ(scroll->wrap(), Texture::Wrap::Clamp);
}

TEST_F(Gauges, LoveCountsUpHalfASecondForEachFill) {
  const auto love = show<LoveSet>(R"(<LoveGauge max="1"/>)");
  // With a maximum of 1 each whole point is a fill of its own: 45.3 to 46, 46 to 47 and 47 to
  // 47.8. Three fills of half a second end at 1.5 seconds, between the checks at 1.4 and 1.6. The
  // label then shows the whole 47 and the bar the remaining 0.8.
  love->setCountUp(45.3f, 47.8f);
  stepSeconds(1.4);
  EXPECT_FALSE(love->isAnimEnd());
  stepSeconds(0.2);
  EXPECT_TRUE(player.canSee("47"));
  EXPECT_NEAR(love->getComponentInChildren<LoveBar>()->per(), 0.8, 0.001);

  love->setCountUp(47.8f, 100);
  love->skip();
  step();
  EXPECT_TRUE(love->object()->findDescendant("m_lovemax_icon")->activeSelf());
  // 100 has no fraction left over, yet the bar must stay full instead of falling back to 0.
  EXPECT_EQ(love->getComponentInChildren<LoveBar>()->per(), 1);
}

// A window fills its gauge before it is first shown, which is when the gauge is made ready.
TEST_F(Gauges, ACountUpGivenWhileHiddenRunsOnceShown) {
  const auto love = show<LoveSet>(R"(<Object active="false"><LoveGauge/></Object>)");
  // No maximum is given here, so the count is one fill, over within 0.6 seconds, and the bar shows
  // 60 as 0.6.
  love->setCountUp(20, 60);
  love->object()->parent()->setActive(true);
  stepSeconds(0.6);
  EXPECT_TRUE(player.canSee("60"));
  EXPECT_NEAR(love->getComponentInChildren<LoveBar>()->per(), 0.6, 0.001);
}

TEST_F(Gauges, ARealTimeCounterIgnoresPausesAndEndsOnce) {
  const auto counter = show<TimeCounter>(R"(
      <Object component="TimeCounter"><Digits id="m_time_num"/><Object id="m_penalty_obj"/></Object>)");
  int ends = 0;
  // The world's time stands still from here on, so whatever is counted below comes from real time.
  Time::set_scale(0);
  counter->initialize(30, 0, 10, true);
  counter->setNotifyEndFunc([&] { ++ends; });
  // The counter has not been started, so these five seconds must not count.
  stepSeconds(5);
  counter->setRun(true);
  stepSeconds(1.5);
  // 30 less 1.5 is 28.5, shown as the whole seconds left.
  EXPECT_EQ(reading(counter), "28");
  EXPECT_FALSE(counter->object()->findChild("m_penalty_obj")->activeSelf());
  // The penalty object appears without a step, since 1 lies below the 10 given to initialize and
  // 28.5 above it.
  counter->setTime(1);
  EXPECT_TRUE(counter->object()->findChild("m_penalty_obj")->activeSelf());
  // This runs two seconds past the end: the value must stop at 0 and the callback must not come
  // again.
  stepSeconds(3);
  EXPECT_EQ(counter->val(), 0);
  EXPECT_EQ(ends, 1);
}

// Real time counts from any reading of the clock, its very first one too, and keeps the steps of a
// clock that has been running for months.
TEST_F(Gauges, ARealTimeTimerRunsFromAnyClockReading) {
  Time::set_scale(0);
  // Zero must not be mistaken for a clock that was never read. At 1e7 seconds neighbouring floats
  // are a whole second apart, so keeping the reading in a float would lose the frame steps and
  // miss 27.
  for (const double uptime : {0.0, 1e7}) {
    Time::advanceOutsideWorld(uptime - Time::realNow());
    ASSERT_EQ(Time::realNow(), uptime);
    const auto timer = show<Timer>(R"(<Object component="Timer"/>)");
    timer->initialize(30, 0, true);
    EXPECT_TRUE(timer->isRealTime()) << uptime;
    timer->setRun(true);
    stepSeconds(3);
    EXPECT_NEAR(timer->val(), 27, 0.01) << uptime;
  }
}

using Looks = UiTest;

TEST_F(Looks, AColourChangerTintsOnceAndRestores) {
  const auto changer = show<WidgetChildColorChange>(R"(
      <Object component="WidgetChildColorChange" color="0.5 0.5 0.5 1">
        <TextureWidget color="1 0.5 0 1"/>
        <Object component="WidgetChildColorChange"><TextureWidget/></Object>
      </Object>)");
  const std::vector<Ref<Widget>> widgets = changer->getComponentsInChildren<Widget>();
  step();
  // Listing the widgets again while they are tinted must not take the tinted colour for the
  // original. Half of 1, 0.5, 0 is 0.5, 0.25, 0; a second tint would halve that again. The widget
  // below the nested changer is left to that changer and stays white.
  changer->updateWidgetList(true, false);
  EXPECT_EQ(widgets[0]->color(), Color(0.5f, 0.25f, 0, 1));
  EXPECT_EQ(widgets[1]->color(), kWhite);
  // The colour is a plain field, so nothing happens until the next step applies it.
  changer->color = kWhite;
  step();
  EXPECT_EQ(widgets[0]->color(), Color(1, 0.5f, 0, 1));

  // Listed again while hidden, as a window is while it is filled in, it tints once shown; a hidden
  // child keeps its colour.
  const auto hidden = show<WidgetChildColorChange>(R"(
      <Object component="WidgetChildColorChange" color="0.5 0.5 0.5 1">
        <TextureWidget/><Object active="false"><TextureWidget/></Object>
      </Object>)");
  step();
  hidden->object()->setActive(false);
  hidden->updateWidgetList(true, false);
  hidden->object()->setActive(true);
  step();
  // The second widget is on a hidden object, which the search has to include.
  const std::vector<Ref<Widget>> below = hidden->getComponentsInChildren<Widget>(Search::All);
  EXPECT_EQ(below[0]->color(), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(below[1]->color(), kWhite);
}

// One changer's alpha fades the changers below it; a widget is held at a colour, or at another's.
TEST_F(Looks, ColoursAreHandedDownHeldAndCopied) {
  const Ref<SceneObject> root = show(R"(<Object>
      <Object name="Fader" component="WidgetChildColorChange WidgetChildColorChangeAlpha"
              color="1 1 1 0.5" m_color="Fader">
        <Object component="WidgetChildColorChange" color="1 0 0 1"><TextureWidget name="Tinted"/></Object>
      </Object>
      <TextureWidget name="Held"><Add type="WidgetColorChange" color="0 1 0 1"/></TextureWidget>
      <TextureWidget name="Source" color="0 0 1 1"/>
      <TextureWidget name="Target" component="WidgetColorSynchronize" m_sync_source="Source"
                     m_sync_target="Target"/></Object>)");
  const auto colour = [&](std::string_view name) {
    return root->findDescendant(name)->getComponent<Widget>()->color();
  };
  // Several frames, because the alpha is passed from the fader to the changer below it and from
  // there to the widget.
  step(3);
  // The changer keeps its own red and takes only the alpha from above.
  EXPECT_EQ(colour("Tinted"), Color(1, 0, 0, 0.5f));
  EXPECT_EQ(colour("Held"), Color(0, 1, 0, 1));
  EXPECT_EQ(colour("Target"), Color(0, 0, 1, 1));
}

// A changer taken off the fader's list keeps its alpha, also when it was hidden at the time.
TEST_F(Looks, AFaderLetsGoOfHiddenChangersBelowAnObject) {
  const Ref<SceneObject> root = show(R"(<Object name="Fader"
      component="WidgetChildColorChange WidgetChildColorChangeAlpha" m_color="Fader">
        <Object name="Row"><Object name="Icon" component="WidgetChildColorChange"/></Object>
      </Object>)");
  step();
  const Ref<SceneObject> icon = root->findDescendant("Icon");
  icon->setActive(false);
  // Row carries no changer itself, so the removal has to reach down to Icon, though Icon is
  // hidden. Otherwise the alpha of 0.5 set next would still be written to it.
  root->getComponent<WidgetChildColorChangeAlpha>()->removeWidgetList(root->findDescendant("Row"));
  root->getComponent<WidgetChildColorChange>()->color = Color(1, 1, 1, 0.5f);
  step();
  EXPECT_EQ(icon->getComponent<WidgetChildColorChange>()->color, kWhite);
}

// The labels found below it take each look's colour, and keep their effect colour unless asked.
TEST_F(Looks, ASpriteAndItsLabelsSwitchLooks) {
  const auto look = show<SpriteLabelColorChange>(R"(
      <Sprite sprite="Cmn_Plate_00" component="SpriteLabelColorChange" targetSprite="."
              enabledSpriteName="Cmn_Plate_00" disabledSpriteName="Cmn_Pill_00"
              disabledColor="0.5 0.5 0.5 1" disabledEffectColor="1 0 0 1"><Label/></Sprite>)");
  const Ref<Label> label = look->getComponentInChildren<Label>();
  const Color effect = label->effectColor();
  look->set_widgetState(WidgetState::Disabled);
  EXPECT_EQ(look->getComponent<Sprite>()->spriteName(), "Cmn_Pill_00");
  EXPECT_EQ(label->color(), Color(0.5f, 0.5f, 0.5f, 1));
  // The markup gives a red effect colour for the disabled look, but nothing asks for it to be
  // used.
  EXPECT_EQ(label->effectColor(), effect);
  look->set_widgetState(WidgetState::Enabled);
  EXPECT_EQ(look->getComponent<Sprite>()->spriteName(), "Cmn_Plate_00");
  EXPECT_EQ(label->color(), kWhite);
}

TEST_F(Looks, AtlasesCompleteWhateverIsMissing) {
  // Once with an empty list, and once with empty paths and a path that can't be found ahead of the
  // one that loads. The failures must hold up neither the callbacks nor the last atlas.
  for (const std::string_view items :
       {"", R"(<Item path=""/><Item path="" is_async="true"/><Item path="nowhere" is_async="true"/>
               <Item path="atlases/Cmn" is_async="true" sprite_list="Late"/>)"}) {
    const auto atlases = show<AtlasSettings>(fmt::format(
        R"(<Object component="AtlasSettings"><Set field="m_settings_list">{}</Set><Sprite name="Late"/></Object>)",
        items));
    int calls = 0;
    atlases->setAtlas([&] { ++calls; });
    atlases->setAtlas([&] { ++calls; });
    step(5);
    // No step follows this call, so once the atlases are done a callback must run at once to make
    // three.
    atlases->setAtlas([&] { ++calls; });
    EXPECT_EQ(calls, 3);
    // The sprite named Late gets an atlas only if the list had items.
    EXPECT_EQ(!atlases->getComponentInChildren<Sprite>()->atlas(), items.empty());
  }
}

// Counts the objects that have come to life.
class LifeWitness : public Component {
 public:
  // Shared by all instances, so a test has to reset it before it counts.
  static inline int created = 0;

 private:
  void onCreate() override { ++created; }
  COMPONENT(LifeWitness, Component);
};
// Registered so that the markup below can ask for the component by name.
REGISTER_COMPONENT(LifeWitness);

TEST_F(Looks, AHiddenObjectIsShownWhileItsAtlasesAreHandedOutAndHiddenAgain) {
  const Ref<SceneObject> hidden =
      Template::parse(
          R"(<Object active="false" component="AtlasSettings"><Set field="m_settings_list">
           <Item path="atlases/Cmn" sprite_list="Late"/></Set>
         <Sprite name="Late"/><Object component="LifeWitness"/></Object>)")
          ->instantiate(center);
  // Reset after the tree is built, so that only what comes to life during the next call is
  // counted.
  LifeWitness::created = 0;
  SceneObjectMgr::runAtlasSetting(hidden);
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_TRUE(hidden->getComponentInChildren<Sprite>(Search::All)->atlas());
  // A count of one shows that the object really was active in between, although it is hidden
  // before and after. No step has passed, so all of this happens within the call.
  EXPECT_EQ(LifeWitness::created, 1);
}

// A label keeps whether it is enabled while it takes its font; callbacks come once, in order.
TEST_F(Looks, LabelsGetTheirFonts) {
  const auto settings = show<LabelSettings>(R"(<Object active="false" component="LabelSettings">
      <Label name="On" id="m_Font03_40_list"/><Label name="Off" id="m_Font03_40_list"/>
      <Label name="Own"/></Object>)");
  const auto label = [&](std::string_view name) {
    return settings->object()->findChild(name)->getComponent<Label>();
  };
  // Disabled before the object is first shown, so the font arrives at a label that is already off.
  label("Off")->set_enabled(false);
  settings->object()->setActive(true);
  EXPECT_EQ(label("On")->font()->name(), "Font03_40");
  EXPECT_EQ(label("Off")->font()->name(), "Font03_40");
  EXPECT_TRUE(label("On")->enabled());
  EXPECT_FALSE(label("Off")->enabled());
  EXPECT_NE(label("Own")->font()->name(), "Font03_40");

  std::vector<int> calls;
  settings->setLabel([&] { calls.push_back(1); });
  settings->setLabel([&] { calls.push_back(2); });
  EXPECT_EQ(calls, (std::vector{1, 2}));

  const auto bare = show<LabelSettings>(R"(<Object component="LabelSettings"/>)");
  int bare_calls = 0;
  bare->setLabel([&] { ++bare_calls; });
  bare->setLabel([&] { ++bare_calls; });
  EXPECT_EQ(bare_calls, 2) << "nothing to load is done at once";
}

// The texts of an object wait for its atlases, and then for its fonts.
TEST_F(Looks, TextsAreReadyAfterTheAtlasesAndFonts) {
  const Ref<SceneObject> belt = show(R"(<Object component="AtlasSettings">
      <Set field="m_settings_list"><Item path="atlases/Cmn" is_async="true" sprite_list="Late"/></Set>
      <Sprite name="Late"/>
      <Object component="LabelSettings"><Label id="m_Font02_32_list"/></Object></Object>)");
  int ready = 0;
  whenTextsReady(belt, [&] { ++ready; });
  // The atlas loads asynchronously, so a few frames are needed before the fonts have their turn
  // and the callback comes.
  step(5);
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(belt->getComponentInChildren<Sprite>()->atlas());
  EXPECT_EQ(belt->getComponentInChildren<Label>()->font()->name(), "Font02_32");

  const Ref<SceneObject> plain = show(R"(<Object><Label/></Object>)");
  whenTextsReady(plain, [&] { ++ready; });
  EXPECT_EQ(ready, 2) << "without atlas settings at once";
}

TEST_F(Looks, BackgroundsFollowTheirTexts) {
  // The closing tag is part of the text, so each use puts its own opening Object tag in front.
  const std::string parts = R"(<Sprite id="spriteBg" sprite="Cmn_Plate_00" size="60 30"/>
                               <Label id="labelNumber" text="あ" fontSize="20"/></Object>)";
  const auto setting = show<NumberSetting>(R"(<Object component="NumberSetting">)" + parts);
  setting->SetLabelDirect("あいう");
  // One character at size 20 is 20 wide and three are 60. The plate grows by the difference of 40,
  // from 60 to 100.
  EXPECT_NEAR(setting->getComponentInChildren<Sprite>()->size().x, 100, 0.01);

  // A text given before it was first shown is measured against the template's, as it appears.
  const auto hidden =
      show<NumberSetting>(R"(<Object component="NumberSetting" active="false">)" + parts);
  // Both texts are three characters long. Measuring the second against the first would find no
  // difference and leave the plate at 60, so the template's single character must remain the
  // measure.
  hidden->SetLabelDirect("いいえ");
  hidden->SetLabelDirect("あいう");
  hidden->object()->setActive(true);
  EXPECT_EQ(hidden->getComponentInChildren<Label>()->text(), "あいう");
  EXPECT_NEAR(hidden->getComponentInChildren<Sprite>()->size().x, 100, 0.01);

  const auto adjust =
      show<AdjustSpriteOnLabelSize>(R"(<Object component="AdjustSpriteOnLabelSize">)" + parts);
  const auto background = adjust->getComponentInChildren<Sprite>();
  EXPECT_FALSE(background->enabled());
  adjust->set_text("あいう");
  // Here the plate's own width of 60 plays no part: the 60 is the width of the three characters,
  // with the picture's border added.
  EXPECT_NEAR(background->size().x, 60 + background->borderSize().x, 0.01);

  // A plate that grows to the right from a point left of its text pads both of its ends.
  const auto rightwards = show<AdjustSpriteOnLabelSize>(
      R"(<Object component="AdjustSpriteOnLabelSize">
           <Sprite id="spriteBg" sprite="Cmn_Plate_00" size="60 30" pivot="Left" x="-10"/>
           <Label id="labelNumber" text="あ" fontSize="20" pivot="Left"/></Object>)");
  rightwards->set_text("あいう");
  // The plate starts 10 to the left of the text, and that gap is repeated on the right: 60 + 2 *
  // 10 = 80.
  EXPECT_NEAR(rightwards->getComponentInChildren<Sprite>()->size().x, 60 + 2 * 10, 0.01);
}

}  // namespace
