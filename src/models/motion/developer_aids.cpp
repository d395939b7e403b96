// Components for trying out attachments and clips in a scene of one's own. Templates name them.

#include "engine/anim/animation.h"
#include "engine/render/screen.h"
#include "engine/templates/template.h"
#include "engine/widgets/gui.h"
#include "models/motion/attach_control.h"
#include "shared/singleton/ozm_component.h"

namespace {

// Hangs copies of some templates on the model of its object.
class AttachWeaponTest : public OZMComponent {
 public:
  struct AttachInfo {
    std::string attach_name;
    Ptr<Template> attach_object;
    bool is_active = true;
    FIELDS(attach_name, attach_object, is_active);
  };

  void onFirstFrame() override {
    for (const AttachInfo& info : attachList) {
      object()->getOrAddComponent<AttachControl>()->AddAttach(
          info.attach_name, info.attach_object->instantiate(), info.is_active);
    }
  }

 private:
  std::vector<AttachInfo> attachList;
  COMPONENT(AttachWeaponTest, OZMComponent, BIND(attachList));
};

// Buttons that step through the clips of all the players below it, and play one.
class AnimationPlayTest : public OZMComponent {
 public:
  void onFrame() override {
    for (const Ref<Animation> player : getComponentsInChildren<Animation>()) {
      for (const Ref<AnimationState> clip : player->states()) {
        if (std::ranges::count(animation_list, clip->name()) == 0)
          animation_list.push_back(clip->name());
      }
    }
    if (!m_is_chosen && !animation_list.empty()) {
      m_is_chosen = true;
      logInfo("now_anim: {}", animation_list.front());
    }
  }

  void onGui() override {
    constexpr float kTop = 10;
    constexpr float kStepWidth = 100;
    if (animation_list.empty()) return;
    const Vec2 size = Screen::size() * Vec2(0.3f, 0.1f);
    const float left = (Screen::size().x - size.x) / 2;
    const size_t count = animation_list.size();

    if (Gui::button({left, kTop, size.x, size.y}, animation_list[m_index])) playChosen();
    if (Gui::button({left - kStepWidth, kTop, kStepWidth, size.y}, "PREV"))
      m_index = (m_index + count - 1) % count;
    if (Gui::button({left + size.x, kTop, kStepWidth, size.y}, "NEXT"))
      m_index = (m_index + 1) % count;
  }

 private:
  void playChosen() {
    for (const Ref<Animation> player : getComponentsInChildren<Animation>()) {
      const std::string& chosen = animation_list[m_index];
      player->state(chosen) ? static_cast<void>(player->play(chosen)) : player->stop();
    }
  }

  std::vector<std::string> animation_list;
  size_t m_index = 0;
  // The first clip has been chosen, and the choice noted.
  bool m_is_chosen = false;
  COMPONENT(AnimationPlayTest, OZMComponent);
};

}  // namespace

REGISTER_COMPONENT(AttachWeaponTest);
REGISTER_COMPONENT(AnimationPlayTest);
