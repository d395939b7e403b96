#pragma once

#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "shared/singleton/ozm_component.h"

namespace ui::story {

// Someone on the stage of a story: a body, a face laid over it, and an emotion icon.
class CharacterImage : public OZMComponent {
 public:
  // Sizes 70 and 71 are characters (`kind1`) in a pose (`kind2`), 10 and 60 are enemies, and any
  // other shows nobody. A face below 1 is the body's own.
  void setChr(int32_t size, int32_t topic, int32_t kind1, int32_t kind2, int32_t face_id);
  // A negative id hides the icon.
  void setEm(int32_t em_id);
  void setColor(Color color);

  Color color() const { return m_chr_img->color(); }
  bool is_chr_loading() const { return m_is_chr_loading; }
  Ref<TextureWidget> chr_img() const { return m_chr_img; }
  Ref<TextureWidget> face_img() const { return m_face_img; }
  Ref<Sprite> em_icon() const { return m_em_icon; }

 private:
  static constexpr int32_t kUnset = -2;

  struct Body {
    int32_t size = -1;
    int32_t topic = -1;
    int32_t kind1 = -1;
    int32_t kind2 = -1;
    bool operator==(const Body&) const = default;
  };

  void loadCharacter();
  void loadFace(const Ptr<Texture>& body);
  void loadEnemy();
  void placeEnemy();
  void show(Ptr<Texture> body, Ptr<Texture> face);

  Ref<TextureWidget> m_chr_img;
  Ref<TextureWidget> m_face_img;
  Ref<Sprite> m_em_icon;
  Ref<Sprite> m_winbase_img;
  Ref<Sprite> m_winframe_img;
  // Carries the offset and scale of a large enemy picture.
  Ref<SceneObject> m_offset_chr_obj;
  // When positive, it replaces every requested size.
  int32_t m_force_size = 0;

  // What was asked for last, and whose picture is on show.
  Body m_body;
  Body m_shown_body;
  int32_t m_face_id = kUnset;
  int32_t m_em_id = kUnset;
  bool m_is_chr_loading = false;
  // Owns the callbacks of pending loads, so that a later request overtakes an earlier one.
  std::optional<Object> m_requests;
  COMPONENT(CharacterImage, OZMComponent, BIND(m_chr_img, m_face_img, m_em_icon, m_force_size),
            BIND_OPTIONAL(m_winbase_img, m_winframe_img, m_offset_chr_obj));
};

}  // namespace ui::story
