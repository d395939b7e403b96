/*
 * Shows a member's burst gauge and switches the panel between its normal, transformable and
 * transformed looks. `SetBuddy` derives the look from the burst state, then
 * `changeBurstGaugeState` redraws text, effects and bars to match. `setBurstGauge` either jumps to
 * a value or starts a count that `onFrame` advances through `updateBurstGauge`. `initialize` has
 * to run first: it prepares the bars, the lap sprite format and the member type by which data is
 * looked up.
 */
#include "battle/hud/buddies/dravel_panel_buddy_group.h"

#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "fx/game/effect_mgr.h"
#include "shared/text/str_table.h"
#include "ui/looks/color_change.h"

REGISTER_COMPONENT(ui::battle::DravelPanelBuddyGroup);

namespace ui::battle {

namespace {

namespace bt = ::battle;
using STATE = USER_BURST_GAUGE_STATE;
using Type = DravelPanelBuddyGroup::Type;

// A full lap of the gauge before a burst.
constexpr int64_t kGaugeFull = 100;
// The lap number that ends a lap bar's sprite name.
constexpr std::string_view kLapFormat = "{0:d2}";

// The panel's widgets may be unbound; a null one is skipped.
template <class W>
void showIf(const Ref<W>& widget, bool is_show) {
  if (widget) widget->object()->setActive(is_show);
}

std::string withoutState(const std::string& name) {
  return name.substr(0, name.size() < 2 ? 0 : name.size() - 2);
}

}  // namespace

// Any type other than these three changes no widget and is merely stored. The break bar is hidden
// in each look, and `updateBurstGauge` shows it again when the state is `BREAK`.
void DravelPanelBuddyGroup::BuddyChangeUIGroup::SetType(Type type_) {
  const bool normal = type_ == Type::Normal;
  const bool before = type_ == Type::Transformable;
  const bool after = type_ == Type::AfterTransformation;
  if (normal || before || after) {
    for (const Ref<Sprite>& sprite : {jobIcon, hpBase, hpCover}) showIf(sprite, !after);
    showIf(burstGaugeLabel, !normal);
    showIf(burstBarBase, !normal);
    showIf(beforeBurstBar, before);
    showIf(afterBurstBar, after);
    showIf(dmyBurstBar, after);
    showIf(breakBurstBar, false);
    showIf(burstBarCover, !normal);
    if (burstBarCover && !normal && !BurstGaugeSpriteFormat.empty()) {
      // The cover's sprite number is 1 after the transformation and 0 before it. `fmt::runtime` is
      // needed because the format is a bound value, not a compile-time constant.
      burstBarCover->set_spriteName(
          fmt::format(fmt::runtime(BurstGaugeSpriteFormat), after ? 1 : 0));
    }
    for (const Ref<Sprite>& sprite : {hpBaseBuddy, hpCoverBuddy, jobIconBuddy, faceBaseBuddy}) {
      showIf(sprite, after);
    }
    showIf(emblem, !after);
    showIf(burstEmblem, after);
  }
  // Kept because `updateBurstGauge` and `updateBurstPerText` choose by it later.
  type = type_;
}

Ptr<bt::MemberData> DravelPanelBuddyGroup::member() const {
  const auto params = bt::BattleParamMgr::getInstance();
  return params ? params->getMemberData(m_member_type) : nullptr;
}

bool DravelPanelBuddyGroup::initialize(BATTLE5_MEMBER_TYPE member_type) {
  if (const auto& bar = m_buddy_ui_grp.beforeBurstBar) {
    bar->initialize();
    if (const auto colors = getComponent<WidgetChildColorChange>()) {
      colors->updateWidgetList(true, false);
    }
  }
  if (const auto& bar = m_buddy_ui_grp.afterBurstBar) {
    bar->initialize();
    const auto sprite = bar->getComponent<Sprite>();
    // Turns the bar's sprite name into a pattern: "bar_01" gives "bar_{0:d2}", which
    // `updateBurstGauge` fills with the lap number.
    m_burstbar_spritename_fmt =
        (sprite ? withoutState(sprite->spriteName()) : std::string()) + std::string(kLapFormat);
  }
  m_member_type = member_type;
  return true;
}

// Swaps just the two job icons. `SetType` writes the same ones, so the next `SetBuddy` overrides
// this.
void DravelPanelBuddyGroup::SetJobIcon(bool isBurst) {
  showIf(m_buddy_ui_grp.jobIcon, !isBurst);
  showIf(m_buddy_ui_grp.jobIconBuddy, isBurst);
}

void DravelPanelBuddyGroup::SetBuddy() {
  const auto data = member();
  if (!data) return m_buddy_ui_grp.SetType(Type::Normal);
  Type type = Type::Normal;
  if (data->dravel) {
    switch (data->dravel->burst_state) {
      case STATE::NORMAL:
      // `BREAK` shares the look of `NORMAL`; the break bar, text and loop effect set it apart.
      case STATE::BREAK: type = Type::Transformable; break;
      case STATE::BURST: type = Type::AfterTransformation; break;
      default: break;
    }
  }
  // Has to precede the redraw below, which reads both the stored type and which bars are active.
  m_buddy_ui_grp.SetType(type);
  if (!data->dravel) return;
  updateBurstGaugeLoopFx(*data->dravel);
  changeBurstGaugeState(*data);
}

// Text and effects use `memberdata`, but `updateBurstGauge` looks the member up again by
// `m_member_type`. Pass this panel's own member, or the two halves will disagree.
void DravelPanelBuddyGroup::changeBurstGaugeState(const bt::MemberData& memberdata) {
  if (!memberdata.dravel) return;
  const auto& dravel = *memberdata.dravel;
  updateBurstPerText(dravel.burst_gauge, dravel.burst_state);
  updateBurstGaugeLoopFx(dravel);
  UpdateDravelIconFx(memberdata);
  // A count under way goes on to its end.
  updateBurstGauge(dravel.burst_gauge);
}

void DravelPanelBuddyGroup::setBurstGauge(int64_t burst, bool lerp) {
  const auto data = member();
  if (!data || !data->dravel) return;
  if (lerp) {
    // Starts from the value reached so far, so a new target in mid-count causes no jump: at 40 on
    // the way to 80, a call with 120 counts on from 40 to 120. The text below shows the target at
    // once.
    m_burstbar_lerp.init(m_burstbar_lerp.getValue(), static_cast<double>(burst),
                         BURST_GAUGE_ANIM_TIME, 0, Lerp::MODE::ONCE);
  } else {
    // Start and end are equal, so a later count sets out from this value.
    m_burstbar_lerp.init(static_cast<double>(burst), static_cast<double>(burst), 0);
    updateBurstGauge(burst);
  }
  updateBurstPerText(burst, data->dravel->burst_state);
}

void DravelPanelBuddyGroup::onFrame() {
  if (m_burstbar_lerp.isEnd()) return;
  m_burstbar_lerp.update(Time::delta());
  // Cuts the fraction off, so 99.9 still counts as 99 and the full-gauge effect waits for a real
  // 100.
  const auto value = static_cast<int64_t>(m_burstbar_lerp.getValue());
  updateBurstGauge(value);
  updateBurstGaugeMaxFx(value);
}

void DravelPanelBuddyGroup::updateBurstGauge(int64_t val) {
  const auto data = member();
  if (!data || !data->dravel) return;
  const STATE state = data->dravel->burst_state;
  auto& ui = m_buddy_ui_grp;
  showIf(ui.breakBurstBar, state == STATE::BREAK);
  // The lap bars keep their last values while the break bar is shown.
  if (state == STATE::BREAK) return;
  for (const auto& bar : {ui.afterBurstBar, ui.beforeBurstBar}) {
    // The bar's maximum is the divisor below, so a bar that is not set up or has no maximum stops
    // the whole redraw.
    if (bar && (!bar->initialized() || bar->max() <= 0)) return;
  }
  int64_t below = 0;
  if (const auto& bar = ui.afterBurstBar) {
    const auto lap = static_cast<int64_t>(bar->max());
    // Splits the value into finished laps and a remainder. With a lap of 100, 250 gives a bar at
    // 50, sprite 03 and lap 2 below it. An exact 200 would leave the bar empty, so it is drawn as
    // a full second lap: sprite 02 with lap 1 below. At 0 the bar is empty with sprite 01.
    int64_t q = val / lap;
    const int64_t r = val % lap;
    if (q > 0 && r == 0) {
      bar->setValue(static_cast<double>(lap));
      --q;
    } else {
      bar->setValue(static_cast<double>(r));
    }
    if (const auto sprite = bar->getComponent<Sprite>()) {
      sprite->set_spriteName(formatText(m_burstbar_spritename_fmt, q + 1));
    }
    if (bar->object()->activeSelf()) below = q;
  }
  if (const auto& bar = ui.beforeBurstBar) {
    const auto lap = static_cast<int64_t>(bar->max());
    // Before the burst the bar stops at one full lap, so 250 shows as 100. Otherwise it wraps like
    // the other bar: 250 shows as 50 and 200 as a full 100.
    if ((state == STATE::NORMAL || ui.type == Type::Transformable) && val >= lap) {
      bar->setValue(static_cast<double>(lap));
    } else {
      const int64_t r = val % lap;
      bar->setValue(static_cast<double>(r != 0 ? r : val / lap > 0 ? lap : 0));
    }
    if (const auto sprite = bar->getComponent<Sprite>()) sprite->set_color(kWhite);
    // This bar has no laps beneath it, so while it is active the dummy bar stays hidden.
    if (bar->object()->activeSelf()) below = 0;
  }
  if (const auto& dummy = ui.dmyBurstBar) {
    // The dummy shows the last finished lap behind the running one, so the part not yet refilled
    // keeps that lap's sprite.
    dummy->object()->setActive(below > 0);
    if (below > 0) {
      dummy->set_spriteName(formatText(m_burstbar_spritename_fmt, below));
    }
  }
}

void DravelPanelBuddyGroup::updateBurstPerText(int64_t burst, STATE state) {
  const auto& label = m_buddy_ui_grp.burstGaugeLabel;
  if (!label) return;
  // Restores the normal colours first, because the label keeps the ones that an empty gauge in
  // `BURST` gave it.
  label->set_color(m_guage_normal_num_base_color);
  label->set_outline(m_guage_normal_num_outline_color);
  const auto number = [&] { return StrTable::format(StrTable::BATTLE_BURST, 14, 0, burst); };
  const auto text = [&](int32_t id) { return StrTable::getString(StrTable::BATTLE_BURST, 14, id); };
  switch (state) {
    case STATE::BREAK: return label->set_text(text(2));
    case STATE::BURST:
      if (burst <= 0) {
        label->set_color(m_guage_break_num_base_color);
        label->set_outline(m_guage_break_num_outline_color);
        return label->set_text(number());
      }
      // `BURST` with the `Transformable` look occurs when the state has changed but `SetBuddy` has
      // not yet run; the label then keeps the text of a full gauge.
      return label->set_text(m_buddy_ui_grp.type == Type::Transformable ? text(1) : number());
    case STATE::NORMAL: return label->set_text(burst >= kGaugeFull ? text(1) : number());
    default: return label->set_text(number());
  }
}

// Copies the sprite's local position, so the effect lines up when both share a parent space. The z
// value is one less than the sprite's to keep the two apart in depth.
void DravelPanelBuddyGroup::place(const Ref<SceneObject>& fx, const Ref<Sprite>& over) const {
  fx->set_localScale(m_burst_gauge_fx_scale);
  const Vec3 pos = over->object()->localPosition();
  fx->set_localPosition({pos.x, pos.y, pos.z - 1});
}

// Can be called on every refresh: the loop effect is requested when `BREAK` begins and removed
// when it ends.
void DravelPanelBuddyGroup::updateBurstGaugeLoopFx(const bt::MemberData::Dravel& dravel_data) {
  const auto& cover = m_buddy_ui_grp.burstBarCover;
  if (!cover || !m_fx_base_obj) return;
  if (dravel_data.burst_state != STATE::BREAK) {
    m_burstgauge_fx_state = STATE::NONE;
    if (m_burstgauge_loopfx) destroy(m_burstgauge_loopfx);
    m_burstgauge_loopfx = nullptr;
    return;
  }
  if (m_burstgauge_fx_state == STATE::BREAK) return;
  // Set when the effect is requested, not when it arrives, so further calls during loading do not
  // request a second one.
  m_burstgauge_fx_state = STATE::BREAK;
  if (m_burstgauge_loopfx) destroy(m_burstgauge_loopfx);
  m_burstgauge_loopfx = nullptr;
  EffectMgr::Instance()->create2DAsync(BURST_GAUGE_BREAK_FX_NAME, m_fx_base_obj, 0.0f,
                                       bind(this, [this](Ref<SceneObject> fx) {
                                         if (!fx) return;
                                         m_burstgauge_loopfx = fx;
                                         place(fx, m_buddy_ui_grp.burstBarCover);
                                       }));
}

void DravelPanelBuddyGroup::updateBurstGaugeMaxFx(int64_t burst) {
  const auto& cover = m_buddy_ui_grp.burstBarCover;
  // Arms the effect again whenever the gauge is below full, even if the checks below return. A
  // count of 98, 100, 103 plays it once at 100; after a drop to 40, refilling plays it again.
  if (burst < kGaugeFull) m_is_max_fx_played = false;
  if (!m_fx_base_obj || !cover || burst < kGaugeFull || m_is_max_fx_played) return;
  const auto data = member();
  // Returns before the flag is set, so a full gauge in another state does not use up the effect.
  if (!data || !data->dravel || data->dravel->burst_state != STATE::NORMAL) return;
  // Once as the gauge fills, not on every frame of its count.
  m_is_max_fx_played = true;
  EffectMgr::Instance()->create2DAsync(BURST_GAUGE_START02_FX_NAME, m_fx_base_obj, 0.0f,
                                       bind(this, [this](Ref<SceneObject> fx) {
                                         if (fx) place(fx, m_buddy_ui_grp.burstBarCover);
                                       }));
}

// Unlike the loop effect, this one is destroyed and requested anew on each call while the state is
// `BURST`.
void DravelPanelBuddyGroup::UpdateDravelIconFx(const bt::MemberData& memberdata) {
  const auto& icon = m_buddy_ui_grp.jobIconBuddy;
  if (!icon || !memberdata.dravel) return;
  if (m_dravel_icon_fx) destroy(m_dravel_icon_fx);
  m_dravel_icon_fx = nullptr;
  if (memberdata.dravel->burst_state != STATE::BURST) return;
  // The effect names count from 0 and the dravel types from 1, so type 1 uses effect 0.
  const int32_t type = toInt(DRAVEL_TYPE(memberdata.dravel->user_data.dravel_type)) - 1;
  EffectMgr::Instance()->create2DAsync(formatText(DRAVEL_ICON_BURST_FX_NAME, type),
                                       icon->object()->parent(), 0.0f,
                                       bind(this, [this](Ref<SceneObject> fx) {
                                         if (!fx) return;
                                         m_dravel_icon_fx = fx;
                                         place(fx, m_buddy_ui_grp.jobIconBuddy);
                                       }));
}

// Ends the two effects held in members before the base class finishes the teardown.
void DravelPanelBuddyGroup::onDestroyed() {
  if (m_burstgauge_loopfx) destroy(m_burstgauge_loopfx);
  if (m_dravel_icon_fx) destroy(m_dravel_icon_fx);
  OZMComponent::onDestroyed();
}

}  // namespace ui::battle
