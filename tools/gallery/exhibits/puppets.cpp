/*
 * Poses two puppet models side by side at a chosen moment of a motion. Calling acting only builds
 * the set-up function; the tables are loaded and the models created when a stage runs it.
 */
#include "gallery/gallery.h"
#include "models/puppet/lapp_model.h"
#include "shared/masterdata/navi_tables.h"

namespace gallery {
namespace {

// Both navigators, that far into a motion.
SetUp acting(const char* group, int32_t number, double seconds) {
  // Captures by copy, because the function outlives this call.
  return [=](Stage& stage) {
    NaviDataContainer::Instance()->initialize();
    NaviCommentDataContainer::Instance()->initialize();
    stage.wait(0.3);
    for (const int32_t navi_id : {0, 1}) {
      const auto model = stage.showXml(R"(<Object component="LAppModel" scale="512"/>)")
                             ->getComponent<LAppModel>();
      // Id 0 stands at -260 and id 1 at 260.
      model->object()->set_localPosition({navi_id == 0 ? -260 : 260, 0, 0});
      model->Initialize(navi_id, {});
      model->startMotion(group, number, LAppDefine::PRIORITY_NORMAL);
    }
    stage.wait(seconds);
  };
}

const Exhibit kAtRest("puppets/at_rest", acting("idle", 0, 1));
const Exhibit kCheering("puppets/cheering", acting("game_restart", 4, 1.3));
const Exhibit kStartled("puppets/startled", acting("navi", 2, 0.7));

}  // namespace
}  // namespace gallery
