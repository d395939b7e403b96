#pragma once

#include "engine/prelude.h"
#include "engine/render/camera.h"
#include "shared/singleton/ozm_component.h"

class LAppModel;

namespace ui::cardinfo {

// Shows a card's puppet over the whole screen, and zooms and pans over it.
class CardEnlargedCamera : public OZMComponent {
 public:
  static constexpr float texWidth = 512;
  static constexpr float texHeight = 512;

  Vec2 texSize() const { return Vec2(texWidth, texHeight) * texScale; }
  Ref<Camera> camera() const { return getComponent<Camera>(); }
  bool isValid() const { return static_cast<bool>(camera()); }

  // Activating frames the puppet afresh.
  bool SetActive(bool active);
  // From 1 to 3.
  void setScale(float zoom);
  float getScale() const;
  // As if the picture were moved there, but never past its edges.
  void move(Vec3 position);

 private:
  void framePuppet();
  Vec2 halfView() const { return Vec2(camera()->aspect(), 1) * camera()->orthographicSize; }

  Ref<LAppModel> puppetModel;
  Vec3 cameraDefaultPos;
  float defaultOrthographicSize = 5;

 public:
  float texScale = 1;

 private:
  float movePer = 0;

  // How much the view shrinks for each step of zoom above 1.
  float scalePer = 0;
  Vec3 baseCameraPos;
  Vec3 baseTopRight, baseBottomLeft;
  float baseOrthographicSize = 5;

  COMPONENT(CardEnlargedCamera, OZMComponent,
            BIND(puppetModel, cameraDefaultPos, defaultOrthographicSize, movePer));
};

}  // namespace ui::cardinfo
