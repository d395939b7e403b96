/*
 * Holds the state that a puppet component works on: the model, its motions and effects, and the
 * inputs that are laid over them. Nothing here moves the puppet; the setters only store, and a
 * derived class reads the values in its own frame step. That class should call this `onFrame`
 * before it looks at `lastHitCollider`, which is renewed there.
 */
#pragma once

#include "engine/input/pointer.h"
#include "engine/puppet/puppet_life.h"
#include "engine/puppet/puppet_model.h"
#include "engine/puppet/puppet_motion.h"
#include "shared/singleton/ozm_component.h"

// The engine's puppet objects, and the values that move them.
class BaseModelEngine : public OZMComponent {
 public:
  // The text, not the constant's name, picks the parameter; the two differ for `PARAM_BODY_X`.
  static constexpr std::string_view PARAM_ANGLE_X = "PARAM_ANGLE_X";
  static constexpr std::string_view PARAM_ANGLE_Y = "PARAM_ANGLE_Y";
  static constexpr std::string_view PARAM_ANGLE_Z = "PARAM_ANGLE_Z";
  static constexpr std::string_view PARAM_BODY_X = "PARAM_BODY_ANGLE_X";
  static constexpr std::string_view PARAM_BREATH = "PARAM_BREATH";
  static constexpr std::string_view PARAM_EYE_BALL_X = "PARAM_EYE_BALL_X";
  static constexpr std::string_view PARAM_EYE_BALL_Y = "PARAM_EYE_BALL_Y";
  static constexpr std::string_view PARAM_MOUTH_OPEN_Y = "PARAM_MOUTH_OPEN_Y";

  // Absent before a load and after a release.
  const Ptr<PuppetModel>& getPuppetModel() const { return puppetModel; }
  const PuppetMatrix& getModelMatrix() const { return modelMatrix; }
  PuppetMotionManager& getMainMotionManager() { return mainMotionManager; }
  PuppetMotionManager& getExpressionManager() { return expressionManager; }

  // The setting has been read; its files may still be loading.
  bool isInitialized() const { return initialized; }
  void setInitialized(bool value) { initialized = value; }
  bool isUpdating() const { return updating; }
  void setUpdating(bool value) { updating = value; }

  void setLipSync(bool value) { lipSync = value; }
  void setLipSyncValue(float value) { lipSyncValue = value; }
  // Stored as given, without clamping, so keeping to the range is up to the caller. The same goes
  // for `setDrag`.
  void setAccel(float x, float y, float z) {
    accelX = x;
    accelY = y;
    accelZ = z;
  }
  void setDrag(float x, float y) {
    dragX = x;
    dragY = y;
  }

  // Runs after construction, so an override of `initModel` is the one called.
  void onCreate() override { initModel(); }
  void onFrame() override { lastHitCollider = Pointer::lastHit(); }

 protected:
  // Clears motions and expressions only. The model, physics, pose and flags stay as they are, and
  // an override has to see to them itself.
  virtual void initModel() {
    mainMotionManager.stopAll();
    expressionManager.stopAll();
    expressions.clear();
  }

  Ptr<PuppetModel> puppetModel;
  PuppetMatrix modelMatrix;
  // `std::less<>` allows a lookup by `string_view` without building a string.
  std::map<std::string, Ptr<PuppetExpression>, std::less<>> expressions;
  PuppetMotionManager mainMotionManager;
  PuppetMotionManager expressionManager;
  PuppetEyeBlink eyeBlink;
  // Empty when the puppet has none, and its step of the frame is then skipped; `pose` works the
  // same way.
  std::optional<PuppetPhysics> physics;
  std::optional<PuppetPose> pose;

  bool initialized = false;
  bool updating = false;
  bool lipSync = true;
  float lipSyncValue = 0;
  // The device's tilt and the finger's pull, each between -1 and 1.
  float accelX = 0;
  float accelY = 0;
  float accelZ = 0;
  float dragX = 0;
  float dragY = 0;
  // Where on the puppets' clock the sway starts.
  int64_t startTimeMSec = 0;
  Ref<BoxCollider> lastHitCollider;
};
