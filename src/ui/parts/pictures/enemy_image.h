#pragma once

#include "engine/prelude.h"
#include "engine/render/renderer.h"
#include "ui/parts/pictures/puppet_renderer.h"

class AnimationController;
struct EnemyCsvData;

// Draws the puppet of one enemy: the template "Battle/EnemyImageRenderer".
class EnemyImageRenderer : public PuppetRenderer {
 public:
  // Takes the puppet's name and its size class.
  static constexpr std::string_view PUPPET_PATH_FORMAT = "Puppet/{0}/battle{1}.model.json.bytes";

  // The callback comes also when there is no such puppet.
  void SetupImage(std::string_view model_name, std::string_view json_name, Action completion);
  void SetActive(bool activate) override;
  void Reset() override;
  // Nothing until a puppet is set up.
  Ptr<Texture> GetImageTexture() const { return isDrawing() ? renderTexture : nullptr; }

  void onCreate() override;
  void onDestroyed() override;

 private:
  // The slots of the renderers alive, across all of them.
  static inline std::set<int32_t> usedSlot;

  // -1 when all were taken.
  int32_t slotNumber = -1;
  std::string modelName;

  COMPONENT(EnemyImageRenderer, PuppetRenderer);
};

namespace ui::common {

// An enemy on the battle screen: a still picture that idles, or a puppet.
class EnemyImage : public OZMComponent {
 public:
  bool initialize(int32_t size);
  void release();

  // No row, or an unknown id, leaves the picture as it is.
  virtual void setData(Ptr<const EnemyCsvData> data) { _setData(std::move(data)); }
  virtual bool setDataFromID(int32_t id) { return _setDataFromID(id); }
  void setImage(int32_t size);
  void setPuppet(std::string path, std::string size);

  const Ptr<const EnemyCsvData>& data() const { return m_data; }
  bool isValid() const { return static_cast<bool>(m_data); }
  Ref<MeshRenderer> img() const { return m_img; }

  // Makes the renderer from its template, then calls back. Nothing, and no callback, while there
  // is one or one is on its way.
  void CreateRenderer(Action completion = {});
  // Also forgets one on its way.
  virtual void DestroyRenderer();
  virtual void ResetRenderer();
  virtual void SetRendererActive(bool active);

  void onTemplateLoaded() override { m_img->set_enabled(false); }
  void onDestroyed() override;

 protected:
  virtual void _setData(Ptr<const EnemyCsvData> data);
  virtual bool _setDataFromID(int32_t id);
  virtual void updateImage();

 private:
  void showPuppetOfRow();
  void show(const Ptr<Texture>& texture);

  Ref<MeshRenderer> m_img;
  Ref<AnimationController> animCtrl;
  int32_t m_size = 0;
  Ptr<const EnemyCsvData> m_data;
  Ref<SceneObject> rendererObj;
  Ref<EnemyImageRenderer> rendererImpl;
  // Owns the load of the renderer's template, which a new picture does not cancel.
  std::optional<Object> m_renderer_load;
  std::string puppet_path;
  std::string puppet_size;

  COMPONENT(EnemyImage, OZMComponent, BIND(m_img, m_size), BIND_OPTIONAL(animCtrl));
};

// The template "Enemy/Enemy50_00", 400 by 400.
class EnemyIcon50_00 : public EnemyImage {
 public:
  static constexpr int32_t kPictureSize = 50;

  void onCreate() override {
    EnemyImage::onCreate();
    initialize(kPictureSize);
  }

  COMPONENT(EnemyIcon50_00, EnemyImage);
};

}  // namespace ui::common
