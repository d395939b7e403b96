#pragma once

#include "shared/singleton/ozm_component.h"

namespace proto {
struct MissionURLOpenReceiveData;
struct PopupInfo;
}  // namespace proto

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

  Callback<void(const PopupParam&)> updateUIEvent;

  static PopupParam CreateUpdateDictionaly(const Ptr<proto::PopupInfo>& popupinfo);
  PopupParam CreateUpdateDictionaly() const { return CreateUpdateDictionaly(popupinfo); }
  // The boss that a quest pop-up leads to: 0 unless its destination names one.
  static int32_t questBossId(std::string_view destination);

  void Init(Ptr<proto::PopupInfo> info) { popupinfo = std::move(info); }
  void UpdateUI() { updateUIEvent(CreateUpdateDictionaly()); }
  bool isQuest() const;
  // The crystal price of what it offers.
  int32_t price() const;

  void OpenWebView();
  void ChallengeMission();
  // False when the record is no quest pop-up.
  bool ChallengeQuest();

 private:
  void OnURLOpenCheckReceive(const Ptr<proto::MissionURLOpenReceiveData>& receive_data);

  Ptr<proto::PopupInfo> popupinfo;
  COMPONENT(PopupModel, Component);
};
