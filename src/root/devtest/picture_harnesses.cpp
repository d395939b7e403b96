/*
 * Small scenes for looking at animations, effects and UI parts by hand. The effect scene passes
 * its bound settings to the effect manager, while ui_test prepares hidden copies on its first
 * frame and later shows, restarts or hides them on request. GUIScript draws its own buttons on the
 * overlay and turns presses into cross-fades or a timed sequence.
 */
#include "app/scene/scene_base_behaviour.h"
#include "assets/file_loader.h"
#include "engine/anim/animation.h"
#include "engine/render/screen.h"
#include "engine/widgets/controls/tween.h"
#include "engine/widgets/gui.h"
#include "engine/widgets/ui_root.h"
#include "fx/game/effect_mgr.h"

// A running application around whatever its scene animates.
class test_anim : public SceneBaseBehaviour {};
REGISTER_COMPONENT(test_anim);

// Plays the effect that its scene names, in the world or on the UI.
class test_effect : public SceneBaseBehaviour {
  static EffectMgr& effects() { return *EffectMgr::Instance(); }

  void onPlay3D() { effects().create3DAsync(effect_name, pos, rot, parent, time); }
  // The Origin variants pass no position or rotation.
  void onPlay3DOrigin() { effects().create3DAsync(effect_name, parent, time); }
  void onPlay2D() { effects().create2DAsync(effect_name, pos, rot, base_anchor, layer, time); }
  void onPlay2DOrigin() { effects().create2DAsync(effect_name, base_anchor, layer, time); }

  std::string effect_name;
  Vec3 pos;
  Quat rot;
  Ref<SceneObject> parent;
  Global::ANCHOR base_anchor = Global::ANCHOR::C;
  Global::LAYER layer = Global::LAYER::FX_TOP;
  float time = 0;
  COMPONENT(test_effect, SceneBaseBehaviour, BIND(effect_name, pos, rot, base_anchor, layer, time),
            BIND_OPTIONAL(parent), HANDLERS(onPlay3D, onPlay3DOrigin, onPlay2D, onPlay2DOrigin));
};
REGISTER_COMPONENT(test_effect);

// Shows copies of its scene's UI parts one by one, with their tweens and clips from the start.
class ui_test : public Component {
 public:
  // TEST8 has no part behind it: it stands for "no such test".
  NAMED_ENUM(UI_TEST, int32_t, TEST1, TEST2, TEST3, TEST4, TEST5, TEST6, TEST7, TEST8);

  void onFirstFrame() override {
    // Everything under the anchors is hidden first, so that only requested copies show.
    for (const Ref<Anchor>& anchor : SceneObject::findComponents<Anchor>()) {
      for (const Ref<SceneObject>& child : anchor->object()->children()) child->setActive(false);
    }
    const Ref<SceneObject> center = SceneObject::find(Global::UI_ANCHOR_C_NAME);
    const std::array<Ref<SceneObject>, kTemplates> templates{Test1, Test2, Test3, Test4,
                                                             Test5, Test6, Test7};
    for (size_t i = 0; i < kTemplates; ++i) {
      const Ref<SceneObject>& part = templates[i];
      if (!part) continue;
      // A part without a parent would hang outside the UI, so its copy goes under the centre
      // anchor.
      m_clones[i] = instantiate(part, part->parent() ? part->parent() : center);
      m_clones[i]->setActive(false);
    }
  }

  void onOverlayGui() override {
    if (Gui::button({20, 40, 120, 40}, "TEST")) measureEffectFile();
    // Places kept for the next experiments; they do nothing yet.
    Gui::button({20, 100, 120, 40}, "TEST2");
    Gui::button({20, 160, 120, 40}, "TEST3");
  }

  // Shows one copy without hiding the others, so several stay visible until clearTargetAll.
  void requestTest(UI_TEST test) {
    // TEST1 to TEST7 map to slots 0 to 6; TEST8 would be 7, where at() throws.
    if (test == UI_TEST::TEST8) return;
    const Ref<SceneObject> clone = m_clones.at(static_cast<size_t>(toInt(test)));
    if (!clone) return;
    clone->setActive(true);
    for (const Ref<Tween>& tween : clone->getComponentsInChildren<Tween>()) {
      // Rewinding first makes a repeated request start over.
      tween->rewind();
      tween->play();
    }
    if (const auto clips = clone->getComponent<Animation>()) clips->replay(clips->defaultClip());
  }

  void clearTargetAll() {
    for (const Ref<SceneObject>& clone : m_clones) {
      if (!clone) continue;
      for (const Ref<Tween>& tween : clone->getComponentsInChildren<Tween>()) tween->rewind();
      clone->setActive(false);
    }
  }

 private:
  void onRequest(Ref<SceneObject> button) {
    // A button named "TEST3" shows slot 2; an unknown name falls back to TEST8 and does nothing.
    requestTest(Global::parseEnum(button->name(), UI_TEST::TEST8));
  }

  void measureEffectFile() {
    // Captures its own path and no component, because the load may finish after this method has
    // returned.
    const auto report = [path = std::string(kEffectFile)](Ptr<TextAsset> file) {
      if (!file) return logWarning("{} : not found", path);
      logWarning("{} : {}  --- byte_length: {}", path, file->name(), file->bytes().size());
    };
    fileLoader().initialize();
    fileLoader().loadAsync<TextAsset>(std::string(kEffectFile), report);
  }

  static constexpr size_t kTemplates = 7;
  static constexpr std::string_view kEffectFile = "vogBinary/VoG_Btl_2D_BossDead";

  // The parts to try, each optional; `TESTn` shows the copy of `Testn`.
  Ref<SceneObject> Test1, Test2, Test3, Test4, Test5, Test6, Test7;
  // A slot stays null when its part is not bound, so users of this array check before touching it.
  std::array<Ref<SceneObject>, kTemplates> m_clones{};
  COMPONENT(ui_test, Component, BIND_OPTIONAL(Test1, Test2, Test3, Test4, Test5, Test6, Test7),
            HANDLERS(onRequest, clearTargetAll));
};
REGISTER_COMPONENT(ui_test);

// An animation preview: its scene's figures take up clips as the buttons along the bottom say.
class GUIScript : public Component {
 public:
  void onFirstFrame() override {
    for (const Ref<Animation>& walker : m_walkers) walker->play("walk");
    m_enemy->play("enemy");
  }

  void onOverlayGui() override {
    constexpr float kAreaHeight = 105;
    // On a screen 720 high the row starts at y 635 and ends at 695.
    Rect button{20, Screen::size().y - kAreaHeight + 20, 150, 60};
    // Draws a button and moves the next one 162 to the right: 20, 182, 344 and so on. Each must be
    // called on every pass, pressed or not, or those after it would shift.
    const auto pressed = [&](std::string_view text) {
      const bool is_pressed = Gui::button(button, text);
      button.x += button.width + 12;
      return is_pressed;
    };
    for (const std::string_view gait : {"idle", "walk", "run"}) {
      if (!pressed(gait)) continue;
      for (const Ref<Animation>& walker : m_walkers) walker->crossFade(gait);
    }
    if (pressed("enemy")) startSequence({m_enemy});
    if (pressed("NPC_event")) startSequence(m_npcs);
    if (pressed("Box")) startSequence(m_boxes);
  }

 private:
  void startSequence(std::vector<Ref<Animation>> figures) {
    // A new press ends the running sequence, so two never start figures side by side.
    stopAllRoutines();
    startRoutine(playInTurn(std::move(figures)));
  }

  // Each figure plays its "event" clip, and then returns to its default one.
  static Routine playInTurn(std::vector<Ref<Animation>> figures) {
    // The list is taken by value because the routine outlives its caller across each wait.
    for (const Ref<Animation>& figure : figures) {
      figure->replay("event");
      figure->playQueued(figure->defaultClip());
      // Waits half the clip, so the figures overlap: with a 2 second "event", the next begins
      // after 1 second.
      co_await waitSeconds(figure->clip("event")->length / 2);
    }
  }

  // Walkers need "idle", "walk" and "run" clips; figures given to startSequence need "event",
  // whose length is read unchecked.
  std::vector<Ref<Animation>> m_walkers;
  Ref<Animation> m_enemy;
  std::vector<Ref<Animation>> m_npcs;
  std::vector<Ref<Animation>> m_boxes;
  COMPONENT(GUIScript, Component, BIND(m_walkers, m_enemy, m_npcs, m_boxes));
};
REGISTER_COMPONENT(GUIScript);
