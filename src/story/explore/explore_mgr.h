#pragma once

#include "net/api/quest/explore.h"
#include "net/api/records/envelope.h"
#include "shared/singleton/ozm_component.h"

struct ExploreStageMapCsvData;

NAMED_ENUM(EXPLORE_EVENT_TYPE, int32_t, NONE, TREASUREBOX, TREASUREBOX_RARE, SYMBOL,
           sizeof_EXPLORE_EVENT_TYPE);

// One explore, from its start request to its end reply. A service: `ServiceLocator` makes it on
// first use and keeps it across scenes, and the run data outlasts the end, for the result screen.
class ExploreMgr : public OZMComponent {
 public:
  struct ExploreExecuteData {
    int32_t event_count = 0;
    Ptr<proto::ExploreStartReceiveData> enter_data;
    std::vector<proto::RewardInfo> reward_list;

    std::string stage_name() const;
    std::string floor_name() const;
    int32_t stage_mapid() const { return enter_data ? enter_data->stage.stage_mapid : -1; }
    int32_t event_count_max() const;
  };

  // The kind of an event, by which list the server filled.
  static EXPLORE_EVENT_TYPE GetEventType(const proto::ExploreEventInfo* info);

  bool is_busy() const { return m_is_busy; }
  // Makes an empty one when there is none.
  ExploreExecuteData& exec_data();
  void set_exec_data(std::optional<ExploreExecuteData> data) { m_exec_data = std::move(data); }
  bool has_exec_data() const { return m_exec_data.has_value(); }

  Ptr<const ExploreStageMapCsvData> select_stage_map_data() const;
  // The stage's music, or the default one without a map row.
  int32_t stage_bgm_id() const;
  // The current event, or nothing once the run is past its last.
  const proto::ExploreEventInfo* GetEventInfo() const;
  void AddReward(const proto::RewardInfo& reward);

  void ExploreStartSend();
  void ExploreEndSend();

  void onCreate() override;

 private:
  void sendStart(bool may_fetch_cards);
  void OnCardShow(bool success);
  void onExploreStart(const Ptr<proto::ExploreStartReceiveData>& data,
                      const proto::CommonReceiveData& cmndata);
  void refuseStart(const proto::CommonReceiveData& cmndata);
  void onExploreEnd(const Ptr<proto::ExploreEndReceiveData>& data,
                    const proto::CommonReceiveData& cmndata);

  bool m_is_busy = false;
  std::optional<ExploreExecuteData> m_exec_data;
  COMPONENT(ExploreMgr, OZMComponent);
};

// The manager, when one exists; never makes one.
Ref<ExploreMgr> exploreMgrIfAny();
