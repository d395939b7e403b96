#pragma once

#include "engine/prelude.h"
#include "engine/widgets/controls/button.h"

// One tab of a row: in its own colour while active, and otherwise in the pressed colour. Tabs are
// told apart by their objects' names.
class UITabColor : public ButtonColor {
 public:
  int32_t tab_index() const { return m_tab_index; }
  bool isActivated() const { return mActivate; }

  // Deactivates the others of its row. With `highlighted_chk`, only while the finger is over it.
  virtual void Activate(bool highlighted_chk);
  virtual void Inactivate();

  void onFirstFrame() override { start(); }

 protected:
  // Shows no colour of its own.
  void OnHover(bool isOver) override;
  void OnPress(bool isPressed) override;

 private:
  // Takes the target's own colour and finds the tabs of its row, once.
  void start();
  void show(bool active);

  bool mActivate = false;
  bool mStarted = false;
  // Coloured like the target.
  std::vector<Ref<SceneObject>> tweenTargetSub;
  // Every tab of its row, itself and hidden ones too.
  std::vector<Ref<UITabColor>> tab_list;
  int32_t m_tab_index = 0;
  COMPONENT(UITabColor, ButtonColor, BIND(tweenTargetSub, m_tab_index));
};
