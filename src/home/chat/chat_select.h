#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "home/chat/chat_play.h"
#include "ui/lists/dynamic_list.h"
#include "ui/sliding/ui_in_out.h"

class ChatSelectInfo;
class ChatSelectFilter;

// The palette editor: the twelve favourite stamps of battle chat chosen from the owned ones. The
// palette edit scene fills it and stores what is confirmed; the screen sends nothing itself.
class ChatSelect : public TSceneBaseBehaviourSingleton<ChatSelect> {
 public:
  using Stamp = Ptr<const StampCsvData>;

  // One owned stamp; the lists and the edited palette share it.
  struct StampInfo {
    Stamp csv_data;
    int32_t list_idx = 0;
    // The slot that holds it, or -1.
    int32_t deck_idx = -1;
    Ptr<StampInfo> clone() const { return makePtr<StampInfo>(*this); }
  };

  // The owned stamps of one category that are not in the palette as filled.
  struct StampInfoList {
    StampDisplayOrderCsvData display_order;
    std::vector<Ptr<StampInfo>> stamp_info_list;
    bool valid = true;
    bool edit_valid = true;

    Ptr<StampInfo> Get(int32_t id) const;
    bool Remove(const StampCsvData& row);
    bool UpdateValid() { return std::exchange(valid, edit_valid) != edit_valid; }
    void InitEditValid() { edit_valid = valid; }
    void SwitchEditValid() { edit_valid = !edit_valid; }
  };

  void initialize(const std::vector<Stamp>& edit_deck, DRAVEL_TYPE dravel_type);
  void open();
  void close();
  bool _is_open() const { return m_is_open; }
  int32_t _remaining_num() const { return m_remaining_num; }
  Ptr<StampInfo> GetStampInfo(int32_t id) const;
  int32_t GetRemainingNum() const;
  void MakeStampList();
  void UpdateDisp();
  void UpdateFilter();
  void notifySelect(int32_t index);
  void notifyPlayChat(int32_t index);
  void notifyBack() override;

  std::vector<StampInfoList>& _stamp_list() { return m_stamp_list; }
  const std::vector<Ptr<StampInfo>>& _display_stamp_list() const { return m_display_stamp_list; }
  const std::vector<Ptr<StampInfo>>& edit_stamp_deck() const { return m_edit_stamp_deck; }

  void onCreate() override;

 private:
  std::vector<Ref<UI_InOutBtn>> buttons() const;
  void onEnter();
  void onShop();
  void onFilter();

  Ref<ChatSelectInfo> m_info;
  Ref<ChatSelectFilter> m_filter_menu;
  Ref<UI_InOutBtn> m_filter;
  Ref<UI_InOutBtn> m_enter_btn;
  Ref<UI_InOutBtn> m_shop_btn;
  Ref<UI_InOutBtn> m_back_btn;
  std::vector<StampInfoList> m_stamp_list;
  std::vector<Ptr<StampInfo>> m_display_stamp_list;
  std::vector<Ptr<StampInfo>> m_default_deck_list;
  std::vector<Ptr<StampInfo>> m_edit_stamp_deck;
  bool m_is_open = false;
  int32_t m_remaining_num = 0;
  COMPONENT(ChatSelect, SceneBaseBehaviour,
            BIND(m_info, m_filter_menu, m_filter, m_enter_btn, m_shop_btn, m_back_btn));
};

// The sliding panel of the stamp grid and the preview.
class ChatSelectInfo : public UI_InOutObject {
 public:
  void setDravel(DRAVEL_TYPE dravel_type);
  void updateDisp();
  void playChat(const ChatSelect::Stamp& row) { m_chat_preview->play(row); }

 private:
  Ref<ui::common::DynamicList> m_list;
  Ref<ChatPreview> m_chat_preview;
  COMPONENT(ChatSelectInfo, UI_InOutObject, BIND(m_list, m_chat_preview));
};

// The switches that show or hide the categories of the grid.
class ChatSelectFilter : public UI_InOutObject {
 public:
  void Initialize();
  void Switch();
  void UpdateDisplay() { m_list->updateItems(); }

 private:
  void OnOpen();
  void OnEditEnd();
  void OcClickClose();

  Ref<ui::common::DynamicList> m_list;
  COMPONENT(ChatSelectFilter, UI_InOutObject, BIND(m_list), HANDLERS(OnEditEnd, OcClickClose));
};

// One category switch.
class ChatSelectFilterItem : public ui::common::DynamicListItem {
 public:
  bool isValid() const;
  bool updateItem() override;
  void notifyClick(bool is_click) override;

 private:
  Ref<TextureWidget> m_tex;
  std::string m_last_load_tex_path;
  COMPONENT(ChatSelectFilterItem, DynamicListItem, BIND(m_tex));
};

// One stamp of the grid: a tap puts it into the palette or takes it out, a long press tries it.
class ChatSelectStampItem : public ui::common::DynamicListItem {
 public:
  bool isValid() const;
  bool updateItem() override;
  void setIcon();

  void onCreate() override;
  void onDestroyed() override;
  void onFrame() override;
  void notifyClick(bool is_click) override;
  void notifyMouseOver() override;
  void notifyMouseOut() override { m_is_over = false; }
  void notifyPress(bool) override { m_is_press = true; }
  void notifyRelease(bool) override { m_is_over = false; }
  void notifyScroll() override;

 private:
  void adoptIcon(Ref<SceneObject> made);
  const Ptr<ChatSelect::StampInfo>& entry() const;

  Ref<SceneObject> m_icon_link;
  Ref<Sprite> m_idx_sprite;
  Ref<ui::common::ChatSelectIcon> m_icon;
  bool m_is_press = false;
  bool m_is_over = false;
  Vec3 m_press_pos{};
  COMPONENT(ChatSelectStampItem, DynamicListItem, BIND(m_icon_link, m_idx_sprite));
};
