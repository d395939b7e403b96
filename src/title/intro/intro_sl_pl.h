#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/core/session.h"
#include "net/api/records/envelope.h"
#include "ui/dialogs/cmn_input_window.h"
#include "ui/dialogs/message_windows.h"
#include "ui/parts/pictures/character_images.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/windows/lazy_window.h"

namespace battle {
class CharaModel;
}

// One of the commanders to choose from.
class IntroSlPlChr : public UI_InOutObject {
 public:
  void onFirstFrame() override;

 private:
  void OnClick();

  Ref<ui::common::DravelImage> m_dravel_image;
  DRAVEL_TYPE m_dravel_type{};
  COMPONENT(IntroSlPlChr, UI_InOutObject, BIND(m_dravel_image, m_dravel_type), HANDLERS(OnClick));
};

// The large picture of the chosen one.
class IntroSlPlInfoChr : public UI_InOutObject {
 public:
  void SetDravel(DRAVEL_TYPE type);

 private:
  Ref<ui::common::DravelImage> m_dravel_image;
  COMPONENT(IntroSlPlInfoChr, UI_InOutObject, BIND(m_dravel_image));
};

// Its name, description and credits.
class IntroSlPlInfo : public UI_InOutObject {
 public:
  void SetDravel(DRAVEL_TYPE type);

 private:
  Ref<Label> m_cv_label;
  Ref<Label> m_illust_label;
  Ref<Label> m_info_label;
  // Its sprite's name ends in the type's two digits.
  Ref<Sprite> m_name_sprite;
  COMPONENT(IntroSlPlInfo, UI_InOutObject,
            BIND(m_cv_label, m_illust_label, m_info_label, m_name_sprite));
};

// The buttons that play a voice sample and, after a question, settle the choice.
class IntroSlPlSideBtn : public UI_InOutObject {
 public:
  void SetDravel(DRAVEL_TYPE type) { m_dravel_type = type; }

 private:
  void OnClickOK();
  void OnOpen(Ref<ui::cmn::CmnWindow02> window);
  void OnClickVoice();

  DRAVEL_TYPE m_dravel_type{};
  LazyWindow<ui::cmn::CmnWindow02> m_cmn_window02{"Cmn_Window02"};
  COMPONENT(IntroSlPlSideBtn, UI_InOutObject, HANDLERS(OnClickOK, OnClickVoice));
};

class IntroSlPlBackBtn : public UI_InOutObject {
  void OnClickBack();
  COMPONENT(IntroSlPlBackBtn, UI_InOutObject, HANDLERS(OnClickBack));
};

// The commander choice: a type and a name, from which the server makes the user.
class IntroSlPl : public TSceneBaseBehaviourSingleton<IntroSlPl> {
 public:
  NAMED_ENUM(STEP, int32_t, TOP, SELECT, NAME, END);

  void OnSelect(DRAVEL_TYPE type);
  void OnBack();
  void OnDecision();

  void notifyBack() override;
  void onDestroyed() override;

 private:
  Routine PreStart() override;
  Routine PostStart() override;
  void OnUpdate() override;

  void bindVoices();
  void LoadModel(DRAVEL_TYPE type);
  void OnLoadModel(Ref<SceneObject> model, DRAVEL_TYPE type);
  void showChosenModel();
  // Touches are blocked until it has gone.
  void closeDetails(Action closed);
  void OnNameInput(std::string text);
  void OnUserCreate(const Ptr<proto::UserCreateReceiveData>& data,
                    const proto::CommonReceiveData& cmndata);

  Ref<TextureWidget> m_background;
  // The models stand on it.
  Ref<SceneObject> m_stage;
  std::vector<Ref<IntroSlPlChr>> m_chr;
  Ref<IntroSlPlInfoChr> m_select_chr;
  Ref<IntroSlPlInfo> m_select_info;
  Ref<IntroSlPlSideBtn> m_side_btn;
  Ref<IntroSlPlBackBtn> m_back_btn;
  Ref<UI_InOutObject> m_title;
  Ref<ui::cmn::CmnInputWindow> m_input_name_window;
  Ref<SceneObject> m_wait_msg_obj;

  std::vector<std::string> m_bind_cpk_list;
  // A type is entered when its load has ended; with nothing when that failed.
  std::map<DRAVEL_TYPE, Ref<SceneObject>> m_dravel_model;
  STEP m_step = STEP::TOP;
  proto::UserCreateSendData m_send_data;
  COMPONENT(IntroSlPl, SceneBaseBehaviour,
            BIND(m_background, m_stage, m_chr, m_select_chr, m_select_info, m_side_btn, m_back_btn,
                 m_title, m_input_name_window, m_wait_msg_obj));
};
