#pragma once

#include "engine/widgets/label.h"
#include "shared/singleton/singleton.h"

class Scriptor;
enum class CARD_RARITYRANK : int32_t;

namespace ui::battle {

// The count of cards won so far in the battle, one number for each rarity rank: bronze, silver
// and gold. A drop that is shown counts up with a small presentation.
class GetItemSet : public TComponentSingleton<GetItemSet> {
 public:
  static constexpr std::string_view IN_ANIM_NAME = "Cmn_Std_In02_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Cmn_Std_Out02_00";
  static constexpr std::string_view DIRECT_PLAYER_GETCARD_FILE_PATH = "player_getcard";
  static constexpr std::string_view DIRECT_NUM_LBL_VALUE_NAME = "num_lbl";
  static constexpr std::string_view DIRECT_NUM_VALUE_NAME = "num";
  static constexpr std::string_view DIRECT_RARITYRANK_VALUE_NAME = "rarityrank";

  bool initialize();
  bool isInitialized() const { return m_is_initialized; }
  void update(bool is_direct);
  // The script that counts the rank's label up, or none.
  Ptr<Scriptor> setGetCardNum(CARD_RARITYRANK rarityrank, int32_t num, bool is_direct);
  void uiInOut(bool is_in);
  void SetBuddy(bool is_buddy);
  const std::vector<Ref<Label>>& cardnum_lbls() const { return m_cardnum_lbls; }

 private:
  // False, and `script` none, when the load cannot start. A script whose file turns out missing
  // ends at once, and `on_missing` is called.
  static bool _loadScriptor(Ptr<Scriptor>& script, std::string_view file_name, Action on_missing);

  std::vector<Ref<Label>> m_cardnum_lbls;
  std::vector<Ref<SceneObject>> normalUIObj;
  std::vector<Ref<SceneObject>> buddyUIObj;
  bool m_is_initialized = false;
  std::vector<int32_t> m_cardnums;
  COMPONENT(GetItemSet, TComponentSingleton<GetItemSet>, BIND(m_cardnum_lbls),
            BIND_OPTIONAL(normalUIObj, buddyUIObj));
};

}  // namespace ui::battle
