#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "ui/lists/dynamic_list.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::cmn {
class CmnWindow02;
}

namespace menu {

// The kinds of data that a player may keep on the device or do without, in a window of their own.
class OptionDownloadWindow : public ui::cmn::CmnWindowBase {
 public:
  enum class DOWNLOAD_CATEGORY : int32_t {
    SOUND,
    MOVIE,
    PUPPET,
    CHANGE_MODEL,
    AVATAR_PARTS,
    sizeof_DOWNLOAD_CATEGORY
  };
  static constexpr int32_t kCategories = toInt(DOWNLOAD_CATEGORY::sizeof_DOWNLOAD_CATEGORY);

  // Makes sure that there is a patch system, and asks it for its list. A failure reports too.
  static void requestPatchList(Action on_report);
  // Asks in `window` whether to download or delete the category, and on a yes does it.
  static void confirmChange(Ref<ui::cmn::CmnWindow02> window, DOWNLOAD_CATEGORY category,
                            bool is_update, Ref<ui::common::DynamicList> rows);

  void update() { m_category_list->updateItems(); }

  void onCreate() override;

 private:
  void DoOpen() override;
  void DoClose() override;
  void DoNotifyBack() override { Close(); }
  void DoDestroy() override;

  void adoptConfirmWindow(Ref<ui::cmn::CmnWindow02> window);
  void onPatchList();
  void onClickFunction(DOWNLOAD_CATEGORY category, bool is_update);
  void onCloseBtn() { Close(); }

  Ref<Label> m_title_lbl;
  Ref<ui::common::DynamicList> m_category_list;
  Ref<ui::cmn::CmnWindow02> m_confirm_window;
  COMPONENT(OptionDownloadWindow, CmnWindowBase, BIND(m_title_lbl, m_category_list),
            HANDLERS(onCloseBtn));
};

}  // namespace menu

// One category, by its index: its size, and a button that downloads or deletes it.
class OptionDownloadCategoryListItem : public ui::common::DynamicListItem {
 public:
  using Category = menu::OptionDownloadWindow::DOWNLOAD_CATEGORY;

  // The button of a row, and whether it was the one that downloads.
  static inline Event<Category, bool> onClickCallback;

  bool updateItem() override;
  // In megabytes, of all its files, present or not.
  float getFileSize() const;
  // Whether it still has to be downloaded.
  bool isUpdate() const;

 private:
  Category category() const { return static_cast<Category>(m_index); }
  void onClickButton() { onClickCallback(category(), is_update); }
  void onClickDetailButton();

  Ref<Label> title_lbl;
  Ref<Label> size_lbl;
  Ref<Label> warning_lbl;
  Ref<Sprite> btn_sprite;
  Ref<Label> btn_label;
  std::string download_sprite_name;
  std::string delete_sprite_name;
  bool is_update = false;
  COMPONENT(OptionDownloadCategoryListItem, DynamicListItem,
            BIND(title_lbl, size_lbl, warning_lbl, btn_sprite, btn_label, download_sprite_name,
                 delete_sprite_name),
            HANDLERS(onClickButton, onClickDetailButton));
};
