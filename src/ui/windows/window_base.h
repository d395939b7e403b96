#pragma once

#include "shared/singleton/ozm_component.h"

namespace ui {

// A window that opens and closes with a clip, answers the back key, and destroys itself when the
// scene changes. Nothing can be touched while it opens. A closed one is only deactivated.
class WindowBase : public OZMComponent {
 public:
  // Each open and each close raises its post callback exactly once: when its clip ends, or when the
  // opposite cuts it short.
  Event<> preOpenCallback;
  Event<> postOpenCallback;
  Event<> preCloseCallback;
  Event<> postCloseCallback;

 protected:
  bool isInitialized = false;
  bool isBackButtonAutoClose = true;

 private:
  bool m_is_open = false;

 public:
  Event<> backKeyCallback;
  Event<> destoroyCallback;

  void onDestroyed() override;
  // Changes as soon as `Open` or `Close` is called.
  virtual bool isOpen() const { return m_is_open; }
  void set_isOpen(bool is_open) { m_is_open = is_open; }

 protected:
  // An empty name opens or closes within the call.
  virtual std::string_view InAnimationName() const { return "Cmn_Pop_In_00"; }
  virtual std::string_view OutAnimationName() const { return "Cmn_Pop_Out_00"; }

 public:
  void onCreate() override;

 protected:
  virtual bool DoInitialize() { return true; }
  virtual void DoDestroy() {}
  virtual void OnPreOpen() {}
  // Skipped, as `OnClosed` is, when the clip is cut short.
  virtual void OnOpened() {}
  virtual void OnPreClose() {}
  virtual void OnClosed() {}

 public:
  // What the back key reaches, open or not. True uses the key up.
  virtual bool OnNotifyBack();

 protected:
  virtual void DoNotifyBack() {}

 public:
  // Runs `DoInitialize` until that has succeeded once. Creation calls it.
  bool Initialize();
  virtual void Open();
  virtual void Close();
  bool isClosing() const { return m_motion == Motion::Closing; }
  // Its open or close animation is playing.
  bool isMoving() const { return m_motion != Motion::None; }
  void NotifyBackCloseFlgChange(bool b) { isBackButtonAutoClose = b; }
  void OnSceneChange();

  void onDisabled() override;

 protected:
  // Without it there is no wall, and a clip that is cut short raises no callback.
  bool m_guards_motion = true;

 private:
  enum class Motion { None, Opening, Closing };

  static constexpr std::string_view OPEN_ROUTINE = "PlayOpenAnimation";
  static constexpr std::string_view CLOSE_ROUTINE = "PlayCloseAnimation";

  Motion begin(Motion motion);
  void playClip(std::string_view clip, Routine wait, std::string_view name);
  // Each waits for its clip to end, and then ends the open or the close.
  Routine PlayOpenAnimation();
  Routine PlayCloseAnimation();
  Routine clipEnded();
  void finish();
  void lowerWall() const;

  Motion m_motion = Motion::None;
  COMPONENT(WindowBase, OZMComponent, HANDLERS(Open, Close));
};

}  // namespace ui

// A window that raises no touch wall.
class WindowBase : public ui::WindowBase {
 public:
  WindowBase() { m_guards_motion = false; }
  COMPONENT(WindowBase, ui::WindowBase);
};
