#pragma once

#include "engine/anim/animation.h"
#include "engine/core/awaitables.h"
#include "engine/render/material.h"
#include "shared/global/global.h"

// The summon machine: a unit on its pedestal before a background, seen through a camera rig of its
// own, behind the screen's widgets. The summon result and the fusion results play their moments on
// it. Every unit and the rig carry the clips of `CLIP`, and a unit's clips are alike in each unit,
// so a unit can take another's place in mid-clip.
//
//   <SummonMachine id="m_machine"/>                          in the screen's template
//   co_await m_machine->load({"GachaUnit01_13"});            units, backgrounds, rig, materials
//   m_machine->show(SummonMachine::UNIT::Standard, SummonMachine::BG::Standard, "GachaUnit01_13");
//   m_machine->play(SummonMachine::CLIP::Charge);
//   co_await m_machine->ended();
//   m_machine->skip();                                      clips at their last pose
//   m_machine->free();                                      what it loaded is destroyed
//
// What it loads is made under no parent, with the machine as owner, and is destroyed by `free` and
// with the machine. A unit that has not arrived yet, or a clip that a unit lacks, is skipped.
class SummonMachine : public Component {
 public:
  // The units, in the order of `GACHA_UNIT_TEMPLATE_NAMES`: the one of friend points and gold, the
  // one of crystals and tickets, and the legend's.
  NAMED_ENUM(UNIT, int32_t, Standard, Crystal, Legend);
  // The backgrounds, in the order of `GACHA_BG_TEMPLATE_NAMES`.
  NAMED_ENUM(BG, int32_t, Standard, Legend);
  // The clips of a unit and of the rig: "gu_01000_event00" and "cm_gu_01000_event00" for `Intro`,
  // and so on. `Pose` is the first pose, `Charge` the opening, `Reveal` the prize's moment.
  NAMED_ENUM(CLIP, int32_t, Intro, Pose, Reveal, Close, Charge);

  static constexpr std::string_view GACHA_UNIT_TEMPLATE_PATH =
      "02_Map_Assets/Gacha/GachaUnit_01000/";
  static constexpr std::array<std::string_view, 3> GACHA_UNIT_TEMPLATE_NAMES = {
      "gu_01000", "gu_01001", "gu_03000"};
  static constexpr std::string_view GACHA_UNIT_MATERIAL_PATH =
      "02_Map_Assets/Gacha/GachaUnit_01000/Sources/Materials/";
  static constexpr std::string_view GACHA_BG_TEMPLATE_PATH = "02_Map_Assets/Gacha/GachaBg_01000/";
  static constexpr std::array<std::string_view, 2> GACHA_BG_TEMPLATE_NAMES = {"gb_01000",
                                                                              "gb_03000"};
  static constexpr std::string_view GACHA_UNIT_CAMERA_NAME = "cm_gu_01000";
  static constexpr std::array<std::string_view, 5> GACHA_UNIT_ANIM_NAMES = {
      "gu_01000_event00", "gu_01000_event01", "gu_01000_event02", "gu_01000_event03",
      "gu_01000_event04"};
  static constexpr std::array<std::string_view, 5> GACHA_UNIT_CAMERA_ANIM_NAMES = {
      "cm_gu_01000_event00", "cm_gu_01000_event01", "cm_gu_01000_event02", "cm_gu_01000_event03",
      "cm_gu_01000_event04"};

  // Everything that is loaded, once for the machine's life.
  struct DirectionCacheObject {
    std::array<Ref<SceneObject>, 3> gacha_unit_objs;
    // By material name; only those asked for are loaded.
    std::map<std::string, Ptr<Material>, std::less<>> gacha_unit_mats;
    std::array<Ref<SceneObject>, 2> gacha_bg_objs;
    Ref<SceneObject> gacha_cam_obj;

    // Destroys every unit, background and the rig; the materials are only forgotten.
    void release();
  };

  // What is in use now.
  struct DirectionRefObject {
    Ref<SceneObject> gacha_unit_obj;
    Ref<SceneObject> gacha_bg_obj;
    Ref<SceneObject> gacha_cam_obj;
    bool is_after = false;

    void release() { *this = {}; }
  };

  // `co_await machine->ended()` waits until neither the unit in use nor the rig plays a clip.
  class Ended {
   public:
    explicit Ended(Ref<const SummonMachine> machine) : m_machine(std::move(machine)) {}
    bool isDone() const { return !m_machine || !m_machine->isPlaying(); }
    void result() const {}

   private:
    Ref<const SummonMachine> m_machine;
  };

  // Loads whatever of the units, backgrounds and rig is missing, and the materials of those names
  // that are not loaded yet; answered when all have arrived, or failed to. Units, backgrounds and
  // the rig arrive hidden.
  Pending<> load(std::vector<std::string> material_names = {});
  bool isLoaded() const { return m_loading == 0; }

  // Shows the unit and the background, and hides the others. A material of those loaded takes the
  // place of every material in the unit; without one the unit keeps the last it was given.
  void show(UNIT unit, BG bg, std::string_view material_name = {});
  // The same, while the unit's clip goes on from where the unit in use had come. Sets `is_after`.
  void change(UNIT unit, BG bg, std::string_view material_name = {});

  // Plays the clip on the unit in use and on the rig, from its start, and shows the rig. The
  // single ones leave the rig as it is: a hidden rig's clip plays too, and shows when it does.
  void play(CLIP clip);
  void playUnit(CLIP clip);
  void playCamera(CLIP clip);
  bool isPlaying() const { return isUnitPlaying() || isCameraPlaying(); }
  bool isUnitPlaying() const;
  bool isCameraPlaying() const;
  Ended ended() const { return Ended(Ref<const SummonMachine>(this)); }
  // Puts the clips that play at their last pose.
  void skip();
  void stop();

  void setCameraVisible(bool visible);
  bool isCameraVisible() const;

  // Destroys what the machine loaded; `load` makes it again.
  void free();
  // How many of its units, backgrounds and rig exist now.
  int32_t liveObjects() const;

  const DirectionRefObject& ref() const { return m_direction_ref_obj; }
  const DirectionCacheObject& cache() const { return m_direction_cache_obj; }
  Ref<Animation> unitAnimation() const;
  Ref<Animation> cameraAnimation() const;

  void onDestroyed() override;

 private:
  void create(std::string_view path, std::string_view name, Ref<SceneObject>& slot);
  void applyMaterial(Ref<SceneObject> unit, std::string_view material_name);
  void answerWhenLoaded();
  Ref<SceneObject> unitObject(UNIT unit) const;

  DirectionCacheObject m_direction_cache_obj;
  DirectionRefObject m_direction_ref_obj;
  int32_t m_loading = 0;
  std::vector<Pending<>> m_waiting;
  COMPONENT(SummonMachine, Component);
};
