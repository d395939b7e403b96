/*
 * Shows still moments of many effects side by side, as flat sheets or in the 3D world. Effects
 * peak at different frames, so each is delayed until its chosen frame falls together with the
 * others'; the stage then waits exactly that long. A sheet works out a grid cell for each effect
 * and labels it, while the world exhibit sets its effects in a row before the camera. Both hand
 * the timing function a callback that creates the effect of a given index.
 */
#include "engine/render/camera.h"
#include "fx/game/effect_mgr.h"
#include "fx/runtime/file_format.h"
#include "fx/runtime/zob_fx.h"
#include "gallery/gallery.h"

namespace gallery {
namespace {

// An effect, and the frame of it that is shown.
struct Moment {
  std::string_view name;
  // Counted from the effect's start, at the effect runtime's frame rate.
  float frame;
  float scale = 1;
};

// Starts each so late that they all reach their moments together.
void playTogether(std::span<const Moment> moments,
                  const std::function<Ref<SceneObject>(size_t)>& create) {
  EffectMgr::Instance()->initialize();
  // The list must not be empty, since the maximum of an empty range is undefined.
  const float last = std::ranges::max(moments, {}, &Moment::frame).frame;
  for (size_t i = 0; i < moments.size(); ++i) {
    const Ref<SceneObject> effect = create(i);
    effect->set_localScale(Vec3(moments[i].scale));
    // The wait is in seconds. If the latest moment is frame 30, an effect wanted at frame 12
    // starts 18 frames late and reaches its frame 12 just as the other reaches 30.
    effect->getComponent<zorbe::zobFX>()->Wait =
        (last - moments[i].frame) / zorbe::kFramesPerSecond;
  }
  // Ends when the latest moment is reached, which is then the moment of all of them.
  Stage::wait(last / zorbe::kFramesPerSecond);
}

SetUp sheet(size_t columns, std::vector<Moment> moments) {
  // Captures by copy because the function runs long after this call has returned; the span used
  // below looks into that copy.
  return [=](Stage& stage) {
    // The row count is rounded up: 8 effects in 4 columns need (8 + 3) / 4 = 2 rows, which makes
    // cells of 284 by 320.
    const Vec2 cell = Vec2(1136, 640) / Vec2(columns, (moments.size() + columns - 1) / columns);
    stage.showXml("<TextureWidget color='#0b1024e0' size='1136 640' z='200'/>");
    playTogether(moments, [&](size_t i) {
      // The centre of the cell, with the origin in the middle of the stage and y pointing up. In
      // that 4-column sheet, effect 0 lands at (-426, 160) and effect 5, second in the second row,
      // at (-142, -160).
      const Vec2 place =
          (Vec2(i % columns, i / columns) + 0.5f) * cell * Vec2(1, -1) + Vec2(-568, 320);
      // The name sits 14 units above the lower edge of its cell.
      stage.showXml(fmt::format("<Label text='{}' fontSize='13' pos='{} {} -50'/>", moments[i].name,
                                place.x, place.y - cell.y / 2 + 14));
      return EffectMgr::Instance()->create2D(moments[i].name, Vec3(place, 0), Quat(), stage.center);
    });
  };
}

const Exhibit kSkills("effects/skills", sheet(4, {{"ef_Btl_2D_PhysicalDamage00", 12, 0.8f},
                                                  {"ef_Btl_2D_Damage01", 26, 0.7f},
                                                  {"ef_Btl_2D_SkillStart02", 28, 0.8f},
                                                  {"ef_Btl_2D_DamageCut", 14, 0.8f},
                                                  {"ef_Btl_2D_SkillHeal00_00", 30},
                                                  {"ef_Btl_2D_SkillBuff00_00", 28},
                                                  {"ef_Btl_2D_SkillDebuff00_00", 28},
                                                  {"ef_Btl_2D_EnemyDead", 16, 0.6f}}));

const Exhibit kMarks("effects/marks", sheet(6, {{"ef_Cmn_Tap", 10},
                                                {"ef_Cmn_TutorialTap00", 30},
                                                {"ef_Cmn_TutorialTap01", 46},
                                                {"ef_Cmn_AddStar00", 10},
                                                {"ef_Cmn_EvolutionMark00", 44},
                                                {"ef_Cmn_TowerCross00", 18},
                                                {"ef_Btl_Target_00", 80},
                                                {"ef_Btl_TargetBan_01", 30},
                                                {"ef_Btl_TargetPhysical00", 30},
                                                {"ef_Btl_TargetMagic00", 30},
                                                {"ef_Btl_CardNumber01", 30},
                                                {"ef_Btl_2D_SealCard00", 30},
                                                {"ef_Btl_2D_CardChoice_01", 90},
                                                {"ef_Btl_2D_DarknessHand00", 90},
                                                {"ef_Btl_EnemySkillCharge_02", 90},
                                                {"ef_Btl_2D_BarrierWait00", 30},
                                                {"ef_Btl_2D_OverHeat01", 90, 0.8f},
                                                {"ef_Btl_TranceDravelMark03", 90}}));

const Exhibit kFanfares("effects/fanfares", sheet(3, {{"ef_Cmn_Complete00", 20, 0.7f},
                                                      {"ef_Exp_CardGet06_01", 28, 0.55f},
                                                      {"ef_Cmn_Gacha2D08", 50, 0.5f},
                                                      {"ef_Cmn_CompositeCard01", 36, 0.5f},
                                                      {"ef_Btl_BurstCutin_00", 12, 0.35f},
                                                      {"ef_Exp_DashLine", 40, 0.25f}}));

const Exhibit kWorld("effects/world", [](Stage& stage) {
  // Static, so that the lambda below can index it without a capture.
  static constexpr Moment kMoments[] = {{"ef_Btl_3D_MatchingIn", 30},
                                        {"ef_Exp_EventSymbolCard01", 80},
                                        {"ef_Btl_3D_Damage05", 26},
                                        {"ef_Cmn_CompositeBaseCard01", 80}};
  stage.lookAt({0, 1, 0}, {1, 2.5f, -6});
  playTogether(kMoments, [](size_t i) {
    // Spaced 2.8 apart and centred on the origin: -4.2, -1.4, 1.4 and 4.2. A changed number of
    // effects needs a new offset to stay centred.
    const Vec3 place(2.8f * static_cast<float>(i) - 4.2f, 0, 0);
    return EffectMgr::Instance()->create3D(kMoments[i].name, place, Quat(), nullptr);
  });
});

}  // namespace
}  // namespace gallery
