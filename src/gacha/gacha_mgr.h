#pragma once

#include "engine/core/awaitables.h"
#include "gacha/draw/gacha_checker.h"
#include "net/api/gacha/catalogue.h"
#include "net/api/gacha/draw.h"
#include "net/api/records/envelope.h"
#include "shared/singleton/singleton.h"

namespace gacha {

NAMED_ENUM(GACHA_PLAY_TYPE, int32_t, SINGLE, MULTI);

}  // namespace gacha

// The service behind the gacha screens: it sends the gacha requests, keeps their replies for one
// visit to the gacha screens, and hands each reply to the screen that asked for it.
class GachaMgr : public OZMComponent {
 public:
  using Envelope = proto::CommonReceiveData;
  using GiftList = std::vector<proto::RewardInfo>;
  using LineupRecord = Ptr<proto::GachaLineupShow2ReceiveData>;
  using SelectLineupRecord = Ptr<proto::GachaSelectLineupShowReceiveData>;

  // Items that only stand in the lists. The first is a random gift, whose `num` is the index of the
  // list of what it may be; the second is a blank.
  static constexpr int32_t GachaRandomGiftListIconID = 6032;
  static constexpr int32_t GachaRandomGiftEmptyIconID = 6033;

  const Ptr<proto::GachaShowReceiveData>& gachashow() const { return m_GachaShow; }
  bool is_busy() const { return m_is_busy.isBusy(); }

  // The request hash of a draw by this user.
  static std::string GachaHash(int32_t userid);

  // Settles once the catalogue has come, or the transport has given the request up, as `is_busy`
  // ends.
  Pending<> GachaShowSend();
  // The caller fills all but the hash. The gacha's type is not sent.
  void GachaPlaySend(proto::GachaPlay2SendData data, GACHA_TYPE gacha_type);
  void ResetBoxGachaSend(int32_t gacha_id);
  // Each of these four runs its callback once, when its own reply has come, after a failure too.
  // The first two answer at once from what is held, looking up only the first id.
  void GachaLineupShow2Send(std::vector<int32_t> gachaids, Action callback, int32_t popupid = 0);
  void GachaSelectLineupShowSend(int32_t gachaid, Action callback);
  void GachaSelectedListShowSend(int32_t gachaid, Action callback);
  void GachaOddsShowSend(int32_t gacha_id, int32_t popup_id, Action callback);

  LineupRecord GetGachaLineup(int32_t gachaid);
  SelectLineupRecord GetGachaSelectLineup(int32_t gachaid);
  Ptr<proto::GachaSelectedListShowReceiveData> GetGachaSelectedList(int32_t gachaid) const;
  void ClearGachaLineup();

  void InitGachaGift(const proto::GachaInfo& gacha);
  void ClearGachaGift() { listGachaGift.clear(); }

  // No gift lists and a blank odds record, as on creation.
  void Init();
  void onCreate() override;

  // The replies to its requests.
  void onGachaShow(const Ptr<proto::GachaShowReceiveData>& data, const Envelope& cmndata);
  void onGachaPlay(const Ptr<proto::GachaPlay2ReceiveData>& data, const Envelope& cmndata);
  void OnResetBoxGacha(const Ptr<proto::GachaBoxResetReceiveData>& data, const Envelope& cmndata);
  void OnGachaLineupShow2Send(const Ptr<proto::GachaLineupShow2ReceiveData>& data,
                              const Envelope& cmndata);
  void OnGachaSelectLineupShowSend(const Ptr<proto::GachaSelectLineupShowReceiveData>& data,
                                   const Envelope& cmndata);
  void OnGachaSelectedListShowSend(const Ptr<proto::GachaSelectedListShowReceiveData>& data,
                                   const Envelope& cmndata);
  void OnGachaOddsShowSend(const Ptr<proto::GachaOddsShowReceiveData>& data,
                           const Envelope& cmndata);

 private:
  // Whether the reply is to be kept: all but a refused one, which opens the error dialog that leads
  // home. The waiting callback runs either way.
  bool acceptShown(const Envelope& cmndata);
  void waitShown(Action callback);
  // Runs the callback of the oldest of the four requests still unanswered.
  void notifyShown();
  void onGivenUp();

 public:
  // The last draw reply, and the gacha of the last draw sent.
  Ptr<proto::GachaPlay2ReceiveData> gachaPlayReceiveData;
  Ptr<proto::GachaInfo> lastPlayGachaInfo;
  // The gacha whose confirmation was opened last.
  Ptr<proto::GachaInfo> selectGachaInfo;

 private:
  Ptr<proto::GachaShowReceiveData> m_GachaShow;
  // From the sending of a catalogue, draw or box reset until its reply is handled.
  BusyRequests m_is_busy;

 public:
  gacha::GACHA_PLAY_TYPE gachaPlayType = gacha::GACHA_PLAY_TYPE::SINGLE;
  // Each hears the next reply only, failures too, and is then dropped.
  Event<const proto::GachaPlay2ReceiveData&, const Envelope&> onGachaPlayFunc;
  Event<const proto::GachaBoxResetReceiveData&, const Envelope&> onResetBoxGachaFunc;

 private:
  // Oldest first: the transport sends one request at a time and answers them in that order, so
  // a second request sent before the first is answered does not take the first one's place.
  std::deque<Action> m_notify_show_cb;
  std::vector<LineupRecord> m_lineup_list;
  LineupRecord m_last_lineup;
  std::vector<SelectLineupRecord> m_select_lineup_list;
  SelectLineupRecord m_last_select_lineup;
  Ptr<proto::GachaSelectedListShowReceiveData> m_selected_list =
      makePtr<proto::GachaSelectedListShowReceiveData>();

 public:
  // The first list has the gifts, and each further one the possible rewards of a random gift.
  std::vector<GiftList> listGachaGift;
  Ptr<proto::GachaOddsShowReceiveData> gachaOddData;
};
