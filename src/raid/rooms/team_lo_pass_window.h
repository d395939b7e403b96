#pragma once

#include "app/input/input_label.h"
#include "engine/widgets/controls/button.h"
#include "engine/widgets/label.h"
#include "net/api/raid/rooms.h"
#include "ui/dialogs/cmn_text_picker_window.h"
#include "ui/toggles/toggle.h"
#include "ui/windows/lazy_window.h"

// The lobby's search filter: a room's password, newcomers' rooms only, and three pickers that
// narrow one another: the kind of boss, its group and one boss of the group. The confirmed choice
// is kept on the device and put back each time the window opens.
class TeamLo_PassWindow : public ui::cmn::CmnWindowBase {
 public:
  static constexpr int32_t SELECT_ALL = 0;
  NAMED_ENUM(MODE, int32_t, TYPE, GROUP, QUEST, sizeof_MODE);
  NAMED_ENUM(ROOKIE_BTN_TYPE, int32_t, OFF, ON);
  static constexpr int32_t kModes = toInt(MODE::sizeof_MODE);

  // The choices of one picker: an id and its text at each position.
  class SearchList {
   public:
    std::string getStr(int32_t idx) const;
    int32_t getID(int32_t idx) const;
    // 0 for an id that is not offered.
    int32_t getNumFromID(int32_t id) const;
    bool ContainsID(int32_t id) const;
    const std::vector<std::string>& getStrAry() const { return m_str_list; }
    int32_t count() const { return static_cast<int32_t>(m_id_list.size()); }

    void updateTypeList();
    void updateGroupList(const std::string& all_txt, int32_t select_type_id);
    void updateQuestList(const std::string& all_txt, int32_t select_group_id,
                         const SearchList& group_list);

   private:
    void add(int32_t id, std::string text);
    void clear();

    std::vector<int32_t> m_id_list;
    std::vector<std::string> m_str_list;
  };

  Event<> onOKButtonFunc;
  Event<> onCancelButtonFunc;

  // After each completed search: stores what OK confirmed, and takes new boss lists.
  void updateSearchWindow();
  void updateSearchList();
  void getSearchData(proto::TeamBattleMultiRoomSearchSendData& record) const;
  bool isCheckPasswordErr() const;
  int32_t getSelectIndex(MODE mode) const { return m_select_idx_list.at(toInt(mode)); }
  void setSelectIndex(MODE mode, int32_t idx) { m_select_idx_list.at(toInt(mode)) = idx; }
  const SearchList& list(MODE mode) const;
  void resetRoomSearch() { m_is_search = false; }

  void onClickOK();
  void onClickClose();
  void onClickType() { openPicker(MODE::TYPE); }
  void onClickGroup() { openPicker(MODE::GROUP); }
  void onClickQuest() { openPicker(MODE::QUEST); }
  void OnDecisionButtonFunc(int32_t idx);

 protected:
  bool DoInitialize() override;
  void DoOpen() override;
  void DoNotifyBack() override;
  void DoDestroy() override;

 private:
  SearchList& list(MODE mode);
  void openPicker(MODE mode);
  void OnGroupStateChangeFunc(Ref<ui::common::ToggleBase> toggle, int32_t index);
  void OnSubmit(std::string str) { inputLimitedUI(str); }
  void save();
  void loadSave();
  void inputLimitedUI(const std::string& pass);
  // A picker's button, its label's colour and outline, and its label's text.
  void enableMode(MODE mode, bool is_enabled);
  void showChoice(MODE mode);
  void rebuildGroups();
  void rebuildQuests();

  Ref<InputLabel> m_pass;
  Ref<ui::common::ToggleGroup> m_rookie;
  // The two radios, which take no touch while disabled.
  std::vector<Ref<SceneObject>> m_rookie_btn;
  std::vector<Ref<engine::Button>> m_mode_btn_list;
  std::vector<Ref<Label>> m_mode_lbl_list;
  LazyWindow<ui::cmn::CmnTextPickerWindow> m_picker{"Cmn_WindowPicker",
                                                    {Global::ANCHOR::C, Global::LAYER::N_TOP}};
  std::array<SearchList, kModes> m_lists;
  std::array<int32_t, kModes> m_select_idx_list{};
  MODE m_mode = MODE::TYPE;
  Color m_lbl_enable_color = kWhite;
  Color m_lbl_disable_color{0.5f, 0.5f, 0.5f, 1};
  Color m_lbl_outline_color = kBlack;
  std::string m_select_all_text;
  bool m_is_save = false;
  bool m_is_search = false;
  COMPONENT(TeamLo_PassWindow, CmnWindowBase,
            BIND(m_pass, m_rookie, m_rookie_btn, m_mode_btn_list, m_mode_lbl_list),
            HANDLERS(onClickOK, onClickClose, onClickType, onClickGroup, onClickQuest));
};
