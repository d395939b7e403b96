#pragma once

#include "ui/parts/popups/popup_model.h"
#include "ui/windows/window_base.h"

namespace engine {
class Label;
class Texture;
class TextureWidget;
}  // namespace engine

namespace proto {
struct UserInfo;
}

class WidgetChildColorChange;

namespace ui {

// The base of the windows that show a server pop-up: title, body, crystals, price, a warning and a
// banner, filled from `PopupModel`'s texts. Each widget is optional. However the window ends, the
// pop-up queue hears of it once.
class PopupWindowBase : public WindowBase {
 public:
  // Activates the window and fills it.
  void UpdateUI(const PopupParam& param);

 protected:
  bool DoInitialize() override;
  void DoDestroy() override;
  void OnClosed() override;
  void DoNotifyBack() override { OnCancelButton({}); }
  virtual void UpdateUIOverride(const PopupParam& /*param*/) {}

 public:
  // False while the main button is greyed out.
  virtual bool isBtnEnabled() const;

 protected:
  static bool has(const PopupParam& param, std::string_view key) {
    return param.contains(std::string(key));
  }
  static std::string valueOf(const PopupParam& param, std::string_view key);

  // Tells the server that it was seen, then closes.
  void OnCancelButton(Ref<SceneObject> button);

  Action clickBannerButtonEvent;
  Ref<Label> m_title;
  Ref<Label> m_crystal_num;
  Ref<Label> m_body;
  Ref<Label> m_price;
  Ref<Label> m_warning_lbl;
  Ref<TextureWidget> m_bunner_texture;
  Ref<WidgetChildColorChange> m_btn_color;
  Color disable_color{0.5f, 0.5f, 0.5f, 1};
  Color enable_color{1, 1, 1, 1};
  bool m_is_notice_popupmgr = false;
  bool is_busy = false;

 private:
  void fill(const PopupParam& param);
  void updateUserInfoCoinReceived(const Ptr<proto::UserInfo>& user_info);
  void UpdateUIBanner(const std::string& banner_url);
  void OnLoadTexture(Ptr<Texture> tex);
  void OnClickBanner(Ref<SceneObject> button);
  void noticePopupMgr();

  COMPONENT(PopupWindowBase, WindowBase,
            BIND_OPTIONAL(m_title, m_crystal_num, m_body, m_price, m_warning_lbl, m_bunner_texture,
                          m_btn_color),
            HANDLERS(OnClickBanner, OnCancelButton));
};

}  // namespace ui
