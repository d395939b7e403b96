/*
 * Takes a derived journey from launch through the home menu to the fusion screen, and returns once
 * the base slot can be tapped.
 */
#pragma once

#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"
#include "support/touch_prompt.h"

// A journey that starts on the experience fusion screen, its first-time guide already seen.
class FusionJourney : public AppTest {
 protected:
  void openFusion() {
    launchInto(SCENE_HOME);
    const auto tutorials = tutorial::TutorialMgr::Instance();
    // Or-ing keeps the flags that are already set. This comes before the menu taps, so the guides
    // count as seen when the fusion screen opens.
    tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::EXPFUSION,
                                                          TUTORIAL_FLAG::EXPFUSION_BASESELECT,
                                                          TUTORIAL_FLAG::EXPFUSION_MATERIALSELECT,
                                                          TUTORIAL_FLAG::CARDINVE));
    player.tap("Menu_Knight");
    player.wait(0.4);
    player.tap("Menu_Fusion");
    waitForScene(SCENE_CARDEXPFUSION);
    player.waitFor([&] { return player.canTap("m_base_slot"); }, "the base slot");
  }
};
