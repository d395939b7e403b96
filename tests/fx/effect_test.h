/*
 * Builds effects from bytes in memory, advances them by hand and reaches into their first plug for
 * the mesh to check. makeObject wraps one payload in a file and hands it to make; play then steps
 * the effect, and the mesh helpers read what the latest step left behind.
 */
#pragma once

#include "engine/io/asset_store.h"
#include "fx/runtime/plug.h"
#include "fx/runtime/zob_fx_binary.h"
#include "fx/runtime/zob_fx_manager.h"
#include "support/effect_bytes.h"
#include "support/world_test.h"

MATCHER_P(IsAbout, expected, "") { return glm::distance(arg, expected) < 0.002f; }

// A camera ten units before the origin, and effects that are stepped by hand.
class EffectTest : public WorldTest {
 protected:
  using zobFX = zorbe::zobFX;

  EffectTest() {
    camera->object()->set_tag(std::string(Camera::kMainTag));
    camera->object()->setLocalZ(-10);
  }

  static Ref<zobFX> make(effect_bytes::Bytes bytes, Ref<SceneObject> parent = {}) {
    const auto fx = SceneObject::create("Effect", parent)->addComponent<zorbe::zobFXBinary>();
    // Load errors carry this name, which is why tests expect messages that contain it.
    fx->BinaryName = "sample";
    fx->BinaryData = makePtr<TextAsset>(std::move(bytes));
    return fx;
  }

  // A long effect of one plug that holds one object.
  static Ref<zobFX> makeObject(uint16_t tag, const effect_bytes::Bytes& payload) {
    using namespace effect_bytes;
    return make(File{.frames = 1000, .plugs = {Plug{.contents = holding(tag, payload)}}});
  }

  // In steps of exactly one frame of the effect's clock.
  static void play(Ref<zobFX> fx, int frames = 1) {
    static_assert(1.0f / 60 * 60 == 1);
    // An effect may delete itself during a step, and its Ref is then null.
    for (int frame = 0; frame < frames && fx; ++frame) fx->UpdateFx(1.0f / 60);
  }

  static const zorbe::zobFXPlug& topPlug(Ref<zobFX> fx) { return *fx->GetPlugs()[0]; }
  static const zorbe::zobFXObject& objectOf(Ref<zobFX> fx) {
    return *topPlug(fx).content().objects.at(0);
  }
  static const MeshData& meshOf(Ref<zobFX> fx) { return objectOf(fx).quads().mesh()->data(); }
  static size_t quadCount(Ref<zobFX> fx) { return objectOf(fx).quads().size(); }
  static Vec3 quadCenter(Ref<zobFX> fx, size_t quad = 0) {
    // A quad has four vertices in a row, of which the first and last are opposite corners, so
    // their mean is the centre.
    return (meshOf(fx).vertices.at(quad * 4) + meshOf(fx).vertices.at(quad * 4 + 3)) / 2.0f;
  }

  Ref<Camera> camera = SceneObject::create("Camera")->addComponent<Camera>();
};
