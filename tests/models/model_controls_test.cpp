/*
 * Builds small object trees from XML templates, steps them frame by frame and reads back what a
 * model's controls did to cameras, renderers, widgets, clips and transforms. Tests on the fixture
 * usually go through make, which leaves the tree in root and hands back the component under test;
 * they then start a change, step part of its length, check the halfway value and step past the
 * end. The fixture's count action and calls tally show how often a change reported its end. The
 * expected numbers rest on thirty steps to the second, so step(15) is half of a one second change.
 */
#include "app/input/input_mgr.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/templates/template.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/widget.h"
#include "models/camera/back_ground_control.h"
#include "models/camera/main_camera.h"
#include "models/camera/motion_blur_control.h"
#include "models/looks/material_controls.h"
#include "models/looks/outline_controls.h"
#include "models/looks/tint_controls.h"
#include "models/model_node_list.h"
#include "models/motion/animation_event_defs.h"
#include "models/motion/attach_control.h"
#include "models/motion/model_animation.h"
#include "models/motion/model_data.h"
#include "models/motion/motion_controls.h"
#include "rules/result_cmd.h"
#include "support/ui_test.h"
#include "ui/effects/screen_scale.h"

namespace {

// Compares by the length of the whole difference, so it serves positions and colours alike, and a
// colour's alpha counts as much as its red, green and blue.
MATCHER_P(IsAbout, expected, "") { return glm::distance(arg, expected) < 1e-3f; }

// The global menu, as far as the background drag looks at it.
class DragMenu : public OZMComponent, public BackGroundMenu {
 public:
  bool is_open() const override { return open; }
  // Written directly by the tests, since the drag learns about the menu through is_open.
  bool open = false;
  COMPONENT(DragMenu, OZMComponent);
};
// Registration lets a template name DragMenu in its component attribute.
REGISTER_COMPONENT(DragMenu);

// GoogleTest builds a new fixture for each test, so calls starts at zero every time.
class ModelControls : public UiTest {
 protected:
  // Instantiates the template, runs one frame and returns the first T found from root downwards,
  // root included. That frame counts towards anything already running when a test starts stepping.
  // A second call just points root at the new tree; a test that wants the earlier one gone has to
  // destroy it first.
  template <class T>
  Ref<T> make(std::string_view xml) {
    root = Template::parse(xml)->instantiate();
    step();
    return root->getComponentInChildren<T>();
  }
  // The name must belong to an object below root, because the search result is used at once.
  // Renderer is the common base here, so the same lookup serves meshes and particle systems.
  Ref<Renderer> renderer(std::string_view name) const {
    return root->findDescendant(name)->getComponent<Renderer>();
  }

  Ref<SceneObject> root;
  int32_t calls = 0;
  // Captures the fixture, so each control given this action adds to the same tally.
  Action count = [this] { ++calls; };
};

TEST_F(ModelControls, ACameraClipEndsOnceAndLocksThePlacementMeanwhile) {
  const Ref<MainCamera> rig = SceneObject::create("MainCameraRoot")->addComponent<MainCamera>();
  // Until there is a camera for the rig to take, initialize fails and both placement calls are
  // refused. The same initialize succeeds once the template has brought a camera.
  EXPECT_FALSE(rig->initialize());
  EXPECT_FALSE(rig->setPosition({1, 2, 3}));
  EXPECT_FALSE(rig->lookAtTargetPos({1, 2, 3}));
  make<Camera>("<MainCamera/>");
  ASSERT_TRUE(rig->initialize());
  const auto clip = AnimationClip::parse(R"(<Clip z="0, 1: 5"/>)");
  EXPECT_TRUE(rig->addAnimation("a", clip) && rig->addAnimation("b", clip) &&
              rig->addEventAnimation("e", clip));
  // A name already taken is refused rather than replaced.
  EXPECT_FALSE(rig->addAnimation("a", clip));

  rig->playAnimation("a", count);
  rig->playEventAnimation("e");
  EXPECT_FALSE(rig->setPosition({1, 2, 3}));
  // Starting b ends a on the spot: a's callback has come before any frame is stepped, and the
  // Animation on the rig's own object is no longer playing. The second call comes when b runs out
  // by itself.
  rig->playAnimation("b", count);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(rig->getComponent<Animation>()->isPlaying());
  stepSeconds(2);
  EXPECT_EQ(calls, 2);
  rig->playAnimation("a", count);
  // Removing the clips also counts as an end. The callback for a comes once, and placement is
  // possible again.
  rig->removeAllAnimation();
  step(2);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(rig->setPosition({1, 2, 3}));

  // A clip that the last one's end took away is not played, and says so.
  allowError("no clip \"b\"");
  ASSERT_TRUE(rig->addAnimation("a", clip) && rig->addAnimation("b", clip));
  // The request for b first ends a, whose callback removes b, so there is nothing left to play by
  // the time b is due. The refused request must not run its callback, and calls stays at 3.
  rig->playAnimation("a", [&] { rig->removeAnimation("b"); });
  EXPECT_FALSE(rig->playAnimation("b", count));
  EXPECT_EQ(calls, 3);

  // The value given is not what the camera ends up with: 45 arrives as about 33.8, so the check
  // reads the camera's own field.
  rig->setFOV(45);
  EXPECT_NEAR(rig->mp_camera->fieldOfView, 33.8, 0.1);
}

TEST_F(ModelControls, TheStageTintReachesShadowsButNotExemptObjects) {
  const auto tint = make<MapRGBControl>(R"(<Object>
      <Object component="MapRGBControl" disableChangeList="Sky"><MeshRenderer name="Ground"/><MeshRenderer name="Sky"/>
        <ParticleSystem name="Sparks" lifetime="0.5 0.5"/></Object>
      <MeshRenderer name="Shadow" component="ShadowRGBControl"><ParticleSystem name="Dust" lifetime="0.5 0.5"/></MeshRenderer></Object>)");
  // The controls give their own values in place of whatever the meshes held.
  for (const std::string_view mesh : {"Ground", "Shadow"})
    renderer(mesh)->properties.setFloat("_Glow", 1);
  // Halfway from white to black the tint is 0.5. Ground shows exactly that, while Shadow is darker
  // at the same moment, with 0.125.
  tint->ChangeColor(kBlack, 1, count);
  step(15);
  for (const std::string_view mesh : {"Ground", "Shadow"})
    EXPECT_FALSE(renderer(mesh)->properties.hasProperty("_Glow")) << mesh;
  // Particle systems below either control keep empty properties; the tint is written to the
  // meshes.
  for (const std::string_view effect : {"Sparks", "Dust"})
    EXPECT_TRUE(renderer(effect)->properties.empty()) << effect;
  EXPECT_THAT(renderer("Ground")->properties.getColor("_Color"), IsAbout(Color(0.5, 0.5, 0.5, 1)));
  EXPECT_THAT(renderer("Shadow")->properties.getColor("_Color"),
              IsAbout(Color(0.125, 0.125, 0.125, 1)));
  EXPECT_TRUE(renderer("Sky")->properties.empty());
  // With 45 steps behind it the one second change is over, and the callback has come once, not
  // once per frame after the end.
  step(30);
  EXPECT_EQ(tint->color(), kBlack);
  EXPECT_EQ(calls, 1);

  // One that takes over halfway calls back for both when it ends, the interrupted one first.
  std::vector<int> order;
  tint->ChangeColor(kWhite, 1, [&] { order.push_back(1); });
  step(15);
  // The interruption does not call the first callback at once. Ten of the new change's fifteen
  // steps pass with order still empty; the next ten carry it past its end, and both callbacks then
  // come in the order they were given.
  tint->ChangeColor(kBlack, 0.5f, [&] { order.push_back(2); });
  step(10);
  EXPECT_TRUE(order.empty());
  step(10);
  EXPECT_EQ(order, (std::vector{1, 2}));
  EXPECT_EQ(tint->color(), kBlack);

  // Halted, a change stands where it is and never calls back.
  tint->ChangeColor(kWhite, 1, count);
  step(15);
  // Stopped after 15 of 30 steps, the colour stays at mid grey for 45 more, and calls keeps the 1
  // from the first change.
  tint->ChangeUpdate(MapRGBControl::UPDATE_TYPE::None);
  step(45);
  EXPECT_THAT(tint->color(), IsAbout(Color(0.5, 0.5, 0.5, 1)));
  EXPECT_EQ(calls, 1);
}

TEST_F(ModelControls, MaterialsAreTintedQueuedAndOutlinedForOneRendererAlone) {
  const auto tint = make<MaterialRGBControl>(R"(<Object>
      <MeshRenderer name="Body" shader="Custom/Character" color="#ff0000" from="#000000" to="#ff0000"
                    component="MaterialRGBControl RimAlphaControl MatRenderQueueCtrl OutlineColorLerp">
        <Set field="ctrl_data"><Item queue_tag="Transparent" priority="5"/><Item mat_idx="3"/></Set>
        <Set field="m_tween" tween_time="1" play_mode="PLAY_PINGPONG"/>
      </MeshRenderer>
      <Object name="Bare" component="OutlineColorLerp"><Set field="m_tween" tween_time="1"/></Object>
      </Object>)");
  // The tint multiplies the material's own colour. Halfway from white to 0.5 it is 0.75, which
  // turns the red (1, 0, 0) into (0.75, 0, 0).
  tint->SetLerpColor(1, {0.5, 0.5, 0.5, 1});
  // Fifteen steps are a quarter of these two seconds, so the power has gone a quarter of the way
  // from 0 to 4 and reads 1.
  tint->getComponent<RimAlphaControl>()->SetLerpRimPower(2, 4);
  step(15);
  EXPECT_THAT(renderer("Body")->material()->color(), IsAbout(Color(0.75, 0, 0, 1)));
  EXPECT_NEAR(renderer("Body")->properties.getFloat("_RimPower"), 1, 1e-3);
  // The Transparent queue starts at 3000 and the priority is added to it. The second item, for
  // material index 3, leaves this result alone.
  EXPECT_EQ(renderer("Body")->material()->renderQueue(), 3005);
  // The pulse has run since the frame inside make: 1 + 15 + 38 steps are 54, or 1.8 seconds. Going
  // there and back in one second each way, it is 0.8 into the return, so red stands at 0.2.
  step(38);
  const Material& body = *renderer("Body")->material();
  EXPECT_TRUE(body.isKeywordEnabled("_OutlineColor"));
  EXPECT_NEAR(body.findDrawn("_OutlineColor")->value.r, 0.2, 0.01) << "the pulse is drawn";
  // Without a renderer the pulse runs and draws nothing.
  EXPECT_EQ(root->findChild("Bare")->getComponent<OutlineColorLerp>()->getPer(), 1);
}

TEST_F(ModelControls, ARimBlendStartsFromWhereItStandsAndACloneCarriesOnlyTheValues) {
  const auto rim = make<RimAlphaControl>(R"(<Object>
      <MeshRenderer name="Body" shader="Custom/Character" component="RimAlphaControl" rimWidth="2"/>
      <MeshRenderer name="Copy" shader="Custom/Character"/><Object name="Bare"/></Object>)");
  // Reads single numbers as colours too; for those the value is in x.
  const auto shown = [this](std::string_view name, std::string_view property) {
    return renderer(name)->properties.getColor(property);
  };
  rim->SetLerpAlphaFactor(1, 0);
  step(15);
  // The first blend has brought the factor from 1 to 0.5. The second goes from there to 1, so its
  // half is 0.75; starting again from 0 would show 0.5.
  rim->SetLerpAlphaFactor(1, 1);
  step(15);
  EXPECT_NEAR(shown("Body", "_AlphaFactor").x, 0.75, 0.02) << "from the half reached";

  rim->SetLerpRimLightColor(2, kBlack);
  step(15);
  // A length of zero sets the colour at once and must also drop the blend under way. The 45 steps
  // reach the end of the two seconds that blend had, so one still running would have left black
  // here.
  rim->SetLerpRimLightColor(0, {0, 0, 1, 1});
  step(45);
  EXPECT_EQ(shown("Body", "_RimLightColor"), Color(0, 0, 1, 1)) << "the blend stopped";

  rim->SetLerpAlphaFactor(1, 0);
  // Taken before the new blend has moved anything, while the factor is still 1. The clone belongs
  // to no object and is not stepped, so it keeps 1 while the original fades.
  const std::unique_ptr<RimAlphaControl> clone = rim->Clone();
  EXPECT_FALSE(clone->object());
  step(15);
  EXPECT_EQ(clone->alphaFactor, 1) << "the value when it was made";
  // Copying onto an object without a renderer has to work as well: the component stays there, adds
  // no renderer and has nothing to write to.
  for (const std::string_view name : {"Copy", "Bare"})
    root->findChild(name)->addComponent<RimAlphaControl>()->Copy(*clone);
  step(15);
  EXPECT_EQ(shown("Copy", "_RimWidth").x, 2);
  EXPECT_EQ(shown("Copy", "_RimLightColor"), Color(0, 0, 1, 1));
  EXPECT_EQ(shown("Copy", "_AlphaFactor").x, 1) << "no blend of its own";
  EXPECT_NEAR(shown("Body", "_AlphaFactor").x, 0, 0.02);
  EXPECT_FALSE(root->findChild("Bare")->getComponent<Renderer>()) << "and one there writes nothing";
}

TEST_F(ModelControls, AnOutlineGetsTheCameraUpToTenAwayAndReachesPartsThatComeLater) {
  const auto outline = make<ToonOutlineControl>(R"(<Object component="ToonOutlineControl">
      <Object name="Body"><MeshRenderer name="Mesh" shader="Custom/Character"/></Object>
      <Object name="Body_shadow"><MeshRenderer name="Shadow" shader="Custom/Character"/></Object>
    </Object>)");
  const Ref<Camera> camera = SceneObject::create("Camera")->addComponent<Camera>();
  camera->fieldOfView = 35;
  const auto fed = [this](std::string_view name, std::string_view property) {
    return renderer(name)->material()->getFloat(property);
  };
  // The model stands at the origin, so the camera's z is its distance: 25 is cut to 10, and 4
  // passes through as it is.
  for (const auto& [away, distance] : {std::pair{25.0f, 10.0f}, {4.0f, 4.0f}}) {
    camera->object()->set_position({0, 0, away});
    outline->SetOutline(*camera);
    EXPECT_FLOAT_EQ(fed("Mesh", "_CAMERA_DST"), distance) << away;
  }
  EXPECT_FLOAT_EQ(fed("Mesh", "_CAMERA_FOV"), 35);
  EXPECT_FLOAT_EQ(fed("Shadow", "_CAMERA_FOV"), 40) << "the default: a shadow is not fed";

  Template::parse(R"(<Object name="Weapon"><MeshRenderer name="Blade" shader="Custom/Character"/>
    </Object>)")
      ->instantiate(root);
  step();
  // The blade was not there at the earlier calls. The next SetOutline finds it without any
  // registration by the caller.
  outline->SetOutline(*camera);
  EXPECT_FLOAT_EQ(fed("Blade", "_CAMERA_DST"), 4);
}

TEST_F(ModelControls, ARecursiveTintFollowsItsWidgetDownAndKeepsEachAlpha) {
  make<RGBRecursion>(R"(<Object>
      <TextureWidget name="Panel" size="10 10" color="#ff0000" component="RGBRecursion">
        <Object name="Group"><TextureWidget name="Child" size="10 10" color="#ffffff80"/></Object>
      </TextureWidget>
      <Object name="Bare" component="RGBRecursion"/></Object>)");
  const auto colorOf = [this](std::string_view name) {
    return root->findDescendant(name)->getComponent<Widget>()->color();
  };
  // The child takes red from the panel although Group, which lies between them, has no widget. Its
  // alpha stays at hexadecimal 80, which is 128 of 255.
  step(2);
  EXPECT_THAT(colorOf("Child"), IsAbout(Color(1, 0, 0, 128 / 255.0f)));
  // On an object without a widget the component does not stay.
  EXPECT_FALSE(root->findChild("Bare")->getComponent<RGBRecursion>());
  // Blue must replace the red given before. Multiplied onto it, the child would turn black.
  root->findChild("Panel")->getComponent<Widget>()->set_color({0, 0, 1, 1});
  step(2);
  EXPECT_THAT(colorOf("Child"), IsAbout(Color(0, 0, 1, 128 / 255.0f)));
}

TEST_F(ModelControls, AMaterialSwitchAddedLaterTakesItsObjectsRenderer) {
  make<MeshRenderer>(R"(<MeshRenderer name="Body" shader="Custom/Character"/>)");
  // Added in code, with no template to name its object, the switch takes the one it sits on. That
  // alone does not make it valid, and a clone still refers to the same object.
  const Ref<MatSwitch> materials = root->addComponent<MatSwitch>();
  EXPECT_EQ(materials->GetRenderObjName(), root);
  EXPECT_FALSE(materials->isValid());
  EXPECT_EQ(materials->Clone()->GetRenderObjName(), root);
}

TEST_F(ModelControls, AClonedQueueControlQueuesTheRendererOfItsNewObject) {
  const auto queues = make<MatRenderQueueCtrl>(R"(<Object>
      <MeshRenderer name="Body" shader="Custom/Character" component="MatRenderQueueCtrl">
        <Set field="ctrl_data"><Item queue_tag="Overlay" priority="2"/></Set>
      </MeshRenderer>
      <MeshRenderer name="Copy" shader="Custom/Character"/></Object>)");
  // Unlike a clone of the material switch, what is copied here must act on the renderer next to
  // the new component. Overlay starts at 4000, so priority 2 gives 4002 on both bodies.
  root->findChild("Copy")->addComponent<MatRenderQueueCtrl>()->Copy(*queues->Clone());
  step();
  EXPECT_EQ(renderer("Body")->material()->renderQueue(), 4002);
  EXPECT_EQ(renderer("Copy")->material()->renderQueue(), 4002);
}

TEST_F(ModelControls, ATextureRatioReachesEveryRendererBelowAlsoOneHiddenAtFirst) {
  const auto ratio =
      make<MatTexRatioChange>(R"(<Object component="MatTexRatioChange" m_ratio="0.25">
      <MeshRenderer name="Shown" shader="Custom/Character" component="RimAlphaControl" rimPower="3"/>
      <MeshRenderer name="Hidden" shader="Custom/Character" active="false"/></Object>)");
  // The field is written directly, with no setter to announce the change, so the control has to
  // pick it up by itself in the next step. The object shown just before must get the new 0.75, not
  // the 0.25 it was hidden under.
  ratio->m_ratio = 0.75f;
  root->findChild("Hidden")->setActive(true);
  step();
  EXPECT_EQ(renderer("Shown")->properties.getFloat("_TexRatio"), 0.75f);
  EXPECT_EQ(renderer("Shown")->properties.getFloat("_RimPower"), 3);
  EXPECT_EQ(renderer("Hidden")->properties.getFloat("_TexRatio"), 0.75f);
}

TEST_F(ModelControls, ARimLightAndATextureRatioOnOneRendererKeepEachOthersValues) {
  // Both components write properties of the same renderer, and the one that comes later could wipe
  // out what the earlier one wrote. Both orders are tried so that neither relies on being last.
  for (const std::string_view components :
       {"RimAlphaControl MatTexRatioChange", "MatTexRatioChange RimAlphaControl"}) {
    make<MeshRenderer>(fmt::format(R"(<MeshRenderer name="Body" shader="Custom/Character"
        component="{}" rimPower="3" m_ratio="0.5"/>)",
                                   components));
    step(2);
    EXPECT_EQ(root->getComponent<Renderer>()->properties.getFloat("_TexRatio"), 0.5f) << components;
    EXPECT_EQ(root->getComponent<Renderer>()->properties.getFloat("_RimPower"), 3) << components;
    // Clears this round's tree before make points root at the next one.
    destroyNow(root);
  }
}

TEST_F(ModelControls, TheRateSlowsClipsAndUvTweensAndIsUndoneAtTheEnd) {
  const auto rate = make<AnimationRateControl>(
      R"(<Object component="AnimationRateControl UVAnimator" clips="Cmn_SpinLoop_00">
      <Set field="anim"><Item><Set field="Tween" tween_time="2" play_mode="PLAY_LOOP"/></Item></Set>
      <Object name="Hidden" active="false" component="UVAnimator">
        <Set field="anim"><Item><Set field="Tween" tween_time="4"/></Item></Set></Object>
      <Object name="Still" active="false" component="UVAnimator">
        <Set field="anim"><Item><Set field="Tween" tween_time="0" m_current_time="0.5"/></Item></Set>
      </Object></Object>)");
  const Ref<AnimationState> spin = root->getComponent<Animation>()->states().at(0);
  // Held by reference, so the later checks see the live tween and not a copy from before the rate
  // changed.
  const TweenBase& tween = root->getComponent<UVAnimator>()->anims().at(0).Tween;
  // A scroll that is hidden at the start keeps pace with the rest once it is shown.
  const TweenBase& hidden =
      root->findChild("Hidden")->getComponent<UVAnimator>()->anims().at(0).Tween;
  // Seventeen steps outlast the half second. At twice the pace a clip's speed becomes 2 and a
  // tween's length is halved: 2 seconds become 1, and the hidden 4 become 2.
  rate->ChangeRate(2, 0.5f, count);
  step(17);
  EXPECT_EQ(spin->speed, 2);
  EXPECT_EQ(tween.tween_time, 1);
  EXPECT_EQ(hidden.tween_time, 2);
  // One without a length has no progress to keep, and keeps its time as it was.
  EXPECT_EQ(
      root->findChild("Still")->getComponent<UVAnimator>()->anims().at(0).Tween.current_time(),
      0.5f);
  EXPECT_EQ(calls, 1);
  // A length of zero is not immediate here, unlike in the rim control. After 15 steps the speed is
  // halfway from 2 to 0, at 1, so the change takes a full second.
  rate->ChangeRate(0, 0);
  step(15);
  EXPECT_NEAR(spin->speed, 1, 1e-3);
  step(16);
  // No length can express a pace of zero, so the tween is paused instead.
  EXPECT_TRUE(tween.isPause());
  // Destroying the control at rate 0 must give the clip its own speed back, or it would stand
  // still for good.
  destroyNow(Ref<Component>(rate));
  EXPECT_EQ(spin->speed, 1);
}

// A clip or a scroll taken away after the rate was first applied is passed over, and the rest still
// follow the rate and get their own pace back at the end.
TEST_F(ModelControls, TheRatePassesOverClipsAndScrollsThatHaveGone) {
  const auto rate = make<AnimationRateControl>(
      R"(<Object component="AnimationRateControl" clips="Cmn_SpinLoop_00">
      <Object name="Gone" component="UVAnimator" clips="Cmn_SpinLoop_00">
        <Set field="anim"><Item><Set field="Tween" tween_time="2"/></Item></Set></Object>
      </Object>)");
  const Ref<AnimationState> spin = root->getComponent<Animation>()->states().at(0);
  // Gone at once, with no frame between this and the rate change, so the control meets the loss
  // while applying the new rate.
  destroyNow(root->findChild("Gone"));
  rate->ChangeRate(2, 0.5f, count);
  step(17);
  EXPECT_EQ(spin->speed, 2);
  EXPECT_EQ(calls, 1);
  destroyNow(Ref<Component>(rate));
  EXPECT_EQ(spin->speed, 1);
}

TEST_F(ModelControls, NodesAreFoundByNameFirstMetFirstAndAfterALossAgain) {
  const Ref<ModelNodeList> nodes = make<ModelNodeList>(R"(
    <Object component="ModelNodeList">
      <Object name="hand"><Object name="face_base_01"/></Object>
      <Object name="hand"/>
      <Object name="base"/>
      <Object name="hidden" active="false"/>
    </Object>)");
  const Ref<SceneObject> first_hand = root->findChild("hand");
  EXPECT_EQ(nodes->GetNodeTransform("hand"), first_hand);
  // The search goes down into the first hand before it looks at the hand's siblings, so the
  // partial match meets face_base_01 ahead of the node called base. The exact lookup below passes
  // over it.
  EXPECT_EQ(nodes->GetNodeTransformContains("base")->name(), "face_base_01");
  EXPECT_EQ(nodes->GetNodeTransform("base")->name(), "base");
  // An inactive object is not among the nodes.
  EXPECT_FALSE(nodes->GetNodeTransform("hidden"));
  EXPECT_FALSE(nodes->GetNodeTransform(""));
  EXPECT_FALSE(nodes->GetNodeTransformContains(""));

  // The loss makes the list invalid, yet the next lookup still succeeds and gives the second hand.
  // The face node went with its parent, so a partial match must not return it either.
  destroy(first_hand);
  step();
  EXPECT_FALSE(nodes->isValidNodeList());
  EXPECT_TRUE(nodes->GetNodeTransform("hand"));
  EXPECT_NE(nodes->GetNodeTransform("hand"), first_hand);
  EXPECT_FALSE(nodes->GetNodeTransformContains("face"));
}

TEST_F(ModelControls, TurnsTheShortWayAndBack) {
  const auto turner =
      make<ModelRotateControl>(R"(<Object component="ModelRotateControl" rotation="0 20 0"/>)");
  // From 20 to 320 the short way is 60 degrees backwards through zero. Half of it ends at -10,
  // read as 350; the long way would be at 170.
  turner->ChangeRotate(fromEuler({0, 320, 0}), 1);
  step(15);
  EXPECT_NEAR(root->eulerAngles().y, 350, 0.1);
  // Front is the rotation the object began with, 20 degrees, not zero.
  turner->ChangeRotateFront(0);
  step(5);
  EXPECT_NEAR(root->eulerAngles().y, 20, 0.1);
}

TEST_F(ModelControls, ATurnHeldByNoneStaysWhereItIsUntilItIsTakenUp) {
  const auto turner =
      make<ModelRotateControl>(R"(<Object component="ModelRotateControl" rotation="0 20 0"/>)");
  turner->ChangeRotate(fromEuler({0, 80, 0}), 1);
  step(15);
  EXPECT_NEAR(root->eulerAngles().y, 50, 0.1);
  // The turn is kept, not dropped: when rotate is set again it goes on from 50, and sixteen steps
  // cover the half second that was left.
  turner->ChangeUpdate(ModelRotateControl::UPDATE_TYPE::none);
  step(30);
  EXPECT_NEAR(root->eulerAngles().y, 50, 0.1);
  turner->ChangeUpdate(ModelRotateControl::UPDATE_TYPE::rotate);
  step(16);
  EXPECT_NEAR(root->eulerAngles().y, 80, 0.1);
}

TEST_F(ModelControls, ABlurChangeThatIsLeftCallsItsCallbackOnce) {
  using enum MotionBlurControl::UPDATE_TYPE;
  const auto blur = make<MotionBlurControl>(
      R"(<Object component="MotionBlur MotionBlurControl" motion_blur="."/>)");
  blur->ChangeAmount(0.6f, 1, count);
  step(15);
  const float held = blur->motion_blur->blurAmount;
  EXPECT_NEAR(held, 0.3f, 1e-3);
  // Leaving a running change calls its callback at once, without waiting for a frame, and the
  // amount stays at the 0.3 it had reached.
  blur->ChangeUpdate(none, count);
  EXPECT_EQ(calls, 1);
  step(15);
  EXPECT_EQ(blur->motion_blur->blurAmount, held);
  blur->ChangeUpdate(none, {});
  // Takes the held change up again from 0.3 towards 0.6. Its callback has already been spent, so
  // reaching the end adds nothing to calls.
  blur->ChangeUpdate(change, {});
  EXPECT_EQ(calls, 1) << "the first stays, and leaving none calls nothing";
  step(16);
  EXPECT_NEAR(blur->motion_blur->blurAmount, 0.6f, 1e-3);
  EXPECT_EQ(calls, 1);

  // A callback may start the next change.
  blur->ChangeAmount(0.2f, 0.1f, [blur, this] { blur->ChangeAmount(0.8f, 0.1f, count); });
  // Each change lasts three steps, so both fit into ten. The first must be finished with its own
  // state before it calls back, or it would clear the change that its callback has just started.
  step(10);
  EXPECT_NEAR(blur->motion_blur->blurAmount, 0.8f, 1e-3);
  EXPECT_EQ(calls, 2);

  blur->SetEnable(true);
  blur->EndBlur(1);
  step();
  // Leaving the end after one step of its second runs its callback early, and that callback is
  // what switches the blur off.
  blur->ChangeUpdate(none, {});
  EXPECT_FALSE(blur->motion_blur->enabled()) << "the end's callback, at once";
}

TEST_F(ModelControls, BlurIsSwitchedOffOnlyByAnEndOfItsOwn) {
  const auto blur = make<MotionBlurControl>(
      R"(<Object component="MotionBlur MotionBlurControl" motion_blur="."/>)");
  blur->StartBlur(0.6f, 1);
  // This end comes while the start is still under way. Fifteen steps outlast its 0.3 seconds, yet
  // the blur stays on; the second call, with the same length, switches it off.
  blur->EndBlur(0.3f);
  step(15);
  EXPECT_TRUE(blur->motion_blur->enabled());
  blur->EndBlur(0.3f);
  step(15);
  EXPECT_FALSE(blur->motion_blur->enabled());
}

TEST_F(ModelControls, TheBackgroundFollowsADragAndGlidesBackForTheMenu) {
  // The input manager has to exist before the first press is fed in.
  InputMgr::Instance();
  const auto part = make<BackGroundMoveControl>(R"(<Object component="BackGroundControlManage">
      <Object component="BackGroundMoveControl" x="7" move_range="10 40"/>
      <Object component="DragMenu"/></Object>)");
  const Ref<DragMenu> menu = root->getComponentInChildren<DragMenu>();
  InputFeed::press(0, {100, 100});
  step(2);
  // The drag goes far enough in x for the whole range of 10, added to the 7 the part starts at. In
  // y, 320 gives half of the range of 40, which is 20.
  InputFeed::move(0, {1100, 420});
  step(2);
  EXPECT_THAT(part->object()->localPosition(), IsAbout(Vec3(17, 20, 0)));
  // The finger is still down, but an open menu wins. After four steps half of the offset is left,
  // and after eight the part is back exactly where it began.
  menu->open = true;
  step(4);
  EXPECT_THAT(part->object()->localPosition(), IsAbout(Vec3(12, 10, 0)));
  step(4);
  EXPECT_EQ(part->object()->localPosition(), Vec3(7, 0, 0));
}

// A root that takes its height from its width has no design height to measure a drag by.
TEST_F(ModelControls, WithoutADesignHeightADragMovesNoBackground) {
  InputMgr::Instance();
  const auto part = make<BackGroundMoveControl>(R"(<Object component="BackGroundControlManage">
      <Object component="BackGroundMoveControl" x="7" move_range="10 40"/>
      <Object component="DragMenu"/></Object>)");
  const Ref<UIRoot> ui_root = SceneObject::findComponent<UIRoot>();
  ASSERT_TRUE(ui_root);
  // Cleared in the scale component too, where there is one, so that neither holds a design height.
  if (const Ref<UIRootScale> scale = ui_root->getComponent<UIRootScale>()) scale->manualHeight = 0;
  ui_root->set_manualHeight(0);
  InputFeed::press(0, {100, 100});
  step(2);
  InputFeed::move(0, {1100, 420});
  step(2);
  EXPECT_EQ(part->object()->localPosition(), Vec3(7, 0, 0));
}

// Nothing of the game writes its ratios: whoever holds it does, and each frame it applies them.
TEST_F(ModelControls, AStandaloneBackgroundMovesAndTurnsItsListsByItsClampedRatios) {
  const Ref<SceneObject> moved = SceneObject::create("Moved");
  moved->set_position({1, 2, 3});
  const Ref<SceneObject> turned = SceneObject::create("Turned");
  const Ref<BackGroundControl> control =
      SceneObject::create("Background")->addComponent<BackGroundControl>();
  control->move_control_list.push_back({.obj_list = {{.obj = moved}}, .move_range = {10, 20}});
  // The empty entry beside the real one has to be passed over.
  control->rotate_control_list.push_back(
      {.obj_list = {{.obj = turned}, {.obj = nullptr}}, .rotate_range = {30, 40}});
  // A ratio written before the first frame does not count: that frame sets the control to rest.
  control->vartical_ratio.ratio = 0.7f;
  step();
  EXPECT_THAT(moved->position(), IsAbout(Vec3(1, 2, 3))) << "the first frame starts at rest";

  // The ratio of 3 is cut to 1. Moving adds 10 * 1 in x and 20 * 0.5 in y to (1, 2, 3). Turning
  // crosses the axes: the vertical ratio turns about x, 30 * 0.5 = 15, and the horizontal one
  // about y, 40 * 1.
  control->vartical_ratio.ratio = 0.5f;
  control->horizonal_ratio.ratio = 3;
  step();
  EXPECT_EQ(control->horizonal_ratio.ratio, 1);
  EXPECT_THAT(moved->position(), IsAbout(Vec3(11, 12, 3)));
  EXPECT_THAT(turned->eulerAngles(), IsAbout(Vec3(15, 40, 0)));
  // The list still refers to the destroyed object; the frames after it must pass over that entry
  // and go on serving the rest.
  destroy(moved);
  step(2);
  EXPECT_THAT(turned->eulerAngles(), IsAbout(Vec3(15, 40, 0)));
}

TEST_F(ModelControls, AnAttachmentShowsInExploreAsInBattleUnlessItSaysOtherwise) {
  // Spaces separate the entries and commas their fields. The first gives a 1 and nothing more, so
  // explore follows it; the second ends in 1,0 and differs in explore; the third is a bare name
  // and is active in neither.
  const auto list = make<ModelAttachData>(
                        R"(<Object component="ModelAttachData" setings_list="a,n,1 b,,n,1,0 c"/>)")
                        ->attach_list;
  EXPECT_TRUE(list.at(0).is_active && list.at(0).explore_active);
  EXPECT_TRUE(list.at(1).is_active && !list.at(1).explore_active);
  EXPECT_FALSE(list.at(2).is_active || list.at(2).explore_active);
}

// A template's table may leave a motion out; beyond the table every motion is missing.
TEST_F(ModelControls, AMotionLeftOutOfTheTableIsMissing) {
  using Type = ModelCmnAnimData::ANIMATION_TYPE;
  // The two tables run side by side in the order of the motion types: stand reads the first item
  // of each, run the second, and win lies past both.
  const auto data =
      make<ModelCmnAnimData>(R"(<Object component="ModelCmnAnimData" damage_anim_num="1">
      <Set field="mot"><Item value="mot_0001_stand"/><Item value=""/></Set>
      <Set field="mot_idx"><Item value="1"/><Item value="-1"/></Set>
    </Object>)");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->damage_anim_num(), 1);
  EXPECT_EQ(data->GetMotionName(Type::stand), "mot_0001_stand");
  EXPECT_EQ(data->GetMotionNum(Type::stand), 1);
  EXPECT_EQ(data->GetMotionName(Type::run), "");
  EXPECT_EQ(data->GetMotionNum(Type::run), -1);
  EXPECT_EQ(data->GetMotionName(Type::win), "");
  EXPECT_EQ(data->GetMotionNum(Type::win), -1);
  // Event motions do not fall back on the common name that stand has.
  EXPECT_EQ(data->GetEventMotionName(Type::stand), "");
}

// The developer aid hangs a copy of each template of its list on the node that the entry names.
TEST_F(ModelControls, TheAttachmentAidHangsACopyOfEachTemplateOnItsNode) {
  // Instantiated without make, because Initialize has to run before the first frame.
  root = Template::parse(R"(
    <Object component="ModelAnimation AttachWeaponTest">
      <Set field="attachList">
        <Item attach_name="grip" attach_object="models/chr_shadow" is_active="false"/>
      </Set>
      <Object name="body"><Object name="grip"/></Object>
    </Object>)")
             ->instantiate();
  ASSERT_TRUE(root->getComponent<ModelAnimation>()->Initialize("body"));
  step();
  // The template does not list this component; it is there once the aid has run. The first entry
  // of the list lands in the weapon00 slot.
  const Ref<AttachControl> attachments = root->getComponent<AttachControl>();
  ASSERT_TRUE(attachments);
  const Ref<SceneObject> copy = attachments->GetAttach(AttachControl::ATTACH_TYPE::weapon00);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->parent()->name(), "grip");
  EXPECT_FALSE(copy->activeSelf());
}

TEST(AnimationEventNames, OnlyABlowFillsInItsAttribute) {
  using animation_event::AnimationEventDefs;
  using battle::ResultCmd;
  namespace cmd = battle::cmd;
  // The attribute goes in as two digits, so WIND becomes 03. A heal carries none, and its
  // placeholder is left standing.
  EXPECT_EQ(AnimationEventDefs::cnvFileNameForResCmd("hit_%ATTR%",
                                                     ResultCmd::of(cmd::DMG{.attr = ATTR::WIND})),
            "hit_03");
  EXPECT_EQ(AnimationEventDefs::cnvFileNameForResCmd("hit_%ATTR%", ResultCmd::of(cmd::HEAL{})),
            "hit_%ATTR%");
  // Every placeholder in the name is replaced, not just the first.
  EXPECT_EQ(AnimationEventDefs::cnvFileName("hit_%ATTR%_%ATTR%", 12), "hit_12_12");
}

}  // namespace
