/*
 * Draws one stage of the area map with its boss picture, type mark, clear and chance marks and the
 * HP left, and switches the lights of a route. A stage record enters through setInfo, which stores
 * it; the tint and the click work from that stored copy, so setInfo has to come first. The picture
 * loads asynchronously and stays hidden until its texture is there.
 */
#include "quest/stage/stage_icon.h"

#include "assets/pictures/texture_mgr.h"
#include "quest/stage/stage_icon_graph.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(ui::common::RouteItem);
REGISTER_COMPONENT(ui::common::StageIcon);

namespace ui::common {
namespace {

constexpr std::string_view kScaleLoop = "Cmn_Scale_Loop_00";

}  // namespace

void RouteItem::setEnable(bool is_enable) {
  // The base shows in both states; only the front tells lit from unlit.
  m_base_icon->setActive(true);
  m_front_icon->setActive(is_enable);
}

void StageIcon::setInfo(const proto::StageQuestObject& info) {
  // Done once, before _setInfo gives the bar a value.
  if (!m_suppression_bar->initialized()) m_suppression_bar->initialize();
  _setInfo(info);
}

void StageIcon::_setInfo(const proto::StageQuestObject& info) {
  m_info = info;
  // A stage that the reply gives no boss has no picture and no HP left.
  static const proto::StageQuestRaidBoss kNoBoss;
  // The fallback record is static because `boss` keeps a reference to it.
  const proto::StageQuestRaidBoss& boss = info.raid_boss.empty() ? kNoBoss : info.raid_boss.front();
  const auto& bosses = boss.boss_group.bosses;
  m_pict_id = bosses.empty() ? 0 : bosses.front().pictid;
  const bool is_open = StageQuestObjectExtension::isRelease(info);
  const bool is_clear = StageQuestObjectExtension::isClear(info);
  // A cleared stage shows the clear marks in place of its type mark and gauge.
  const bool is_playable = is_open && !is_clear;
  m_stage_icon->setActive(info.stage_type <= Const::STAGE_QUEST_TYPE_IDX_MAX && is_playable);
  m_boss_icon->setActive(info.stage_type == Const::STAGE_QUEST_TYPE_BOSS && is_playable);
  m_extra_icon->setActive(info.stage_type == Const::STAGE_QUEST_TYPE_EXTRA && is_playable);
  // For a numbered stage the type itself is the number shown.
  if (m_stage_icon->activeSelf()) m_stage_no->set_paramNum(info.stage_type);
  const int32_t hp_rate = boss.hp_rate;
  m_suppression_bar_root->setActive(is_playable);
  m_chance_time_icon->setActive((is_clear || is_open) && info.is_chance_time != 0);
  m_surrender_icon->setActive(is_clear);
  m_drop_up_icon->setActive(is_clear);
  if (m_suppression_par_label) m_suppression_par_label->object()->setActive(is_playable);
  if (is_playable) {
    // A boss below 1 already makes the stage clear, so here the lower case is left to stages
    // without a boss record. A rate of 425 reads as 42.5 in the label.
    const float value = hp_rate < 1 ? 0 : static_cast<float>(hp_rate) / 10.0f;
    m_suppression_bar->setValue(value);
    if (m_suppression_par_label) {
      m_suppression_par_label->set_text(StrTable::format(StrTable::STAGE, 20, 2, value));
    }
  }
  // Keeps the previous stage's picture from showing under the new marks; if no texture comes, it
  // stays hidden.
  m_picture->set_enabled(false);
  TextureMgr::loadCardIconPictIDAsync(m_pict_id, m_size, TextureMgr::kPlain,
                                      bind(this, [this](const Ptr<Texture>& texture) {
                                        if (!texture) return;
                                        m_picture->set_texture(texture);
                                        m_picture->set_enabled(true);
                                      }));
}

void StageIcon::calcIconColor(bool is_challenge) {
  const Color chosen = is_challenge ? m_normal_color : m_surrender_color;
  const bool is_clear = StageQuestObjectExtension::isClear(m_info);
  // A cleared stage is dimmed whatever `is_challenge` says.
  m_picture->set_color(is_clear ? m_surrender_color : chosen);
}

void StageIcon::setScaleLoopAnim(bool is_play) {
  m_scale_loop_anim = is_play;
  m_icon_animation->play(is_play ? kScaleLoop : "Cmn_Scale_Loop_Stop");
  if (!is_play) return;
  // The three loops run in step.
  const Ref<AnimationState> beat = m_du_loop_animation->state(kScaleLoop);
  if (!beat) return;
  for (const Ref<Animation>& other : {m_icon_animation, m_ct_loop_animation}) {
    // Loops started at different moments would otherwise pulse out of step.
    if (const Ref<AnimationState> state = other->state(kScaleLoop)) state->time = beat->time;
  }
}

void StageIcon::onClickIcon() { onClickIconFunc(m_info.stageid); }

}  // namespace ui::common
