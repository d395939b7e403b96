/*
 * Checks the numeric base of effects and then the two objects built on it, emitters and trails.
 * Maths and key animation are tested directly, with a second random generator of the same seed
 * foretelling the draws. Emitters and trails are built from bytes, stepped by whole frames and
 * judged by the quads in their mesh, so a result depends on the exact number of frames played.
 * Times and ages count in those frames.
 */
#include "fx/effect_test.h"
#include "fx/runtime/objects/particle_emitter.h"

namespace {

using namespace effect_bytes;
using namespace zorbe;

constexpr uint16_t kEmitter = 12200;
constexpr uint16_t kTrail = 12300;

TEST(EffectMaths, GivesTheSameNumbersEverywhere) {
  zobXorShift rand;
  EXPECT_EQ(rand.GetUIntMax(), 0xEB1A24CDu);
  // A seed of 0 is accepted and starts a sequence of its own, different from the default one.
  rand.SetSeed(0);
  EXPECT_EQ(rand.GetUIntMax(), 0x4807714Du);

  EXPECT_EQ(zobUtil::FastSqrt(4), 2);
  // The root is only approximate: 2 gives 1.5 rather than 1.414, so a more exact version would
  // change results.
  EXPECT_EQ(zobUtil::FastSqrt(2), 1.5f);
  EXPECT_EQ(zobUtil::GetLCG(1), 0x7EA641C6u);
  // The result is the control point with which a quadratic curve from the first point to the third
  // passes the second halfway: in y, (0 + 2 * 2 + 0) / 4 = 1.
  EXPECT_EQ(zobUtil::CalcWayOfSpline({0, 0, 0}, {1, 1, 0}, {2, 0, 0}), Vec3(1, 2, 0));
  // Angles far beyond one turn, in both directions, have to be brought back into range without
  // losing the tolerance.
  for (const float angle : {0.0f, 1.5707964f, -1.5707964f, 4.0f, -100.0f, 1000.0f}) {
    EXPECT_NEAR(zobSinCos::Get(angle).sin, std::sin(angle), 0.001) << angle;
    EXPECT_NEAR(zobSinCos::Get(angle).cos, std::cos(angle), 0.001) << angle;
  }
}

TEST(EffectMaths, RotationsTurnAboutZThenXThenY) {
  const Vec3 point(1, 2, 3);
  for (const Vec3& angles : {Vec3(0.3f, 0.5f, 0.7f), Vec3(3, 0, 0), Vec3(0, 3, 0), Vec3(0, 0, 3)}) {
    const Vec3 expected = fromEuler(glm::degrees(angles)) * point;
    EXPECT_THAT(zobUtil::QuaternionZXY(angles) * point, IsAbout(expected));
    // The matrix takes its angles in the order z, x, y, while the quaternion takes one vector of
    // x, y, z.
    EXPECT_THAT(zobMatrix3x3::FromZXY(angles.z, angles.x, angles.y).GetRotate(point),
                IsAbout(expected));
  }
}

TEST(EffectMaths, AnAxisThatATinyTurnLeavesAtOneKeepsItsComponentExactly) {
  const Vec3 point(1, 2, 3);
  // About x by less than a float's cosine can show: x and y stay, so the point does not move.
  EXPECT_EQ(zobMatrix3x3::FromZXY(0, 1e-5f, 0).GetRotate(point), point);
  // About z with a tiny tilt about x: z alone stays, and x and y turn about z only.
  const Vec3 turned = zobMatrix3x3::FromZXY(0.3f, 1e-5f, 0).GetRotate(point);
  EXPECT_EQ(turned.z, point.z);
  const Vec3 about_z = zobMatrix3x3::FromZ(0.3f).GetRotate(point);
  EXPECT_FLOAT_EQ(turned.x, about_z.x);
  EXPECT_FLOAT_EQ(turned.y, about_z.y);
}

// Writes the value out as bytes and parses it back, so the tests cover the reading as well as the
// evaluation.
zobFX4KeyAnimValue read(const Value& value) {
  const Bytes bytes = value;
  zobMemReader reader(bytes);
  return zobFX4KeyAnimValue(reader);
}

TEST(KeyAnimValue, EasesBetweenItsKeysAndRepeats) {
  struct Case {
    uint8_t easing;
    uint32_t loop;
    zobFX4KeyAnimValue::Time time;
    float expected;
  };
  // The keys 0, 10, 10, 0 lie at 0, 0.25, 0.75 and 1, so 0.125 is halfway up the first stretch:
  // linear gives 5, easing 1 holds the first key, 2 gives 10 * 0.25 and 3 gives 10 * 0.75. Times
  // before 0 carry the line on, so -0.25 gives -10. With a loop, the second number counts instead
  // of the first: 68 in a loop of 32 leaves 4, and 4 / 32 is 0.125 again.
  const Case cases[] = {{0, 0, {0.125f}, 5},    {0, 0, {0.5f}, 10},    {0, 0, {0.875f}, 5},
                        {0, 0, {1}, 0},         {1, 0, {0.2f}, 0},     {2, 0, {0.125f}, 2.5f},
                        {3, 0, {0.125f}, 7.5f}, {0, 0, {-0.25f}, -10}, {0, 30, {0, 45}, 10},
                        {0, 32, {0.5f, 68}, 5}};
  zobXorShift rand;
  for (const Case& c : cases) {
    const auto value =
        read({{0, 10, 10, 0}, 1, 4, {0.25f, 0.75f}, {c.easing, 0, 0}, {0, 0, 0}, c.loop});
    EXPECT_EQ(value.GetValue(c.time, rand), c.expected);
    // Nothing here is random, so the form that reads drawn values must agree even with an empty
    // span.
    EXPECT_EQ(value.GetValue(c.time, std::span<const float>()), c.expected);
  }
}

TEST(KeyAnimValue, DrawsOnceWhenSharedAndElseForEachComponent) {
  zobXorShift rand;
  // Both generators start from the same default seed, so twin gives the draws that rand will make,
  // as long as the order matches.
  zobXorShift twin;
  const auto shared = read({.datas = {1, 2, 3, 0.5f}, .components = 3, .random = {1, 1, 1}});
  // One draw scales all three components alike; the fourth number, 0.5, is its range.
  EXPECT_EQ(shared.GetValue<Vec3>({}, rand), Vec3(1, 2, 3) * (1 - twin.GetFloat(0.5f)));

  // The data goes component by component: keys 1 and 2 with ranges 3 and 4, then keys 5 and 6 with
  // ranges 7 and 8.
  const auto apart =
      read({.datas = {1, 2, 3, 4, 5, 6, 7, 8}, .components = 2, .keys = 2, .random = {1, 0, 0}});
  std::array<float, 4> works{};
  apart.InitWork(works, rand);
  // Braces evaluate from left to right, which fixes the order of twin's draws.
  EXPECT_EQ(works, (std::array{1 + twin.GetFloatSymmetry(3), 2 + twin.GetFloatSymmetry(4),
                               5 + twin.GetFloatSymmetry(7), 6 + twin.GetFloatSymmetry(8)}));
  // At time 1 the last key of each component counts, and these are the second and fourth values
  // drawn.
  EXPECT_EQ(apart.GetValue<Vec2>({1}, works), Vec2(works[1], works[3]));
}

using Emitters = EffectTest;

TEST_F(Emitters, EmissionFollowsSpanCountAndRoom) {
  // An emit_count of 0 means no limit: with a span of 10, births at 0, 10, 20, 30, 40 and 50 make
  // 6 within 55 frames. A max_particles of 1 still leaves room for 16. A span of 0 acts as one
  // birth a frame, so a life of 4 keeps 4 alive. The last case must stop at its room instead of
  // looping over billions of births.
  const std::pair<Emitter, size_t> cases[] = {
      {{.emit_count = 3, .emit_span = constant({10})}, 3},
      {{.emit_count = 0, .emit_span = constant({10})}, 6},
      {{.emit_count = 0, .emit_num = constant({5}), .max_particles = 1}, 16},
      {{.emit_count = 0, .emit_span = constant({0}), .life = constant({4})}, 4},
      {{.emit_count = 0, .life = constant({0})}, 0},
      {{.emit_count = 0, .emit_num = constant({2e9f}), .emit_span = constant({1e-30f})}, 16},
  };
  for (const auto& [emitter, expected] : cases) {
    const Ref<zobFX> fx = makeObject(kEmitter, emitter);
    play(fx, 55);
    EXPECT_EQ(quadCount(fx), expected);
  }
}

TEST_F(Emitters, OneBornLateInAStepHasMovedOnlyThatLong) {
  const Ref<zobFX> fx = makeObject(
      kEmitter, Emitter{.emit_count = 2, .emit_span = constant({1.6f}), .speed = constant({1})});
  // The second particle is born at 1.6, inside the second step, and has moved only the remaining
  // 0.4.
  play(fx, 2);
  EXPECT_THAT(quadCenter(fx, 0), IsAbout(Vec3(0, 2, 0)));
  EXPECT_THAT(quadCenter(fx, 1), IsAbout(Vec3(0, 0.4f, 0)));
}

TEST_F(Emitters, AHeadStartIsCaughtUpOverItsFrames) {
  const Ref<zobFX> fx = makeObject(
      kEmitter, Emitter{.skip_frame = 60, .skip_calc_frame = 10, .speed = constant({1})});
  // The 60 frames are spread over 10 steps of 6, so five steps reach 30. Twelve steps reach 60
  // after ten and add 2 at the normal pace.
  play(fx, 5);
  EXPECT_THAT(quadCenter(fx), IsAbout(Vec3(0, 30, 0)));
  play(fx, 7);
  EXPECT_THAT(quadCenter(fx), IsAbout(Vec3(0, 62, 0)));
}

TEST_F(Emitters, TheyStartOnOrWithinTheirShape) {
  // How far out a point is, as a share of the shape's size.
  using Reach = float (*)(Vec3);
  // Each reach is 1 on the surface: the largest axis for a box, the distance for a ball, and the
  // larger of radius and height for a tube.
  const Reach box = [](Vec3 p) { return std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}); };
  const Reach ball = [](Vec3 p) { return glm::length(p); };
  const Reach tube = [](Vec3 p) { return std::max(glm::length(Vec2(p)), std::abs(p.z)); };
  const std::pair<uint8_t, Reach> shapes[] = {{1, box}, {2, ball}, {3, ball}, {4, box}, {5, tube}};
  const Vec3 size(2, 3, 4);

  for (const auto& [shape, reach] : shapes) {
    for (const uint32_t flags : {0, 16}) {
      const Ref<zobFX> fx = makeObject(kEmitter, Emitter{.flags = flags,
                                                         .area_type = shape,
                                                         .area = constant({2, 3, 4, 0, 6.28f}),
                                                         .emit_num = constant({64}),
                                                         .max_particles = 64});
      play(fx);
      std::vector<float> reaches;
      for (size_t i = 0; i < 64; ++i) reaches.push_back(reach(quadCenter(fx, i) / size));
      EXPECT_LT(std::ranges::max(reaches), 1.1f) << int(shape);
      // With flag 16 even the innermost of the 64 lies on the surface; without it at least one
      // must lie inside.
      EXPECT_EQ(std::ranges::min(reaches) > 0.99f, flags == 16) << int(shape);
    }
  }
}

TEST_F(Emitters, ForcesDisplaceThemByTheirAge) {
  struct Case {
    Bytes force;
    int age;
    std::optional<Vec3> offset;
  };
  // The second and third numbers are the ages between which a force works, where an end of 0 means
  // no end: from 10 to 20 at speed 1 gives 10, even at age 30. A 0 in fourth place or an unknown
  // kind does nothing. Kind 1 adds up its speed, 1 + 2 + 3 = 6 by age 3; kind 2 swings, here to
  // its peak of 2 after a quarter wave; kind 4 travels to a point and removes the particle once
  // past its arrival.
  const Case cases[] = {
      {force(0, 10, 0, 1, {1, 0, 0}), 5, Vec3(0)},
      {force(0, 10, 0, 1, {1, 0, 0}), 15, Vec3(5, 0, 0)},
      {force(0, 10, 20, 1, {1, 0, 0}), 30, Vec3(10, 0, 0)},
      {force(0, 0, 0, 0, {1, 0, 0}), 5, Vec3(0)},
      {force(9, 0, 0, 1, {1, 0, 0}), 5, Vec3(0)},
      {force(1, 0, 0, 1, {0, -1, 0}), 3, Vec3(0, -6, 0)},
      {force(2, 0, 0, 1, {0, 2, 0, 0.15707964f}), 10, Vec3(0, 2, 0)},
      {force(4, 0, 0, 1, {10, 0, 0, 1, 0}), 10, Vec3(10, 0, 0)},
      {force(4, 0, 0, 1, {10, 0, 0, 1, 0}), 11, std::nullopt},
  };
  for (const Case& c : cases) {
    const Ref<zobFX> fx = makeObject(kEmitter, Emitter{.forces = {c.force}});
    play(fx, c.age);
    ASSERT_EQ(quadCount(fx), c.offset ? 1u : 0u);
    EXPECT_THAT(c.offset ? quadCenter(fx) : Vec3(), IsAbout(c.offset.value_or(Vec3())));
  }

  const Ref<zobFX> screwed = makeObject(
      kEmitter,
      Emitter{.speed = constant({0.1f}), .forces = {force(3, 0, 0, 1, {0, 0, 0, 0.15707964f, 0})}});
  // Ten frames carry it 1 unit up y and turn that by a quarter about z, which ends at -1 on x.
  play(screwed, 10);
  EXPECT_THAT(quadCenter(screwed), IsAbout(Vec3(-1, 0, 0)));
}

TEST_F(Emitters, TheyShowTheCellOfTheirAge) {
  // In the second case age 12 in a loop of 10 leaves 2, a fifth of the way, so the second of five
  // cells shows. In the last one whole units are dropped from the move: 1.25 counts as 0.25 and
  // -0.5 as 0.5.
  const std::pair<Emitter, Vec2> cases[] = {
      {{.animation = {4, 1, 4, 2, 2}, .life = constant({12})}, {0.25f, 0.5f}},
      {{.animation = {5, 1, 5, 1, 0}, .animation_loop = 10}, {0.2f, 1}},
      {{.animation = {0, 1, 16, 16, 0}}, {0.875f, 0.9375f}},
      {{.uv_move = constant({1.25f, -0.5f})}, {0.25f, 1.5f}},
  };
  for (const auto& [emitter, top_left] : cases) {
    const Ref<zobFX> fx = makeObject(kEmitter, emitter);
    play(fx, 12);
    EXPECT_THAT(meshOf(fx).uvs[2], IsAbout(top_left));
  }
}

TEST_F(Emitters, TheyTurnAsTheirDrawModeSays) {
  const Ref<zobFX> spun = makeObject(
      kEmitter,
      Emitter{.flags = 8, .emit_num = constant({2}), .rot = constant({0, 0, 1.5707964f})});
  const Ref<zobFX> moving =
      makeObject(kEmitter, Emitter{.draw_mode = 2, .forces = {force(0, 0, 0, 1, {0.01f, 0, 0})}});
  play(spun);
  EXPECT_THAT(meshOf(spun).vertices[3], IsAbout(Vec3(-1, 1, 0)));
  // With flag 8 every other particle turns the opposite way, so the same corner of the second quad
  // ends up across from that of the first.
  EXPECT_THAT(meshOf(spun).vertices[7], IsAbout(Vec3(1, -1, 0)));

  play(moving);
  // Draw mode 2 aligns a quad with its motion, and after one step there is no direction yet, so
  // nothing is drawn.
  EXPECT_EQ(quadCount(moving), 0u);
  play(moving);
  EXPECT_THAT(meshOf(moving).vertices[2] - meshOf(moving).vertices[0], IsAbout(Vec3(2, 0, 0)));

  camera->object()->set_eulerAngles({0, 90, 0});
  const Ref<zobFX> facing = makeObject(kEmitter, Emitter{.draw_mode = 1});
  play(facing);
  EXPECT_THAT(meshOf(facing).vertices[3], IsAbout(Vec3(0, 1, -1)));
}

TEST_F(Emitters, ChildrenOutliveTheirParticleUnlessToldOtherwise) {
  const Emitter spark{.emit_count = 0, .life = constant({10})};
  for (const uint32_t flags : {2, 2 + 16}) {
    const Ref<zobFX> fx =
        makeObject(kEmitter, Emitter{.life = constant({5}),
                                     .alpha = constant({0.5f}),
                                     .children = {child(flags, 0, kEmitter, spark)}});
    play(fx, 4);
    const zobFXQuads& quads =
        dynamic_cast<const zobFXParticle2&>(objectOf(fx)).samples()[0].sample->quads();
    // Sparks are born at 0, 1, 2, 3 and 4, and take the alpha of the particle that carries them.
    EXPECT_EQ(quads.size(), 5u);
    EXPECT_EQ(quads.mesh()->data().colors[0].a, 0.5f);

    play(fx, 4);
    // After 8 frames the particle with its life of 5 is gone. Its sparks play on with flag 2 alone
    // and vanish with it when 16 is added.
    EXPECT_EQ(fx->IsActive(), flags == 2);
    play(fx, 10);
    EXPECT_FALSE(fx->IsActive());
  }
}

TEST_F(Emitters, NestedEmittersCannotMultiplyWithoutBound) {
  Emitter swarm{.emit_count = 0, .emit_num = constant({1000}), .max_particles = 16000};
  // Each pass wraps a copy of the swarm so far, which nests emitters five deep below the
  // outermost.
  for (int level = 0; level < 5; ++level) swarm.children = {child(0, 0, kEmitter, Emitter(swarm))};
  const Ref<zobFX> fx = makeObject(kEmitter, swarm);
  play(fx, 3);
  // Three rounds of 1000 would already fill the outermost emitter with 3000, so staying below that
  // shows that a limit holds it back too.
  EXPECT_LT(quadCount(fx), 3000u);
}

using Trails = EffectTest;

TEST_F(Trails, AStripFollowsItsPlugAndRunsOut) {
  const Ref<zobFX> fx = makeObject(kTrail, Trail{.flags = 1, .life = 5});
  for (int frame = 1; frame <= 3; ++frame) {
    fx->object()->setLocalX(frame);
    play(fx);
  }
  ASSERT_EQ(quadCount(fx), 2u);
  // Vertices are relative to where the effect stands now, at x = 3, so the point left at x = 1
  // appears at -2.
  EXPECT_THAT(meshOf(fx).vertices[1], IsAbout(Vec3(-2, 1, 0)));
  EXPECT_THAT(meshOf(fx).vertices[6], IsAbout(Vec3(0, -1, 0)));
  EXPECT_THAT(meshOf(fx).colors[0], IsAbout(Color(0.5f, 0.5f, 0.5f, 1)));
  EXPECT_THAT(meshOf(fx).uvs[0], IsAbout(Vec2(0.5f, 1)));

  // Standing still adds no quad to the strip.
  play(fx);
  EXPECT_EQ(quadCount(fx), 2u);
  fx->UpdateFx(100);
  EXPECT_EQ(quadCount(fx), 0u);
  EXPECT_FALSE(fx->IsActive());
}

TEST_F(Trails, PointsAreInsertedAlongTheCurve) {
  // Three points make two stretches. Mode 2 inserts a fixed number of points, so 3 gives 2 * 4
  // quads. Mode 1 inserts by distance: a stretch of 3 at 0.5 gets 6 points and so 7 quads, while
  // one of 30 stops at 20 points and 21 quads. A cycle of 0 leaves nothing to draw.
  const std::tuple<Trail, float, size_t> cases[] = {
      {{.complement = 2, .complement_param = 3}, 1, 8},
      {{.complement = 2, .complement_param = 150}, 1, 302},
      // Filled up to the most that a mesh holds, and no further.
      {{.complement = 2, .complement_param = 1e9f}, 1, 16000},
      {{.complement = 1, .complement_param = 0.5f}, 3, 14},
      {{.complement = 1, .complement_param = 0.5f}, 30, 42},
      {{.complement = 2, .complement_param = 0}, 1, 2},
      {{.cycle = 0}, 1, 0},
  };
  for (const auto& [trail, stride, expected] : cases) {
    const Ref<zobFX> fx = makeObject(kTrail, trail);
    for (int frame = 0; frame < 3; ++frame) {
      fx->object()->setLocalX(frame * stride);
      play(fx);
    }
    EXPECT_EQ(quadCount(fx), expected);
  }
}

}  // namespace
