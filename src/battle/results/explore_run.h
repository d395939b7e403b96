#pragma once

#include "net/api/quest/explore.h"

namespace battle {

// What the result screens need of the explore, which the story owns: app/ connects these.
// Unbound, there is no explore.
struct ExploreRun {
  // The start reply of the running or finished run, or nothing.
  static inline Callback<const proto::ExploreStartReceiveData*()> start_data;
  // A new run with the selected deck; its start reply opens the stage.
  static inline Action start;
  // The end request of a run that a restart interrupted.
  static inline Action resend_end;
  // The explore's camera, whose object a flat battle's skill scripts are given; the main
  // camera of a flat battle gets one, when it has none, as the field arrives.
  static inline Callback<Ref<SceneObject>()> camera;
  // Gives the main camera the explore's camera control when it lacks one.
  static inline Action add_camera;

  static const proto::ExploreStartReceiveData* startData() {
    return start_data ? start_data() : nullptr;
  }
  static std::string stageName() {
    const auto* data = startData();
    return data ? data->stage.stage_name : std::string();
  }
  static std::string floorName() {
    const auto* data = startData();
    return data && !data->stage.floors.empty() ? data->stage.floors.front().floor_name
                                               : std::string();
  }
};

}  // namespace battle
