#pragma once

#include <algorithm>
#include <functional>

#include "support/player.h"
#include "ui/touch/touch_screen.h"

// A tap catcher that asks for its touch and has come in, so that a touch now reaches it.
inline bool touchPromptIsReady() {
  return std::ranges::any_of(SceneObject::findComponents<ui::common::TouchScreen>(),
                             [](const Ref<ui::common::TouchScreen>& touch) {
                               const auto clip = touch->touch_screen_anim();
                               return touch->is_touch_screen() && !(clip && clip->isPlaying());
                             });
}

// Waits for the touch prompt, then touches the screen as a player who has read it.
inline void tapTouchPrompt(Player& player, Player::Place place = Player::Place::current()) {
  player.waitFor(touchPromptIsReady, "a touch prompt that takes the touch", place);
  player.wait(0.1);
  player.tapScreen();
}

// Touches each prompt as it comes until the condition holds, a few at most.
inline void tapTouchPromptsUntil(Player& player, const std::function<bool()>& condition,
                                 std::string_view what,
                                 Player::Place place = Player::Place::current()) {
  for (int taps = 0; taps < 8 && !condition(); ++taps) {
    player.waitFor([&] { return condition() || touchPromptIsReady(); }, what, place);
    if (condition()) break;
    player.wait(0.1);
    player.tapScreen();
  }
  player.waitFor(condition, what, place);
}
