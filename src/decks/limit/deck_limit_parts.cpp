/*
 * Drives three display parts for deck conditions: a warning window that stretches with its text
 * and arranges its buttons, an icon for a commander type, and a rank picture. The window measures
 * its layout in onCreate, and later calls work from those stored measures, so onCreate must come
 * first. The icon and the rank pick their picture by swapping the number at the end of the
 * sprite's name.
 */
#include "decks/limit/deck_limit_parts.h"

#include "app/scene/simple_scene_mgr.h"
#include "decks/select/deck_sl.h"
#include "engine/core/text.h"
#include "raid/manager/team_bt_mgr.h"
#include "shared/text/str_table.h"

namespace ui::decksl {

REGISTER_COMPONENT(DeckLimitWarningWindow);
REGISTER_COMPONENT(DeckSlDravelLimitIcon);
REGISTER_COMPONENT(Rank);

namespace {

// A numbered picture: the name's last two digits become the number.
void renumber(Sprite& sprite, int32_t number) {
  // With number 7, "icon_03" becomes "icon_07". The number has to lie in 0 to 99, because padding
  // to two digits does not shorten a longer one. A name of fewer than two characters is kept whole
  // as the stem.
  const std::string& name = sprite.spriteName();
  const std::string stem = name.size() >= 2 ? name.substr(0, name.size() - 2) : name;
  sprite.set_spriteName(fmt::format("{0}{1:02}", stem, number));
}

}  // namespace

void DeckLimitWarningWindow::onCreate() {
  CmnWindowBase::onCreate();
  defBaseHeight = m_windowBase->object()->localScale().y;
  defLabelHeight = m_lineHeight * static_cast<float>(m_minLine);
  defDeckEditBtnPosX = m_deckEditBtn->localPosition().x;
  defAvatarCustomPosX = m_avatarCustomBtn->localPosition().x;
  m_conditions_title->set_text(StrTable::format(StrTable::TEAM_BATTLE, 20, 111));
}

void DeckLimitWarningWindow::setWarningText(std::string_view text) {
  m_conditions_lbl->set_text(text);
  // Lines are counted in the label's processed text, so the text has to be set first.
  const auto lines = static_cast<float>(split(m_conditions_lbl->processedText(), '\n').size());
  Vec3 scale = m_windowBase->object()->localScale();
  // With a line height of 30 and 3 lines, five lines add 5 * 30 - 90 = 60, and two lines add
  // nothing. Starting from defBaseHeight keeps repeated calls from adding up.
  scale.y = defBaseHeight + std::max(0.0f, lines * m_lineHeight - defLabelHeight);
  m_windowBase->object()->set_localScale(scale);
}

void DeckLimitWarningWindow::setBtnActive(bool isDeckEdit, bool isAvatarCustom) {
  m_deckEditBtn->setActive(isDeckEdit);
  m_avatarCustomBtn->setActive(isAvatarCustom);
  // With both buttons shown, or neither, each goes back to its stored position.
  const bool is_alone = isDeckEdit != isAvatarCustom;
  const auto place = [](const Ref<SceneObject>& button, float x) { button->setLocalX(x); };
  place(m_deckEditBtn, is_alone ? 0 : defDeckEditBtnPosX);
  place(m_avatarCustomBtn, is_alone ? 0 : defAvatarCustomPosX);
}

// The deck select panel knows which deck to show there.
void DeckLimitWarningWindow::onClickDeckEdit() {
  if (const Ref<DeckSl> deck_select = DeckSl::getInstance()) deck_select->onMoveDeckEdit();
}

void DeckLimitWarningWindow::onClickAvatarCustom() {
  // The return information is stored before the scene changes; without a team battle manager the
  // change still happens.
  if (const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance()) {
    teams->SetNowTeamBattleSceneTransitionInfo();
  }
  scene::SimpleSceneMgr::Instance()->pushNowAndChange(SCENE_AVATAR, 0, 0, 0);
}

void DeckSlDravelLimitIcon::SetDravel(DRAVEL_TYPE type) {
  if (type == m_dravel_type) return;
  m_dravel_type = type;
  // NULL_ has no picture, so the old one stays on the sprite and Open refuses to show it.
  if (type != DRAVEL_TYPE::NULL_) renumber(*m_icon_sprite, toInt(type));
}

void DeckSlDravelLimitIcon::Open(Action callback) {
  if (m_dravel_type != DRAVEL_TYPE::NULL_) UI_InOutObject::Open(std::move(callback));
}

void Rank::SetRank(int32_t rank) {
  // A rank outside the enum hides both sprites. Either may be unbound, hence the separate checks.
  const bool is_rank = rank >= 0 && rank < toInt(DECK_RANK::sizeof_DECK_RANK);
  if (m_rank_back) m_rank_back->object()->setActive(is_rank);
  if (m_rank) {
    m_rank->object()->setActive(is_rank);
    if (is_rank) renumber(*m_rank, rank);
  }
}

}  // namespace ui::decksl
