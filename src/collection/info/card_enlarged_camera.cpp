#include "collection/info/card_enlarged_camera.h"

#include "models/puppet/lapp_model.h"
#include "shared/log/dbg.h"

namespace ui::cardinfo {
namespace {

// The camera may look this much beyond its first view.
constexpr float kBoundsMargin = 1.1f;

}  // namespace

REGISTER_COMPONENT(CardEnlargedCamera);

bool CardEnlargedCamera::SetActive(bool active) {
  if (!puppetModel) {
    Dbg::LogWarning("CardEnlargedCamera: no puppet model to look at");
    return false;
  }
  if (active) framePuppet();
  object()->setActive(active);
  return true;
}

void CardEnlargedCamera::setScale(float zoom) {
  if (!isValid()) return;
  camera()->orthographicSize =
      clampTo(baseOrthographicSize - (zoom - 1) * scalePer, 1.0f, baseOrthographicSize);
}

// A view with no room to zoom in reads as unzoomed.
float CardEnlargedCamera::getScale() const {
  if (!isValid() || scalePer <= 0) return 1;
  return (baseOrthographicSize - camera()->orthographicSize) / scalePer + 1;
}

void CardEnlargedCamera::move(Vec3 position) {
  if (!isValid()) return;
  Vec3 target = baseCameraPos - position * movePer;
  const Vec2 low = Vec2(baseBottomLeft) + halfView();
  const Vec2 high = Vec2(baseTopRight) - halfView();
  for (const int32_t axis : {0, 1}) {
    target[axis] = low[axis] < high[axis] ? std::clamp(target[axis], low[axis], high[axis])
                                          : baseCameraPos[axis];
  }
  object()->set_localPosition(target);
}

void CardEnlargedCamera::framePuppet() {
  const auto& settings = puppetModel->getCameraSettings();
  baseOrthographicSize = defaultOrthographicSize * texScale;
  scalePer = (baseOrthographicSize - 1) * 0.5f;
  baseCameraPos = settings ? settings->position : cameraDefaultPos;

  object()->set_localPosition(baseCameraPos);
  // Without a camera there is no view to size, and nothing to bound.
  if (!isValid()) return;
  camera()->orthographicSize =
      settings && settings->size > 0 ? settings->size : baseOrthographicSize;
  camera()->targetTexture = nullptr;
  // The corners of the first view, widened a little; their depth is the camera's.
  const Vec2 low = (Vec2(baseCameraPos) - halfView()) * kBoundsMargin;
  const Vec2 high = (Vec2(baseCameraPos) + halfView()) * kBoundsMargin;
  baseBottomLeft = {low, baseCameraPos.z};
  baseTopRight = {high, baseCameraPos.z};
}

}  // namespace ui::cardinfo
