/*
 * Draws an enemy's HP bar, trance gauge and condition icons, and the name plate that is created
 * for them later. HP is shown in stacked segments of equal size, and a change is either drawn at
 * once or run as an animation that onFrame advances and redraws. The trance gauge works the same
 * way, with a state that chooses its pictures and its effect. Conditions and the debuff member are
 * stored here as well as passed on, because the plate arrives asynchronously and must be given
 * what came before it. The plate copies the condition list, and its list items fetch their entries
 * from that copy by index.
 */
#include "battle/hud/enemies/enemy_hp_set.h"

#include "engine/input/box_collider.h"

#include "battle/hud/enemies/enemy.h"
#include "battle/session/battle_param_mgr.h"
#include "fx/game/effect_mgr.h"
#include "fx/runtime/zob_fx.h"
#include "rules/tables/enemy_tables.h"
#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"
#include "ui/gauges/bar_base.h"
#include "ui/gauges/number_tip_sprite.h"

REGISTER_COMPONENT(ui::battle::EnemyHPSet);
REGISTER_COMPONENT(ui::battle::EnemyName);
REGISTER_COMPONENT(ui::battle::EnemyNameBuffListItem);

namespace ui::battle {

namespace {

using TRANCE = ENEMY_TRANCE_GAUGE_STATE;
constexpr int32_t kNameWithTribe = 300;
// The conditions whose marks the debuff column shows: the attack and intelligence debuffs, and the
// first of the five attribute defences (fire, ice, wind, light, dark).
constexpr uint32_t kAtkDebuffCond = 210, kIntDebuffCond = 211, kAttrDefCond = 311;
// Taken off the height of a debuff background to get the column's step: a background 30 high gives
// a step of 29.7.
constexpr float kDebuffOverlap = 0.3f;

void show(const Ref<Sprite>& sprite, bool b) {
  if (sprite) sprite->object()->setActive(b);
}

}  // namespace

// Cuts the two-digit number off a sprite's name, so "bar_03" gives "bar_". A missing sprite or a
// name of one character gives an empty base, which name() takes as a sign to leave the picture
// alone.
std::string EnemyHPSet::baseOf(const Ref<Sprite>& sprite) {
  if (!sprite) return {};
  const std::string& name = sprite->spriteName();
  return name.size() < 2 ? std::string() : name.substr(0, name.size() - 2);
}

// The number is padded to two digits, 3 becoming "03". It should stay between 0 and 99, since
// baseOf removes exactly two characters when it reads such a name back.
void EnemyHPSet::name(const Ref<Sprite>& sprite, const std::string& base, int32_t number) {
  if (sprite && !base.empty()) sprite->set_spriteName(fmt::format("{}{:02}", base, number));
}

// The order matters: the bar count is set before setMHP divides by it, and the maximum before
// setHP cuts the bar into segments of that size. The trance maximum likewise precedes the trance
// value, which is clamped to it. The display is left hidden for the caller to show.
bool EnemyHPSet::initialize(bool is_boss, int64_t hp, int64_t hp_max, int32_t hpbar_mcnt,
                            ENEMY_TRANCE_GAUGE_STATE trance_state, int32_t mtrance,
                            std::string_view enemy_name, int32_t tribalid, Ref<Enemy> parent) {
  m_is_boss = is_boss;
  setUpHpGauge(hpbar_mcnt);
  if (m_cond_icon) {
    m_cond_icon->initialize();
    m_cond_icon->setEnable(true);
  }
  if (m_trancegauge_grp.obj) setUpTranceGauge(trance_state);
  setUpName(enemy_name, tribalid);
  parentEnemy = parent;
  setMHP(hp_max);
  setHP(hp);
  setAttrHide(false);
  // Forced: the gauge may have been set up for an enemy in another state, with a value and turns
  // that match, and its look and effect must still be those of this one.
  setMTrance(mtrance);
  setTrance(trance_state, 0, 0, true);
  object()->setActive(false);
  return true;
}

void EnemyHPSet::setUpHpGauge(int32_t hpbar_mcnt) {
  // A bar count is divided by; an enemy given none has one bar.
  m_hpbar_mcnt = std::max(hpbar_mcnt, 1);
  m_hpgauge_grp.bar->initialize();
  if (m_hpbar_img_name.empty()) m_hpbar_img_name = baseOf(m_hpgauge_grp.bar_img);
  // The scale is recorded once, while it is still the template's. _updateHpBar hides this bar by
  // scaling it to zero, and reading the scale again after that would lose the size needed to show
  // it.
  if (m_hpgauge_grp.dmybar_img && m_hpdmybar_scale == Vec3{}) {
    m_hpdmybar_scale = m_hpgauge_grp.dmybar_img->object()->localScale();
  }
}

// Prepares the gauge for a state without drawing a value; the forced setTrance at the end of
// initialize does that. The old effect is removed so that one left from another enemy is not taken
// for this one's.
void EnemyHPSet::setUpTranceGauge(ENEMY_TRANCE_GAUGE_STATE trance_state) {
  m_trance_state = trance_state;
  if (m_trancecover_img_name.empty()) m_trancecover_img_name = baseOf(m_trancegauge_grp.cover_img);
  if (m_trancebar_img_name.empty()) m_trancebar_img_name = baseOf(m_trancegauge_grp.bar_img);
  if (m_trancefont_img_name.empty())
    m_trancefont_img_name = baseOf(m_trancegauge_grp.trancefont_img);
  m_trancegauge_grp.obj->setActive(trance_state != TRANCE::NONE);
  if (m_trancegauge_grp.bar) m_trancegauge_grp.bar->initialize();
  placeCondIcons(trance_state);
  destroyTranceFx();
}

// Without a gauge the conditions take its place. They move from where the template puts them, so
// that a display set up again for another enemy neither moves them twice nor leaves them in the
// place of a gauge it now has.
void EnemyHPSet::placeCondIcons(ENEMY_TRANCE_GAUGE_STATE trance_state) {
  if (!m_cond_icon) return;
  const Ref<SceneObject> icons = m_cond_icon->object();
  // Recorded on the first call only. With a template x of 100 and a shift of -40 the icons stand
  // at 60 after any number of calls, and at 100 again once there is a gauge.
  if (!m_cond_icon_pos) m_cond_icon_pos = icons->localPosition();
  Vec3 pos = *m_cond_icon_pos;
  if (trance_state == TRANCE::NONE) {
    pos.x += m_trancegauge_grp.revise_cond_icon_pos.x;
    pos.y += m_trancegauge_grp.revise_cond_icon_pos.y;
  }
  icons->set_localPosition(pos);
}

// The plate over the gauge names the enemy, with its tribe, while it is touched.
void EnemyHPSet::setUpName(std::string_view enemy_name, int32_t tribalid) {
  // The name stands alone when the tribe table is not there or has no entry for the id.
  const std::string shown_name = [&] {
    const auto tribes = EnemyTribalDataContainer::getInstance();
    const auto tribe = tribes ? tribes->getEnemyTribalCsvData(tribalid) : nullptr;
    if (!tribe) return std::string(enemy_name);
    return StrTable::format(StrTable::BATTLE, 0, kNameWithTribe, enemy_name, tribe->name);
  }();
  // A plate that exists only gets the new text. One is requested only while the link has no child,
  // so that a second plate is not laid over the first.
  if (enemyName) {
    enemyName->SetName(shown_name);
  } else if (nameLink && nameLink->childCount() == 0) {
    UIMgr::create2DAsync(NAME_TEMPLATE, Placement(nameLink),
                         bind(this,
                              [this, shown_name](Ref<SceneObject> obj) {
                                if (!obj) return;
                                enemyName = obj->getComponentInChildren<EnemyName>(Search::All);
                                if (!enemyName) return;
                                // SetName also builds the debuff items, so it has to come before
                                // setDeBuffValue, which can fill only the items that exist.
                                enemyName->SetName(shown_name);
                                // What came before the plate was made.
                                enemyName->setCondIcon(&m_plate_conds);
                                enemyName->setDeBuffValue(m_debuff_member);
                              }),
                         this);
  }
}

void EnemyHPSet::setMHP(int64_t hp_max) {
  if (hp_max == m_hp_max) return;
  // A negative maximum is stored as 0, and so leads to the case without segments below.
  m_hp_max = std::max<int64_t>(hp_max, 0);
  // A segment holds at least one HP, so that an enemy with fewer HP than bars still shows them;
  // a maximum of 0 has no segment, and the bar is left undrawn.
  const int64_t seg = m_hp_max > 0 ? std::max<int64_t>(m_hp_max / m_hpbar_mcnt, 1) : 0;
  // The bar's range is one segment, not the whole HP, and _updateHpBar reads the segment size back
  // from it. A maximum of 1000 on three bars gives a range of 333.
  m_hpgauge_grp.bar->setRange(0, static_cast<double>(seg));
  // The segments have another size now: the bar is cut again at the HP shown, unless a running
  // animation redraws it on its next step anyway.
  if (m_hp >= 0 && m_hpbar_anim.isEnd()) _updateHpBar(m_hp);
}

// Sets the HP without animation. After setDamage, m_hp already holds the target, so passing that
// same value returns here and lets the running animation finish.
void EnemyHPSet::setHP(int64_t hp) {
  if (hp == m_hp) return;
  _setHP(hp);
  _updateHpBar(m_hp);
}

void EnemyHPSet::_setHP(int64_t hp) {
  m_hp = std::max<int64_t>(hp, 0);
  // A running animation has to be stopped, or onFrame would draw its old values over the new one
  // on the next step.
  m_hpbar_anim.reset();
}

void EnemyHPSet::setDamage(int64_t, int64_t hp) {
  // A hit during a running animation continues from what the bar shows. If the bar is falling from
  // 900 to 600 and stands at 750 when a hit leaves 400, the new animation runs from 750 to 400
  // without a jump.
  const double from = m_hpbar_anim.isEnd() ? static_cast<double>(m_hp) : m_hpbar_anim.getValue();
  m_hp = std::max<int64_t>(hp, 0);
  m_hpbar_anim.reset();
  m_hpbar_anim.init(from, static_cast<double>(m_hp), HPBAR_ANIM_TIME, 0, Lerp::MODE::ONCE);
}

// Splits the HP into a segment number and a rest. With three segments of 333, an HP of 500 gives
// number 1 and rest 167: picture 02 is drawn at 167 with picture 01 beneath it. An HP of 0 gives
// picture 01, empty, with nothing beneath. The HP may be an animation's current value and not
// m_hp.
void EnemyHPSet::_updateHpBar(int64_t hp) {
  if (!m_hpgauge_grp.bar->initialized()) return;
  const auto seg = static_cast<int64_t>(m_hpgauge_grp.bar->max());
  if (seg <= 0) return;
  int64_t q = hp / seg;
  int64_t r = hp % seg;
  int64_t idx = q;
  double value = static_cast<double>(r);
  // With segments of 333, an HP of 666 divides into 2 with no rest and shows the second segment
  // full. An HP of 1000 divides into 3 with a rest of 1 and shows the third segment full.
  if ((q > 0 && r == 0) || q >= m_hpbar_mcnt) {
    // A segment exactly filled, and whatever the division leaves above the top segment, shows
    // the segment full rather than a sliver of one more.
    idx = std::min<int64_t>(q, m_hpbar_mcnt) - 1;
    value = static_cast<double>(seg);
  }
  name(m_hpgauge_grp.bar_img, m_hpbar_img_name, static_cast<int32_t>(idx + 1));
  if (m_hpgauge_grp.dmybar_img) {
    // The bar beneath previews the next segment down. The lowest segment has none, and the bar is
    // hidden by a zero scale, which beneathSprite also tests.
    if (idx <= 0) {
      m_hpgauge_grp.dmybar_img->object()->set_localScale({});
    } else {
      name(m_hpgauge_grp.dmybar_img, m_hpbar_img_name, static_cast<int32_t>(idx));
      m_hpgauge_grp.dmybar_img->object()->set_localScale(m_hpdmybar_scale);
    }
  }
  m_hpgauge_grp.bar->setValue(value);
  if (m_cond_icon) {
    // This follows the HP being drawn, so after a fatal hit the conditions disappear when the bar
    // has run empty and not at the moment of the hit.
    m_cond_icon->setEnable(hp > 0);
    if (hp <= 0) m_cond_icon->reset();
  }
}

void EnemyHPSet::setBuff(const std::vector<BattleCondIcon::Cond>& cond_list,
                         BATTLE5_MEMBER_TYPE /*member_type*/) {
  if (!m_cond_icon) return;
  // Kept so that a plate created later can still be given the current conditions.
  m_plate_conds = cond_list;
  if (enemyName) enemyName->setCondIcon(&m_plate_conds);
  // The icons work on a copy, so nothing they do to the list reaches the one kept for the plate.
  std::vector<BattleCondIcon::Cond> strip = cond_list;
  m_cond_icon->setCond(strip);
}

std::string EnemyHPSet::barSprite() const { return m_hpgauge_grp.bar_img->spriteName(); }

// Empty when there is no such bar or when it is hidden, so a caller can tell the lowest segment by
// it.
std::string EnemyHPSet::beneathSprite() const {
  if (!m_hpgauge_grp.dmybar_img || m_hpgauge_grp.dmybar_img->object()->localScale() == Vec3{})
    return {};
  return m_hpgauge_grp.dmybar_img->spriteName();
}

double EnemyHPSet::barValue() const { return m_hpgauge_grp.bar->val(); }

// Both pictures are switched off at 0 turns, so an overheated enemy with no turns left is reported
// as not shown.
bool EnemyHPSet::isOverHeatShown() const {
  const auto& gauge = m_trancegauge_grp;
  return std::ranges::any_of(
      std::array{gauge.ohfont_img, gauge.ohturnfont_img},
      [](const Ref<Sprite>& font) { return font && font->object()->activeSelf(); });
}

void EnemyHPSet::setMTrance(int32_t mtrance) {
  if (!m_trancegauge_grp.obj || mtrance == m_mtrance) return;
  m_mtrance = std::max(mtrance, 0);
  if (m_trancegauge_grp.bar) m_trancegauge_grp.bar->setRange(0, m_mtrance);
  // Forced, because state, value and turns are unchanged while the range is not. The value is
  // clamped again on the way: 80 under a maximum lowered from 100 to 50 becomes 50.
  setTrance(m_trance_state, m_trance, m_ohturn, true);
}

// Two overloads take four arguments and differ in the last ones: here the third is the maximum and
// the last the turns, in the other the third is the turns and the last a bool that forces. Mind
// the type of the last argument when calling. The maximum is applied first, so that the value is
// clamped to the new one.
void EnemyHPSet::setTrance(ENEMY_TRANCE_GAUGE_STATE trance_state, int32_t trance, int32_t mtrance,
                           int32_t ohturn) {
  if (!m_trancegauge_grp.obj) return;
  setMTrance(mtrance);
  setTrance(trance_state, trance, ohturn, false);
}

void EnemyHPSet::setTrance(ENEMY_TRANCE_GAUGE_STATE trance_state, int32_t trance, int32_t ohturn,
                           bool is_force) {
  if (!m_trancegauge_grp.obj) return;
  // Skipping an unchanged state leaves an animation towards the same value running, since
  // _setTrance would reset it.
  if (!is_force && trance_state == m_trance_state && trance == m_trance && ohturn == m_ohturn) {
    return;
  }
  _setTrance(trance_state, trance, ohturn);
  _updateTranceBar(m_trance);
}

// Stores the new state and switches the looped animation and the effect, but does not draw the
// bar. The caller must follow with _updateTranceBar or start an animation that does.
void EnemyHPSet::_setTrance(ENEMY_TRANCE_GAUGE_STATE trance_state, int32_t trance, int32_t ohturn) {
  m_trance_state = trance_state;
  m_trance = std::clamp(trance, 0, m_mtrance);
  m_ohturn = ohturn;
  if (m_trancegauge_grp.ohturn_num) m_trancegauge_grp.ohturn_num->updateNumber(ohturn);
  std::string_view fx;
  switch (trance_state) {
    case TRANCE::OVER_HEAT:
      if (m_trancegauge_grp.bar_anim) m_trancegauge_grp.bar_anim->stop();
      fx = m_is_boss ? TRANCEGAUGE_FX02_00_NAME : TRANCEGAUGE_FX02_01_NAME;
      break;
    case TRANCE::TRANCE:
      // The loop is started only if it is not playing already, so that a change of value within
      // the same state does not throw it back to its beginning. The normal state does the same.
      if (m_trancegauge_grp.bar_anim &&
          !m_trancegauge_grp.bar_anim->isPlaying(TRANCEGAUGE_BAR_ANIM01_NAME)) {
        m_trancegauge_grp.bar_anim->play(TRANCEGAUGE_BAR_ANIM01_NAME);
      }
      fx = m_is_boss ? TRANCEGAUGE_FX01_00_NAME : TRANCEGAUGE_FX01_01_NAME;
      break;
    case TRANCE::NORMAL:
      if (m_trancegauge_grp.bar_anim &&
          !m_trancegauge_grp.bar_anim->isPlaying(TRANCEGAUGE_BAR_ANIM00_NAME)) {
        m_trancegauge_grp.bar_anim->play(TRANCEGAUGE_BAR_ANIM00_NAME);
      }
      destroyTranceFx();
      break;
    default: break;
  }
  if (!fx.empty()) {
    // An effect whose object name contains the wanted name is kept; another one is removed and
    // replaced, as on the change from trance to overheat.
    if (m_trancegauge_fx_obj && m_trancegauge_fx_obj->name().find(fx) == std::string::npos) {
      destroyTranceFx();
    }
    if (!m_trancegauge_fx_obj) {
      EffectMgr::Instance()->create2DAsync(
          fx, m_trancegauge_grp.obj, 0.0f, bind(this, [this](Ref<SceneObject> obj) {
            // Creation takes time, and a second request can be made before the first object
            // arrives. Whatever has arrived by then is destroyed, so that only the latest arrival
            // is held.
            destroyTranceFx();
            m_trancegauge_fx_obj = obj;
            m_trancegauge_fx =
                obj ? obj->getComponentInChildren<zorbe::zobFX>(Search::All) : nullptr;
          }));
    }
  }
  m_trancebar_anim.reset();
}

// Animates a change of value within the current state. Without a gauge or in overheat no moving
// value is drawn, so the change is applied directly.
void EnemyHPSet::reactionTrance(int32_t trance, int32_t ohturn) {
  if (!m_trancegauge_grp.obj) return;
  if (m_trance_state == TRANCE::NONE || m_trance_state == TRANCE::OVER_HEAT) {
    setTrance(m_trance_state, trance, ohturn, false);
    return;
  }
  // The starting value must be read before _setTrance, which overwrites m_trance and resets the
  // animation.
  const double from =
      m_trancebar_anim.isEnd() ? static_cast<double>(m_trance) : m_trancebar_anim.getValue();
  _setTrance(m_trance_state, trance, ohturn);
  m_trancebar_anim.init(from, m_trance, TRANCEBAR_ANIM_TIME, 0, Lerp::MODE::ONCE);
}

void EnemyHPSet::_updateTranceBar(int32_t trance) {
  if (!m_trancegauge_grp.bar || !m_trancegauge_grp.bar->initialized()) return;
  m_trancegauge_grp.obj->setActive(m_trance_state != TRANCE::NONE);
  switch (m_trance_state) {
    case TRANCE::OVER_HEAT: {
      show(m_trancegauge_grp.bar_img, false);
      show(m_trancegauge_grp.trancefont_img, false);
      // With no turns left the overheat pictures and the number are all hidden, leaving only the
      // cover in its overheat look.
      show(m_trancegauge_grp.ohfont_img, m_ohturn > 0);
      show(m_trancegauge_grp.ohturnfont_img, m_ohturn > 0);
      if (m_trancegauge_grp.ohturn_num)
        m_trancegauge_grp.ohturn_num->object()->setActive(m_ohturn > 0);
      name(m_trancegauge_grp.cover_img, m_trancecover_img_name, 2);
      break;
    }
    case TRANCE::NORMAL:
    case TRANCE::TRANCE: {
      // Picks the picture numbers for cover, bar and lettering: 0 for the normal state and 1 for
      // trance. Overheat uses 2 for the cover.
      const int32_t k = m_trance_state == TRANCE::TRANCE ? 1 : 0;
      show(m_trancegauge_grp.bar_img, true);
      show(m_trancegauge_grp.trancefont_img, true);
      show(m_trancegauge_grp.ohfont_img, false);
      show(m_trancegauge_grp.ohturnfont_img, false);
      if (m_trancegauge_grp.ohturn_num) m_trancegauge_grp.ohturn_num->object()->setActive(false);
      name(m_trancegauge_grp.cover_img, m_trancecover_img_name, k);
      name(m_trancegauge_grp.bar_img, m_trancebar_img_name, k);
      name(m_trancegauge_grp.trancefont_img, m_trancefont_img_name, k);
      // In the normal state the bar fills with the value; in trance it shows what is left. With a
      // maximum of 100, a value of 30 is drawn as 30 normally and as 70 in trance.
      m_trancegauge_grp.bar->setValue(k == 0 ? trance : m_mtrance - trance);
      break;
    }
    default: break;
  }
}

// Both pointers are cleared together, because the effect component belongs to the object being
// destroyed and onFrame writes to it whenever it is set.
void EnemyHPSet::destroyTranceFx() {
  if (m_trancegauge_fx_obj) destroy(m_trancegauge_fx_obj);
  m_trancegauge_fx_obj = nullptr;
  m_trancegauge_fx = nullptr;
}

// The base is taken from the picture shown at the moment. That works any number of times, as only
// the two digits at the end are exchanged; setJob relies on the same.
void EnemyHPSet::setAttr(ATTR attr) {
  if (m_hpgauge_grp.attr_icon)
    name(m_hpgauge_grp.attr_icon, baseOf(m_hpgauge_grp.attr_icon), toInt(attr));
}

void EnemyHPSet::setAttrHide(bool b) { show(m_hpgauge_grp.attr_cover, b); }

void EnemyHPSet::setJob(JOB_TYPE type) {
  if (m_hpgauge_grp.job_icon)
    name(m_hpgauge_grp.job_icon, baseOf(m_hpgauge_grp.job_icon), toInt(type));
}

void EnemyHPSet::SetNameVisible(bool visible) {
  if (!enemyName) return;
  enemyName->SetNameVisible(visible);
  // Done when hiding as well as when showing: once the plate's visibility is driven from here, the
  // condition list no longer takes touches.
  enemyName->DeletCollider();
}

void EnemyHPSet::SetBuffValue(BATTLE5_MEMBER_TYPE member_type) {
  // Remembered for a plate that has yet to arrive, which reads it when it is created.
  m_debuff_member = member_type;
  if (enemyName) enemyName->setDeBuffValue(member_type);
}

void EnemyHPSet::onMouseOverTarget() {
  if (parentEnemy) parentEnemy->onMouseOverTarget();
}

void EnemyHPSet::onMouseOutTarget() {
  if (parentEnemy) parentEnemy->onMouseOutTarget();
}

// Each animation is tested before it is advanced and drawn after, so the step that ends it still
// draws the final value.
void EnemyHPSet::onFrame() {
  if (!m_hpbar_anim.isEnd()) {
    m_hpbar_anim.update(Time::delta());
    _updateHpBar(static_cast<int64_t>(m_hpbar_anim.getValue()));
  }
  if (!m_trancebar_anim.isEnd()) {
    m_trancebar_anim.update(Time::delta());
    _updateTranceBar(static_cast<int32_t>(m_trancebar_anim.getValue()));
  }
  // The effect fades in and out with the gauge's bar.
  if (m_trancegauge_fx && m_trancegauge_grp.bar_img) {
    m_trancegauge_fx->BaseColor.a = m_trancegauge_grp.bar_img->alpha();
  }
}

void EnemyHPSet::onDestroyed() {
  // The effect is removed here explicitly, before the base class takes the component down.
  destroyTranceFx();
  OZMComponent::onDestroyed();
}

void EnemyName::onCreate() {
  OZMComponent::onCreate();
  // The template's positions are recorded once. Later moves are computed from them and not from
  // the current place, so repeated updates do not add up.
  if (buffObj) basePosX = buffObj->localPosition().x;
  if (DebuffObj) DebuffbasePosY = DebuffObj->localPosition().y;
  // One debuff item's background measures both the column's step, overlapping by a hair so that
  // the column reads as one, and the least size of the condition strip's background.
  if (spriteDebuffBg) {
    baseBGSizeW = spriteDebuffBg->object()->localScale().x;
    baseBGSizeH = spriteDebuffBg->object()->localScale().y - kDebuffOverlap;
  }
  // With no list yet the strip starts hidden.
  setCondIcon(nullptr);
}

void EnemyName::SetName(std::string_view text) {
  nameLabel->set_text(std::string(text));
  // A name wider than the plate's least width moves the strip along with the plate's edge.
  if (buffObj) {
    const Vec3 pos = buffObj->localPosition();
    // The strip moves by half the extra width: a name 40 wider than the least width shifts it by
    // 20 from its recorded position.
    buffObj->set_localPosition({basePosX + 0.5f * nameLabel->GetDiffWidth(), pos.y, pos.z});
  }
  InitItemList();
}

void EnemyName::InitItemList() {
  if (!debuffItemBase) return;
  const Ref<SceneObject> base = debuffItemBase->object();
  for (int32_t i = 0; i < DEBUFF_MAX; ++i) {
    const Ref<SceneObject> copy = instantiate(base, base->parent());
    // The list's size is the number of items before this one, so each copy stands one step lower:
    // 0, then one step, then two. The step comes from onCreate, which has to have run.
    copy->set_localPosition(base->localPosition() -
                            Vec3(0, baseBGSizeH * static_cast<float>(debuffList.size()), 0));
    copy->set_localRotation(base->localRotation());
    copy->setActive(false);
    const auto item = copy->getComponent<BattleDebuffIconItem>();
    item->Init();
    debuffList.push_back(item);
  }
  // The original serves only as the pattern for the copies and is itself kept out of sight.
  base->setActive(false);
}

// Fills the items from the top without gaps and hides the rest. If only the intelligence debuff
// and the ice defence are set, the first item shows condition 211 and the second 312. Without a
// member all items are hidden.
void EnemyName::setDeBuffValue(BATTLE5_MEMBER_TYPE member_type) {
  const auto params = ::battle::BattleParamMgr::getInstance();
  const auto member = params ? params->getMemberData(member_type) : nullptr;
  size_t next = 0;
  const auto fill = [&](uint32_t cond, int32_t value, bool is_max) {
    // Once the items are used up, further debuffs are dropped.
    if (next < debuffList.size()) debuffList[next++]->UpdateEnemyItem(cond, value, is_max);
  };
  if (member && member->enemy) {
    const auto& enemy = *member->enemy;
    // A value of 0 is still shown when its maximum flag is set.
    if (enemy.debuff_atkp != 0 || enemy.debuff_atkp_max) {
      fill(kAtkDebuffCond, enemy.debuff_atkp, enemy.debuff_atkp_max);
    }
    if (enemy.debuff_intp != 0 || enemy.debuff_intp_max) {
      fill(kIntDebuffCond, enemy.debuff_intp, enemy.debuff_intp_max);
    }
  }
  if (member) {
    const auto& p = member->battle_param;
    // The order is tied to the condition numbers: the index is added to 311, so fire is 311 and
    // dark 315. Changing the order would put the wrong marks on the values.
    const std::array defences = {p.attr_def_fire, p.attr_def_ice, p.attr_def_wind, p.attr_def_light,
                                 p.attr_def_dark};
    for (size_t i = 0; i < defences.size(); ++i) {
      if (defences[i] != 0) fill(kAttrDefCond + static_cast<uint32_t>(i), defences[i], false);
    }
  }
  for (size_t i = next; i < debuffList.size(); ++i) debuffList[i]->object()->setActive(false);
}

void EnemyName::DeletCollider() {
  if (!buffIconList) return;
  if (const auto collider = buffIconList->getComponentInChildren<BoxCollider>(Search::All)) {
    // The collider is kept but shrunk to nothing, so it has no area left to be touched.
    collider->size = {};
  }
}

void EnemyName::setCondIcon(const std::vector<BattleCondIcon::Cond>* cond_list) {
  // The list is copied, so the caller's pointer need only be valid during the call. The copy must
  // be in place before updateItems below, because the items read it through GetCondIcon. A null
  // pointer and an empty list both hide the strip.
  condList = cond_list ? std::optional(*cond_list) : std::nullopt;
  if (!buffObj) return;
  if (!condList || condList->empty()) return buffObj->setActive(false);
  buffObj->setActive(true);
  const int32_t count = std::ssize(*condList);
  if (buffIconList) {
    buffIconList->setItemCount(count);
    buffIconList->updateItems();
  }
  if (!spriteIconBg) return;
  // The strip's background grows a step for each icon beyond its width, and a row for each whole
  // row of icons beyond the first.
  const float step = static_cast<float>(itemSize + itemSpace);
  const int32_t columns = buffIconList ? buffIconList->item_count_x() : count;
  float w = baseBGSizeW;
  float h = baseBGSizeH;
  if (step * static_cast<float>(count) > w) {
    // With a step of 10 and a least width of 25, four icons in one row take the width to 35 at the
    // third icon and to 45 at the fourth. Icons beyond the first row add no width.
    for (int32_t i = 1; i <= std::min(count, columns); ++i) {
      if (step * static_cast<float>(i) > w) w += step;
    }
  }
  // Seven icons in rows of five add one step to the height.
  if (count > columns) h += step * static_cast<float>(count / columns);
  const Vec3 scale = spriteIconBg->object()->localScale();
  if (scale.x != w || scale.y != h) spriteIconBg->object()->set_localScale({w, h, scale.z});
  // The debuff column stands below the strip.
  if (DebuffObj) {
    const Vec3 pos = DebuffObj->localPosition();
    // Measured from the recorded position, so the column returns upwards when the strip becomes
    // lower again.
    DebuffObj->set_localPosition({pos.x, DebuffbasePosY - h, pos.z});
  }
}

// An index outside the list, or a plate without a list, gives no value, and the item asking for it
// reports that it has nothing to show.
std::optional<BattleCondIcon::Cond> EnemyName::GetCondIcon(int32_t index) const {
  if (!condList || index < 0 || index >= std::ssize(*condList)) return std::nullopt;
  return condList->at(index);
}

bool EnemyNameBuffListItem::updateItem() {
  // The plate is looked up on first use and then kept, so an item not yet placed under a plate
  // tries again at its next update.
  if (!parentEnemyNameWindow) parentEnemyNameWindow = getComponentInParents<EnemyName>();
  const auto cond =
      parentEnemyNameWindow ? parentEnemyNameWindow->GetCondIcon(m_index) : std::nullopt;
  if (!cond) return false;
  enemyCondIcon->setImage(cond->cond);
  if (numSprite) {
    // A condition with a count below 1 shows its icon without a number.
    numSprite->object()->setActive(cond->count >= 1);
    if (cond->count >= 1) numSprite->set_paramNum(cond->count);
  }
  return true;
}

const std::string& EnemyName::name() const { return nameLabel->text(); }

void EnemyName::SetNameVisible(bool visible) {
  if (const auto inout = getComponentInChildren<UI_InOut>(Search::All)) {
    inout->ChangeInOut(visible ? UI_InOut::ANIMATION::In : UI_InOut::ANIMATION::Out);
  }
}

// A plate without a sliding part is reported as not visible, in keeping with SetNameVisible, which
// does nothing for it.
bool EnemyName::isNameVisible() const {
  const auto inout = getComponentInChildren<UI_InOut>(Search::All);
  return inout && inout->mp_animation_stat() == UI_InOut::ANIMATION::In;
}

}  // namespace ui::battle
