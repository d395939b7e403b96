#pragma once

#include "engine/prelude.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "shared/singleton/ozm_component.h"

class LAppModel;

// A small stage far from the scene, whose camera draws a puppet into a texture for the UI to show.
class PuppetRenderer : public OZMComponent {
 public:
  static constexpr int32_t NumSlotLimits = 32;
  static constexpr float BaseY = 1000;
  static constexpr float OffsetX = 50;
  static constexpr int32_t TexWidth = 512;
  static constexpr int32_t TexHeight = 512;
  // Bits of the depth buffer.
  static constexpr int32_t TexDepth = 32;

  using OnPuppet = Callback<void(bool loaded)>;

  // Off frees the puppet, and on loads it again.
  virtual void SetActive(bool activate) = 0;
  // Empties the stage. A set-up that is under way never completes.
  virtual void Reset();

  // Starts to load on the next frame. False, without a callback, when the catalog lacks it.
  bool SetupPuppet(const std::string& assetPath, OnPuppet done);
  virtual void SetupRenderTexture();
  // Loads the puppet on the next frame; `done` hears whether it loaded.
  Routine InitializePuppetModel(std::string assetPath, OnPuppet done);

  void onEnabled() override { SetActive(true); }
  void onDisabled() override { SetActive(false); }
  void onDestroyed() override;

 protected:
  // Who stands where. A slot is free again once its renderer is gone.
  using Slots = std::array<Ref<PuppetRenderer>, NumSlotLimits>;

  // The lowest free one, or -1.
  int32_t takeSlot(Slots& slots);
  // Slots alternate between the two sides of the origin.
  void standAt(int32_t slot, float steps);

  void releasePuppet();
  void showCamera(bool is_shown);
  bool isDrawing() const { return renderTexture->isCreated(); }

  // Makes a callback that ends with the next `Reset`.
  template <class Function>
  auto untilReset(Function function) {
    return bind(&*m_set_up, std::move(function));
  }

  Ref<Camera> renderCamera;
  Ref<LAppModel> puppetModel;
  Ptr<RenderTexture> renderTexture = makePtr<RenderTexture>(TexWidth, TexHeight, TexDepth > 0);

 private:
  std::optional<Object> m_set_up{std::in_place};

  COMPONENT(PuppetRenderer, OZMComponent, BIND(renderCamera, puppetModel));
};
