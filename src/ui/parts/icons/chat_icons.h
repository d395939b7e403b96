/*
 * Declares the chat stamp icons and the category tab on top of the asynchronous picture loader.
 * The stamp setters are plain functions that pass on to the virtual `_setData` and
 * `_setDataFromID`, so a derived icon adds its drawing there and is reached through the same
 * public calls. The base asks for a file name only while `isValid` is true; the tab keeps the
 * base's answer, which is true, since its id alone picks the picture.
 */
#pragma once

#include "engine/prelude.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "ui/looks/color_change.h"
#include "ui/parts/icons/icon_image.h"

struct StampCsvData;

namespace ui::common {

// The picture of a chat stamp.
class ChatImage : public IconAsyncImage {
 public:
  void setData(Ptr<const StampCsvData> data) { _setData(std::move(data)); }
  // False, with no picture, for an unknown stamp.
  bool setDataFromID(int32_t id) { return _setDataFromID(id); }
  const Ptr<const StampCsvData>& data() const { return m_data; }
  bool isValid() const override { return static_cast<bool>(m_data); }
  // Only drops the record; the picture on screen stands until the next `updateImage`.
  void release() override { m_data = nullptr; }

 protected:
  // The size enters the file name at the next load and does not start one.
  void setSize(int32_t size) { m_size = size; }
  virtual void _setData(Ptr<const StampCsvData> data);
  virtual bool _setDataFromID(int32_t id);
  std::string getLoadIconPath() const override;

 private:
  Ptr<const StampCsvData> m_data;
  int32_t m_size = 10;

  COMPONENT(ChatImage, IconAsyncImage, BIND(m_size));
};

// A stamp to choose or to win: "Chat/Chat_00", 100 by 100. One without a picture shows its name.
class ChatSelectIcon : public ChatImage {
 public:
  static constexpr int32_t kDefaultSize = 10;

  void setColor(bool enable);
  // The default picture size, and no row.
  bool initialize() override;

  void onCreate() override;
  void onFirstFrame() override;
  void onDestroyed() override;

 protected:
  void _setData(Ptr<const StampCsvData> data) override;

 private:
  // Called when a stamp is bound and when the texture arrives, so the later of the two brings up
  // the mark.
  void showSoundMark();

  Ref<Sprite> m_base_sprite;
  Ref<Label> m_title_name_label;
  Ref<TextureWidget> m_sound_icon_tex;
  Ref<WidgetChildColorChange> m_color_change;
  Color m_enable_color = kWhite;
  Color m_disable_color = kDimmed;

  COMPONENT(ChatSelectIcon, ChatImage,
            BIND(m_base_sprite, m_title_name_label, m_sound_icon_tex, m_color_change,
                 m_enable_color, m_disable_color));
};

// The tab of a stamp category: "Chat/ChatCategory_00", 84 by 56. It starts selected.
class ChatCategoryImage : public IconAsyncImage {
 public:
  static constexpr std::string_view IMAGE_CHAT_CATEGORY_PATH = "05_Image_Assets/chat/category/";
  static constexpr int32_t kHistory = -1;
  static constexpr int32_t kFavorites = 0;

  void setData(int32_t category_id);
  void setSelected(bool select);

 protected:
  std::string getLoadIconPath() const override;

 private:
  // Differs from -1 and 0, so the first `setData`, even with `kFavorites`, counts as a change and
  // loads. Starting at 0 would leave the favourites tab without its picture.
  static constexpr int32_t kNoCategory = -2;

  Ref<Sprite> m_base_sprite;
  Ref<WidgetChildColorChange> m_color_change;
  Color m_selectedColor = kWhite;
  Color m_unSelectedColor = kWhite;
  std::string m_selectedSpriteName, m_unSelectedSpriteName;
  std::string m_historyImageName, m_favoriteImageName;
  int32_t m_category_id = kNoCategory;
  bool is_select = true;

  COMPONENT(ChatCategoryImage, IconAsyncImage,
            BIND(m_base_sprite, m_color_change, m_selectedColor, m_unSelectedColor,
                 m_selectedSpriteName, m_unSelectedSpriteName, m_historyImageName,
                 m_favoriteImageName));
};

}  // namespace ui::common
