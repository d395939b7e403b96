#pragma once

#include "engine/prelude.h"

namespace engine {
class ParticleSystem;
}

namespace zorbe {

// The base of what keeps an object turned or moved towards a camera.
class TransformModifierBase : public Component {
 public:
  static Callback<Ref<Camera>(Ref<TransformModifierBase>)> GetTargetCamera;
  static Ref<Camera> DefaultGetTargetCamera(Ref<TransformModifierBase> modifier);

  void onDisabled() override { ResetTransform(); }

 protected:
  // True only on the call that finds the camera.
  bool SetupTargetCamera();
  virtual void ResetTransform() = 0;

  Ref<Camera> targetCamera;
};

// Points its object's +Z at the viewer.
class TransformBillboard : public TransformModifierBase {
 public:
  NAMED_ENUM(LookAtTarget, int32_t, Screen, Camera);

  LookAtTarget lookAtTarget = LookAtTarget::Screen;

  void onLateFrame() override;

 private:
  void ResetTransform() override;

  COMPONENT(TransformBillboard, TransformModifierBase, BIND(lookAtTarget));
};

// Moves its object a little towards the viewer, out of what it would otherwise cut through.
class TransformZShift : public TransformModifierBase {
 public:
  NAMED_ENUM(ShiftTarget, int32_t, Camera, Screen);

  ShiftTarget shiftTarget = ShiftTarget::Camera;
  float shiftDistance = 0.25f;

  void onEnabled() override { onFrame(); }
  void onFrame() override;

 private:
  void ResetTransform() override;

  std::optional<Vec3> basePosition;
  COMPONENT(TransformZShift, TransformModifierBase, BIND(shiftTarget, shiftDistance));
};

// Turns the particles of its object's system to face each camera that draws them.
class ParticleBillboard : public Component {
 public:
  // Keeps each particle's own roll.
  bool enableRotateZ = false;

  void onCreate() override;
  void onPreRender(Camera& camera) override;

 private:
  Ref<ParticleSystem> ps;
  COMPONENT(ParticleBillboard, Component, BIND(enableRotateZ));
};

// Turns the particles of its object's system along their velocity.
class ParticleLookAtVelocity : public Component {
 public:
  // Zero stands for the object's own up axis.
  Vec3 upwards{0, 1, 0};
  bool screwRotation = false;

  void onCreate() override;
  void onLateFrame() override;

 private:
  Ref<ParticleSystem> ps;
  COMPONENT(ParticleLookAtVelocity, Component, BIND(upwards, screwRotation));
};

}  // namespace zorbe
