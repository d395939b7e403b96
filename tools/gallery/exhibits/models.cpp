/*
 * Loads character models and poses them for still pictures. Parade sets the camera for a given
 * number of figures, then gives each added figure the next place in the line, so the count passed
 * to it should match the figures added. Models arrive through callbacks, which the code turns into
 * a plain wait with a limit. The exhibits add figures and may turn them or freeze them within a
 * motion. The family at the end works apart from Parade and loads a single body whose number it
 * reads from the asset's name.
 */
#include "engine/render/camera.h"
#include "fx/game/effect_mgr.h"
#include "gallery/gallery.h"
#include "models/body/body_loaders.h"
#include "models/chr_loader.h"
#include "models/motion/model_control_base.h"
#include "shared/masterdata/avatar_tables.h"
#include "shared/masterdata/costume_table.h"

namespace gallery {
namespace {

using Model = Ptr<battle::CharaModel>;
using enum DRAVEL_TYPE;

// Figures side by side, seen a little from their right.
class Parade {
 public:
  // The line is centred on x = 0 and filled from the positive side. Five figures at 1.25 apart
  // start at 1.25 * 4 / 2 = 2.5 and end at -2.5.
  Parade(Stage& stage, int32_t count, float spacing = 1.25f, float height = 0.85f)
      : m_spacing(spacing), m_next(spacing * (count - 1) / 2) {
    CostumeContainer::Instance()->initialize();
    AvatarPartsContainer::Instance()->initialize();
    EffectMgr::Instance()->initialize();
    // The distance grows with the width of the line, so that it stays in view: five figures at
    // 1.25 give 5 * 1.25 * 1.85, about 11.6.
    stage.lookAt({0, height, 0}, {0, height + 1.6f, count * spacing * 1.85f})->fieldOfView = 18;
    stage.wait(kLoadSeconds);
  }

  Ref<ModelControlBase> add(DRAVEL_TYPE type, int32_t costume = 0,
                            std::vector<int32_t> parts = {}) {
    return place([&](auto done) {
      chr::ChrLoader::Instance()->LoadPlayerModelAsync(type, costume, parts, true, done);
    });
  }
  Ref<ModelControlBase> addEnemy(const std::string& id) {
    return place([&](auto done) { chr::ChrLoader::Instance()->LoadChrModelAsync(id, done); });
  }

  // Stops the figure at that moment of a motion.
  static void freeze(Ref<ModelControlBase> figure, const std::string& motion, float seconds) {
    // The motion is requested twice with a load wait between, so that the time given by the caller
    // is counted from the second request.
    figure->playAnimation(motion);
    Stage::wait(kLoadSeconds);
    figure->playAnimation(motion);
    Stage::wait(seconds);
    // Zero speed holds the pose while later figures are still being loaded and posed.
    figure->modelAnimation()->now_state()->speed = 0;
  }

 private:
  static constexpr double kLoadSeconds = 0.3;

  template <class Load>
  Ref<ModelControlBase> place(Load load) {
    // The callback shares ownership of this holder, so an answer that comes after the wait has
    // ended still has somewhere to be written.
    const auto arrived = makePtr<std::optional<Model>>();
    load([arrived](Model model) { *arrived = model; });
    // Gives up after 20 waits of 0.3 seconds, 6 seconds in all.
    for (int tries = 0; tries < 20 && !*arrived; ++tries) Stage::wait(kLoadSeconds);
    // Throws if no answer came in time, which ends the exhibit here.
    const Model model = arrived->value();
    // Takes the current place and moves the next one along by one spacing. This happens after
    // loading, so a failed load uses up no place.
    model->model()->set_position({std::exchange(m_next, m_next - m_spacing), 0, 0});
    model->model()->set_eulerAngles({0, -18, 0});
    model->control()->playWaitAnimation();
    return model->control();
  }

  float m_spacing;
  float m_next;
};

const Exhibit kCommanders("models/commanders", [](Stage& stage) {
  Parade parade(stage, 5);
  for (const DRAVEL_TYPE type : {MERCENARY, GOLDWARDEN, THIEF, SINGER, ALCHEMIST}) parade.add(type);
});

const Exhibit kCostumes("models/costumes", [](Stage& stage) {
  Parade parade(stage, 5);
  // The number of the type also serves as the costume id here.
  for (const DRAVEL_TYPE type : {MERCENARY, GOLDWARDEN, THIEF, SINGER})
    parade.add(type, toInt(type));
  parade.add(NULL_, chr::ChrLoader::SUMMON_KNIGHT_COSTUME_ID);
});

const Exhibit kWardrobe("models/wardrobe", [](Stage& stage) {
  Parade parade(stage, 4, 1.5f);
  parade.add(SINGER, 0, {101, 102, 103, 104, 105});
  parade.add(MERCENARY, 0, {111, 112, 113, 114, 115, 116});
  parade.add(THIEF, 0, {121, 122, 123, 124});
  // This turn replaces the -18 degrees set on placing, so the last figure is seen from behind.
  parade.add(GOLDWARDEN, 0, {121, 122, 123})->object()->set_eulerAngles({0, 150, 0});
});

const Exhibit kBattleMotions("models/motions_battle", [](Stage& stage) {
  Parade parade(stage, 5, 1.6f);
  Parade::freeze(parade.add(GOLDWARDEN), "mot_0200_damage1", 0.1f);
  Parade::freeze(parade.add(THIEF), "mot_0211_down_loop", 0.1f);
  Parade::freeze(parade.add(SINGER), "mot_0301_win_loop", 0.1f);
  Parade::freeze(parade.add(MERCENARY), "mot_1000_pvp_Attack00", 0.5f);
  Parade::freeze(parade.add(ALCHEMIST), "mot_1000_pvp_buff00", 0.7f);
});

const Exhibit kOtherMotions("models/motions_other", [](Stage& stage) {
  Parade parade(stage, 4, 1.9f);
  for (const auto& [type, motion] : {std::pair(THIEF, "mot_0010_run"),
                                     {GOLDWARDEN, "mot_0020_dash"},
                                     {MERCENARY, "mot_0221_death_loop"}}) {
    const Ref<ModelControlBase> figure = parade.add(type);
    // Turned further than the usual -18 degrees, so that the stride is seen more from the side.
    // The turn comes before the freeze, which leaves it alone.
    figure->object()->set_eulerAngles({0, -70, 0});
    Parade::freeze(figure, motion, 0.3f);
  }
  Parade::freeze(parade.add(MERCENARY), "mot_0301_win_loop", 0.1f);
});

const Exhibit kEnemy("models/enemy", [](Stage& stage) {
  // Wider spacing and a higher view than for the commanders. The first enemy is not frozen and
  // keeps its waiting motion.
  Parade parade(stage, 3, 3.4f, 1.3f);
  parade.addEnemy("e000101");
  Parade::freeze(parade.addEnemy("e000101"), "mot_0221_death_loop", 0.1f);
  Parade::freeze(parade.addEnemy("e000101"), "mot_0400_charge", 0.8f);
});

// A commander's body as its template names it, with the base parts that its description lists.
const ExhibitFamily kBodies(
    [](std::string_view name) {
      return name.starts_with("01_Character_Assets/player/") && name.ends_with("_000P");
    },
    [](Stage& stage, std::string_view name) {
      // ".../Model/mdl_001_02_000P" is variant 2 of avatar 1.
      const std::string_view body = name.substr(name.rfind("mdl_") + 4, 6);
      // Characters 0 to 2 hold the avatar and 4 to 5 the variant, with the underscore skipped.
      // "001_02" gives 1 * 100 + 2 = 102.
      const int32_t number =
          Global::parseInt(body.substr(0, 3)) * 100 + Global::parseInt(body.substr(4, 2));
      const auto arrived = makePtr<std::optional<Ref<SceneObject>>>();
      chr::ChrModelLoader::LoadAsync(nullptr, number,
                                     [arrived](Ref<SceneObject> model) { *arrived = model; });
      for (int tries = 0; tries < 40 && !*arrived; ++tries) Stage::wait(0.1);
      // No answer within 4 seconds and an answer of null both end up as null, so one test covers
      // both.
      const Ref<SceneObject> model = arrived->value_or(nullptr);
      if (!model) fail("The body {} did not load", name);
      model->set_eulerAngles({0, -18, 0});
      // A body without animation clips is accepted and shown as it stands.
      if (const auto clips = model->getComponentInChildren<Animation>()) clips->play();
      stage.frame(model);
    });

}  // namespace
}  // namespace gallery
