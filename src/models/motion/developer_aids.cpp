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
    if (!update_list) return;
    for (const Ref<Animation> player : getComponentsInChildren<Animation>()) {
      if (std::ranges::count(script_list, player) == 0) script_list.push_back(player);
    }
    for (const Ref<Animation>& player : script_list) {
      for (const Ref<AnimationState> clip : player->states()) {
        if (std::ranges::count(animation_list, clip->name()) == 0)
          animation_list.push_back(clip->name());
      }
    }
    if (!now_anim && !animation_list.empty()) {
      now_anim = animation_list.front();
      logInfo("now_anim: {}", *now_anim);
    }
  }

  void onOverlayGui() override {
    constexpr float kTop = 10;
    constexpr float kStepWidth = 100;
    if (!now_anim) return;
    const Vec2 size = Screen::size() * Vec2(0.3f, 0.1f);
    const float left = (Screen::size().x - size.x) / 2;

    if (Gui::button({left, kTop, size.x, size.y}, *now_anim)) playChosen();
    if (Gui::button({left - kStepWidth, kTop, kStepWidth, size.y}, "PREV")) stepChoice(-1);
    if (Gui::button({left + size.x, kTop, kStepWidth, size.y}, "NEXT")) stepChoice(1);
  }

 private:
  // Wraps at both ends. A name that is not in the list steps to the first one.
  void stepChoice(ptrdiff_t step) {
    const auto found = std::ranges::find(animation_list, *now_anim);
    if (found == animation_list.end()) {
      now_anim = animation_list.front();
      return;
    }
    const ptrdiff_t count = std::ssize(animation_list);
    const ptrdiff_t index = (found - animation_list.begin() + step + count) % count;
    now_anim = animation_list.at(static_cast<size_t>(index));
  }

  void playChosen() {
    for (const Ref<Animation>& player : script_list) {
      player->state(*now_anim) ? static_cast<void>(player->play(*now_anim)) : player->stop();
    }
  }

  std::vector<Ref<Animation>> script_list;
  std::vector<std::string> animation_list;
  // The clip on offer; none until a player with clips has been found.
  std::optional<std::string> now_anim;
  bool update_list = true;
  COMPONENT(AnimationPlayTest, OZMComponent);
};

}  // namespace

REGISTER_COMPONENT(AttachWeaponTest);
REGISTER_COMPONENT(AnimationPlayTest);
