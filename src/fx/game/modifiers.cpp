/*
 * Turns or shifts objects and particles relative to a camera. The transform modifiers look up one
 * camera through a replaceable callback, keep it, and undo their change when disabled. The
 * particle components write into the live particles instead, one before each camera renders and
 * one late in the frame.
 */
#include "fx/game/modifiers.h"

#include "engine/anim/particle_system.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace zorbe {
namespace {

Quat roll(float degrees) { return fromEuler({0, 0, degrees}); }

// The callback is static and outlives any one object, so a replacement has to be taken back at a
// reset.
const FrameSystem kReset(Phase::Reset, [] {
  TransformModifierBase::GetTargetCamera = &TransformModifierBase::DefaultGetTargetCamera;
});

}  // namespace

REGISTER_COMPONENT(TransformBillboard);
REGISTER_COMPONENT(TransformZShift);
REGISTER_COMPONENT(ParticleBillboard);
REGISTER_COMPONENT(ParticleLookAtVelocity);

Callback<Ref<Camera>(Ref<TransformModifierBase>)> TransformModifierBase::GetTargetCamera =
    &DefaultGetTargetCamera;

Ref<Camera> TransformModifierBase::DefaultGetTargetCamera(Ref<TransformModifierBase>) {
  return Camera::main();
}

bool TransformModifierBase::SetupTargetCamera() {
  if (targetCamera) return false;
  targetCamera = GetTargetCamera(this);
  return static_cast<bool>(targetCamera);
}

void TransformBillboard::onLateFrame() {
  SetupTargetCamera();
  if (!targetCamera) return;
  const Ref<SceneObject> viewer = targetCamera->object();
  const Vec3 facing = lookAtTarget == LookAtTarget::Screen
                          ? -viewer->forward()
                          : viewer->position() - object()->position();
  // A viewer at the object's own position gives no direction, so the last rotation stays.
  if (facing != Vec3()) object()->set_rotation(lookRotation(facing));
}

void TransformBillboard::ResetTransform() {
  // Goes back to no local rotation, not to an earlier one, and only if a camera had been found.
  if (std::exchange(targetCamera, nullptr)) object()->set_localRotation({});
}

void TransformZShift::onFrame() {
  const Ref<SceneObject> self = object();
  // The first position is kept even when a camera is found anew, since by then the object may
  // already be shifted.
  if (SetupTargetCamera() && !basePosition) basePosition = self->localPosition();
  if (!targetCamera) return;

  // Back to the base first: the direction to the camera is measured from the unshifted place, and
  // shifts do not add up over frames.
  self->set_localPosition(*basePosition);
  const Ref<SceneObject> viewer = targetCamera->object();
  const Vec3 direction = shiftTarget == ShiftTarget::Screen
                             ? -viewer->forward()
                             : normalized(viewer->position() - self->position());
  self->set_localPosition(*basePosition +
                          glm::conjugate(self->rotation()) * direction * shiftDistance);
}

void TransformZShift::ResetTransform() {
  // Emptying the base lets the next enabling take the position the object has then.
  if (basePosition) object()->set_localPosition(*std::exchange(basePosition, std::nullopt));
  targetCamera = nullptr;
}

void ParticleBillboard::onCreate() { ps = getComponent<ParticleSystem>(); }

void ParticleBillboard::onPreRender(Camera& camera) {
  if (!ps || !camera.seesLayer(object()->layer())) return;
  // Uses the camera's direction and not its position, so one rotation serves all particles.
  const Quat look = lookRotation(-camera.object()->forward(), camera.object()->up());
  const Vec3 angles = toEuler(look);
  for (ParticleSystem::Particle& particle : ps->particles()) {
    particle.rotation = enableRotateZ ? toEuler(look * roll(particle.rotation.z)) : angles;
  }
}

void ParticleLookAtVelocity::onCreate() { ps = getComponent<ParticleSystem>(); }

void ParticleLookAtVelocity::onLateFrame() {
  if (!ps) return;
  const Vec3 up = upwards == Vec3() ? object()->up() : upwards;
  for (ParticleSystem::Particle& particle : ps->particles()) {
    if (particle.velocity == Vec3()) continue;
    // With a screw the roll unwinds as the particle ages: at an angular velocity of 90 it is 270
    // degrees with 2 left to live and 90 at the end.
    const float turns = screwRotation ? particle.remainingLifetime + 1 : 1;
    particle.rotation =
        toEuler(lookRotation(particle.velocity, up) * roll(particle.angularVelocity * turns));
  }
}

}  // namespace zorbe
