#pragma once

#include "app/scene/scene_base_behaviour.h"

// Entered when a battle's end was recorded but never answered: it sends that end request again,
// from the facts that the resume save restored, and the reply leads on as it would have.
class Comeback : public SceneBaseBehaviour {
 public:
  // What the page data names: the kind of save that was loaded.
  NAMED_ENUM(LOAD_RESULT, int32_t, S_EXPLORE, S_SOLOBATTLE, S_TEAMBATTLE, S_PVP, S_PVPONLINE,
             S_TEAMRACE);

  void notifyUpdateDisplay() override;
  void onDestroyed() override;

 private:
  COMPONENT(Comeback, SceneBaseBehaviour);
};
