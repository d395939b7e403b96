#pragma once

#include "engine/input/input.h"
#include "models/camera/back_ground_sources.h"
#include "shared/singleton/singleton.h"
#include "ui/ui_host.h"

namespace engine {
class Template;
}

// Follows up to two fingers for screens that read gestures themselves, whatever lies under them;
// shows the tap and trail effects; and routes the back key. Positions are UI units from the top
// left anchor and times are real seconds. A slot keeps its last values after its finger has gone.
class InputMgr : public TSingleton<InputMgr>, public BackGroundInput {
 public:
  static constexpr std::string_view TAP_FX_NAME = "ef_Cmn_Tap";
  static constexpr std::string_view SLIDE_FX_NAME = "ef_Cmn_Slide";
  static constexpr int32_t ENABLE_TOUCH_COUNT = 2;
  static constexpr float DRAG_TIME = 0.3f;
  // These two are squared distances.
  static constexpr float FLICK_DISTANCE = 400;
  static constexpr float CLICK_RECT = 100;

  // Every handler hears the key. When none takes it, it goes to the menu or else to the scene.
  using BackCallback = Callback<bool()>;
  static inline Multicast<bool()>& m_notify_popup_back = UiHost::back_key;

  // The background drag reads it from now on.
  void onInstanceMade();
  bool initialize();
  void loadEffect();
  void setEnableMultiTouch(bool enable);
  // Once a frame, however often it is called. The queries call it first.
  void update();

  // In screen pixels.
  Vec3 getOrgPos(int32_t index = 0) { return slot(index).org_pos; }
  Vec3 getOrgPosForFingerID(int32_t finger_id, bool include_last);
  Vec3 getPos(int32_t index = 0) { return slot(index).pos; }
  // Like `getPos`, but without the step in which the finger was lifted.
  Vec3 getLastPos(int32_t index = 0) { return slot(index).last_pos; }
  // Since the previous frame; in the frame of a lift, since the last frame in which it was down.
  Vec3 getMove(int32_t index = 0) override { return slot(index).move; }
  Vec3 getPressPos(int32_t index = 0) { return slot(index).press_pos; }

  // A press lasts from the first finger down to the last finger up.
  bool isPress() override { return current().m_push_time.has_value(); }
  bool isPush() {
    update();
    return m_push_time == m_update_time;
  }
  bool isRelease() {
    update();
    return m_notinput_time == m_update_time;
  }
  bool isNotInput() { return current().m_notinput_time.has_value(); }
  float getPressTime() { return secondsSince(current().m_push_time); }
  float getNotInputTime() { return secondsSince(current().m_notinput_time); }
  bool isDrag() { return getPressTime() >= DRAG_TIME; }
  bool isClick() const;
  bool isInClickRect(int32_t index = 0);
  bool isFlick(int32_t index = 0);
  bool isMove(int32_t index = 0) { return getMove(index) != Vec3(); }

  // Without a pinch the distances are -1, the difference is 0 and the ratio 1.
  bool isPinch() { return current().m_touch_count > 1; }
  float getPinchPressDistance();
  float getPinchDistance();
  float getPinchDiffDistance() { return getPinchDistance() - getPinchPressDistance(); }
  float getPinchPerDistance();

  // As sampled in this frame's update, unfiltered.
  DeviceOrientation getDeviceOrientation() { return current().m_deviceOrientation; }
  Vec3 getAcceleration() { return current().m_acceleration; }

 private:
  static constexpr int32_t kNoFinger = -1;

  struct InputInfo {
    int32_t finger_id = kNoFinger;
    int32_t last_finger_id = kNoFinger;
    // Reported in this frame; and reported as ended.
    bool is_update = false;
    bool is_end = false;
    Vec3 org_pos;
    Vec3 pos;
    Vec3 last_pos;
    Vec3 move;
    Vec3 press_pos;
    Ref<SceneObject> slide_fx;
    bool is_slide_fx = false;

    // Free, at zero, without a trail. The screen position stays.
    void init();
  };

  float secondsSince(std::optional<double> time) const {
    return time ? static_cast<float>(m_update_time - *time) : 0;
  }
  const InputMgr& current();
  InputInfo slot(int32_t index);
  size_t slotIndex(const InputInfo& info) const { return &info - m_inputinfos.data(); }
  InputInfo* getInputInfo(int32_t finger_id, bool include_last);
  InputInfo* createInputInfo(int32_t finger_id);
  void follow(const Touch& touch, InputInfo& info);
  void beginPress(InputInfo& info);
  void followWithSlideFx(InputInfo& info);
  void releaseInputInfo();
  static void destroySlideFx(InputInfo& slot);
  void backUpdate();

  int64_t m_update_stamp = -1;
  int64_t m_back_stamp = -1;
  // Real seconds since start-up, as of the last update.
  double m_update_time = 0;
  std::optional<double> m_push_time;
  std::optional<double> m_notinput_time;
  int32_t m_touch_count = 0;
  std::array<InputInfo, ENABLE_TOUCH_COUNT> m_inputinfos;
  DeviceOrientation m_deviceOrientation = DeviceOrientation::Unknown;
  Vec3 m_acceleration{};
  Ptr<Template> resTapFx;
  Ptr<Template> resSlideFx;
};

inline InputMgr& inputMgr() { return *InputMgr::Instance(); }
