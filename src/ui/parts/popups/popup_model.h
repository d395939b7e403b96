#pragma once

#include "shared/singleton/ozm_component.h"

class GachaExecutor;

namespace proto {
struct GachaPlay2ReceiveData;
struct MissionURLOpenReceiveData;
struct PopupInfo;
}  // namespace proto

namespace ui::gacha {
class GachaLineupWindow;
}

// What a pop-up window shows, by the keys of `PopupModel::UpdateParam`.
using PopupParam = std::map<std::string, std::string>;

// Sits beside each pop-up window: holds its record, turns it into the texts that the window shows,
// and carries out what its buttons ask for.
class PopupModel : public Component {
 public:
  struct UpdateParam {
    static constexpr std::string_view Body = "body";
    static constexpr std::string_view Button = "button";
    static constexpr std::string_view Title = "title";
    static constexpr std::string_view Price = "price";
    static constexpr std::string_view CrystalNum = "crystal num";
    static constexpr std::string_view NotEnoughMoney = "not enough money";
    static constexpr std::string_view NotRemainStock = "not remain stock";
    static constexpr std::string_view MissionName = "mission name";
    static constexpr std::string_view BannerUrl = "banner url";
    static constexpr std::string_view BannerOpenUrl = "banner open url";
  };
  static constexpr std::string_view TeamBattleDestinationFormat = "teambattle:";
  // How far the lineup window stands in front of the pop-up.
  static constexpr int32_t GACHA_LINENUP_WINDOW_OFFSET = 30;

  PopupModel();
  PopupModel(const PopupModel&) = delete;
  ~PopupModel() override;

  Callback<void(const PopupParam&)> updateUIEvent;
  Action processEndEvent;

  static PopupParam CreateUpdateDictionaly(const Ptr<proto::PopupInfo>& popupinfo);
  PopupParam CreateUpdateDictionaly() const { return CreateUpdateDictionaly(popupinfo); }
  // The boss that a quest pop-up leads to: 0 unless its destination names one.
  static int32_t questBossId(std::string_view destination);

  void Init(Ptr<proto::PopupInfo> info) { popupinfo = std::move(info); }
  void UpdateUI() { updateUIEvent(CreateUpdateDictionaly()); }
  bool isQuest() const;
  // The crystal price of what it offers.
  int32_t price() const;

  // Buys the first item that it offers, with the pop-up's id.
  void BuyItem();
  // Draws the first gacha that it offers, once the draw's windows are made.
  void PlayGacha();
  // A window of its draw is up, over the pop-up.
  bool isDrawing() const;
  void OpenWebView();
  // Everything that its gacha group gives.
  void OpenGachaLineUpWindow();
  void ChallengeMission();
  // False when the record is no quest pop-up.
  bool ChallengeQuest();

 protected:
  void onDestroyed() override;

 private:
  void OnURLOpenCheckReceive(const Ptr<proto::MissionURLOpenReceiveData>& receive_data);
  void OnGachaReceiveFunc(const proto::GachaPlay2ReceiveData& data);
  Routine playGacha();
  void onLineupCreated(Ref<SceneObject> obj);
  void openLineup();

  Ref<ui::gacha::GachaLineupWindow> m_lineup_window;
  Ptr<proto::PopupInfo> popupinfo;
  std::unique_ptr<GachaExecutor> gachaExecuter;
  // A lineup on its way: a model that goes before it comes takes its creation wall down.
  bool m_is_lineup_requested = false;
  COMPONENT(PopupModel, Component);
};
