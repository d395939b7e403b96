#pragma once

#include "fx/runtime/objects/object.h"
#include "fx/runtime/sound_trigger.h"
#include "fx/runtime/work.h"

namespace zorbe {

// A node of an effect: a window of time, a placement and a colour, with the works that animate
// them, the objects that they carry, and further plugs.
class zobFXPlug {
 public:
  // What the file says of it.
  struct Content {
    // As fractions of the parent's window.
    float start = 0;
    float end = 0;
    bool loop = false;
    BBYPE bb_type = BBYPE::NONE;
    std::vector<zobFXWork> works;
    std::vector<std::unique_ptr<zobFXObject>> objects;
    std::vector<zobFXSoundTrigger> triggers;
    std::vector<std::unique_ptr<zobFXPlug>> plugs;
  };

  // The plug above, or the effect itself.
  struct Parent {
    Ref<SceneObject> transform;
    float start;
    float end;
    Color color;
  };

  struct Step {
    zobFX& fx;
    const zobFXView& view;
    float elapsed_frame;
    bool is_drawn;
  };

  explicit zobFXPlug(Content content) : m_content(std::move(content)) {}

  // Its window on the effect's clock, and whether the clock is inside it.
  float start = 0;
  float end = 0;
  bool enable = false;
  // Its own colour times those of everything above it.
  Color real_color = kWhite;
  Ref<SceneObject> transform;

  const Content& content() const { return m_content; }
  bool IsLoop() const { return m_content.loop; }
  bool IsEnable(float frame) const { return frame >= start && (IsLoop() || frame <= end); }
  // True while something below it still has particles or trail points.
  bool IsActive() const;

  void Init(zobFX& fx, const Parent& parent);
  void Update(const Step& step, const Color& parent_color);
  void OnLooped(zobFX& fx);
  void SetRenderQueue(int32_t render_queue);

 private:
  float RatioAt(float frame) const;
  void InitWorks(zobFX& fx);
  void Apply(const zobFXWork& work, float ratio);
  void Turn(const zobFXView& view);
  Vec3 FollowMovement();
  void UpdateObjects(const Step& step);

  Content m_content;
  Color m_color = kWhite;
  Quat m_work_rot;
  std::optional<Vec3> m_prev_pos;
  std::optional<Vec3> m_move_dir;
};

}  // namespace zorbe
