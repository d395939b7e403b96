#pragma once

#include "engine/input/box_collider.h"
#include "engine/render/renderer.h"
#include "engine/widgets/texture_widget.h"
#include "engine/widgets/widget.h"
#include "shared/global/global.h"
#include "shared/singleton/singleton.h"

// What lies over the whole screen: fades, colour filters, holes, side belts, and the invisible
// walls that swallow touches. Positions are UI units from the top left corner, so y is negative.
class ScreenEffectMgr : public TSingleton<ScreenEffectMgr> {
 public:
  static constexpr float DEFAULT_FADE_TIME = 0.5f;
  enum class EVENT_TYPE {
    FADE,
    FILTER,
    HOLE,
    WALL,
    CONNECTWALL,
    WEBWALL,
    CREATEWALL = 7,
    WAITWALL,
    ALPHAFILL,
    BLACKBELT,
    sizeof_EVENT_TYPE
  };

  // One effect, which owns its object.
  struct EventBase : Object {
    std::string name;
    EVENT_TYPE type = EVENT_TYPE::WALL;
    Ref<SceneObject> obj;
  };

  struct TimeEvent : EventBase {
    float time = 0;
    float elapsed_time = 0;
  };

  // A layer's fade, which runs while its time lasts and then stands on its end colour.
  struct FadeEvent : TimeEvent {
    Ref<TextureWidget> tex;
    Ref<BoxCollider> collider;
    Color s;
    Color e;
    bool is_dont_destroy = false;

    bool isRunning() const { return elapsed_time < time; }
    bool hasVanished() const { return time != 0 && !isRunning() && (!tex || tex->alpha() == 0); }
    void advance(float seconds);
  };

  // Held on by `count` users.
  struct SwitchEvent : EventBase {
    int16_t count = 1;
  };

  struct FilterEvent : SwitchEvent {
    Ref<TextureWidget> tex;
    Ref<BoxCollider> collider;
  };

  // A wall with the connecting indicator, which is none while it loads.
  struct AnimationWallEvent : EventBase {
    Ref<SceneObject> anim_obj;
  };

  struct AlphaFillEvent : EventBase {
    Ref<MeshFilter> filter;
    Ref<MeshRenderer> render;
  };

  struct BlackBeltEvent : EventBase {
    Ref<TextureWidget> tex;
    Ref<BoxCollider> collider;
  };

  // A little more than the screen.
  static float SE_W() { return Global::UISCREEN_W() + kOverhang; }
  static float SE_H() { return Global::UISCREEN_H() + kOverhang; }

  bool initialize();
  void release();
  // Everything but the alpha fill and the belts.
  void clear();
  void update(float elapsed_time, float real_elapsed_time);
  // Ends the filters, the plain walls and the fades that are not meant to survive.
  void notifyChangeScene();
  Ptr<EventBase> findEvent(std::string_view name) const;

  // Replaces the layer's fade. One that ends on a visible colour stays as a cover; with a time of
  // zero it stays at `s_color`.
  void fade(Color s_color, Color e_color, float time = DEFAULT_FADE_TIME,
            Global::LAYER layer = Global::LAYER::FADE, bool is_dont_destroy = false,
            bool is_collider = true);
  bool isFade(Global::LAYER layer = Global::LAYER::FADE) const;
  bool isExistFade(Global::LAYER layer = Global::LAYER::FADE) const;
  // Clear, and false, when the layer has no fade.
  bool getFadeColor(Color& o, Global::LAYER layer = Global::LAYER::FADE) const;
  // Of all layers, when none is listed.
  void clearFade(const std::vector<Global::LAYER>& layers = {});
  void clearFadeOther(const std::vector<Global::LAYER>& layers);

  // A filter is counted by colour and layer, and swallows touches.
  void filterOn(Color color, Global::LAYER layer);
  void filterOff(Color color, Global::LAYER layer, bool is_force = false);
  void clearFilter() { removeAll(EVENT_TYPE::FILTER); }

  // Tints and blocks all but the rectangle whose top left corner is `pos` from the anchor.
  void hole(Global::ANCHOR anchor, Color color, Vec2 size, Vec2 pos, Global::LAYER layer);
  void clearHole() { removeAll(EVENT_TYPE::HOLE); }

  // Makes the frame buffer opaque, for devices that show what lies behind it.
  void alphaFill();
  // Blacks out and blocks the sides of a window wider than the design, outside the anchors:
  // `width` pixels on either side, or more.
  void blackBelt(float width);

  // A plain wall blocks the screen but not its windows. Each call adds one.
  void wall() { wall({SE_W(), SE_H()}, {}); }
  void wall(Vec2 size, Vec2 pos);
  void deleteWall() { deleteWall({SE_W(), SE_H()}, {}); }
  void deleteWall(Vec2 size, Vec2 pos);
  void clearWall() { removeAll(EVENT_TYPE::WALL); }

  // These block everything and outlast the scene. They are not counted: one clear ends each. The
  // first two show the connecting indicator.
  void connectWall() { raiseIndicatorWall("ConnectWall", EVENT_TYPE::CONNECTWALL); }
  void clearConnectWall() { removeAll(EVENT_TYPE::CONNECTWALL); }
  void waitWall() { raiseIndicatorWall("WaitWall", EVENT_TYPE::WAITWALL); }
  void clearWaitWall() { removeAll(EVENT_TYPE::WAITWALL); }
  bool isWaitWall() const { return static_cast<bool>(findEvent("WaitWall")); }
  void createWall();
  void clearCreateWall() { removeAll(EVENT_TYPE::CREATEWALL); }

  // Blocks the area within the margins: left, top, bottom, right.
  void webWall(Vec4 margin);
  void clearWebWall() { removeAll(EVENT_TYPE::WEBWALL); }

 private:
  static constexpr float kOverhang = 10;
  struct ScreenWallEvent;

  template <class Kind = EventBase>
  Ptr<Kind> add(EVENT_TYPE type, Ref<SceneObject> obj);
  void removeIf(const std::function<bool(const EventBase&)>& matches);
  void removeAll(EVENT_TYPE type);
  static void dropIndicator(AnimationWallEvent& wall);
  void removeFirst(std::string_view name);

  Ptr<FadeEvent> fadeOn(Global::LAYER layer) const;
  void raiseIndicatorWall(std::string_view name, EVENT_TYPE type);
  void raiseBelt(std::string_view name, Global::ANCHOR anchor, Vec2 size);

  std::vector<Ptr<EventBase>> m_event_list;
};
