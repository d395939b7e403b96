/*
 * Puts marks on a list icon by switching the sprites, labels and clips that the icon owns and
 * lends through Parts. The new mark and the in-deck mark draw in one corner sprite, so the later
 * call decides what is seen there. showNew only records whether the icon is new and shows the
 * sprite; the loop itself starts in onFrame, which therefore has to run every frame.
 */
#include "ui/parts/icons/list_marks.h"

#include "engine/core/text.h"
#include "rules/card_rules.h"
#include "shared/masterdata/skill_table.h"

namespace ui::common {
namespace {

constexpr std::string_view kNewSprite = "Card20_LeftTop_01";
constexpr std::string_view kInDeckSprite = "Card20_LeftTop_02";
constexpr std::string_view kInSupportDeckSprite = "Card20_LeftTop_03";
constexpr std::string_view kNewLoopClip = "Card20_New_Loop_00";

}  // namespace

REGISTER_COMPONENT(NewMarks);

void ListMarks::showFrame(Frame frame, bool is_shown) {
  // The frame's number picks the sprite: Main, 4, gives Card20_Select_04. New enum values need a
  // sprite of that number.
  m.select_icon->set_spriteName(formatText("Card20_Select_{0:d2}", static_cast<int32_t>(frame)));
  showPart(m.select_icon, is_shown);
}

void ListMarks::showOrder(int32_t select_index) {
  showPart(m.count_icon, select_index >= 0);
  // Index 0 reads 1. A negative index leaves the old text in the hidden badge.
  if (select_index >= 0) m.count_label->set_text(std::to_string(select_index + 1));
}

void ListMarks::showFrameAlone(Frame frame, bool is_shown) {
  showFrame(frame, is_shown);
  // Hiding the frame does not bring the badge back.
  if (is_shown) hideOrder();
}

void ListMarks::showOrderAlone(int32_t select_index) {
  showOrder(select_index);
  if (select_index >= 0) hideFrame();
}

void ListMarks::showNew(bool is_shown) {
  m.is_new = is_shown;
  showCorner(kNewSprite, is_shown);
  if (!is_shown && !m.keeps_old_loop) stopCorner();
}

// A card stays new behind its in-deck mark: the new loop takes up again on the next frame.
void ListMarks::showInDeck(bool is_shown, bool is_support) {
  showCorner(is_support ? kInSupportDeckSprite : kInDeckSprite, is_shown);
  if (is_shown) stopCorner();
}

void ListMarks::showCorner(std::string_view sprite, bool is_shown) {
  showPart(m.left_top_icon, is_shown);
  if (is_shown) m.left_top_icon->set_spriteName(sprite);
}

void ListMarks::stopCorner() {
  m.left_top_animation->stop();
  // A clip stopped midway can leave the scale it had reached, so the next mark would be drawn at
  // that size.
  m.left_top_animation->object()->set_localScale(Vec3(1));
}

void ListMarks::showEquipped(int32_t mask, bool play_anim) {
  if (mask < 1) {
    if (!play_anim) return showPart(m.deck_equip_info_anim, false);
    // The part stays active here, as hiding it would cut off the out clip.
    m.deck_equip_info_anim->play("Card20_ExSkill_Out_00");
    return;
  }
  showPart(m.deck_equip_info_anim, true);
  m.deck_equip_info_anim->play(play_anim ? "Card20_ExSkill_In_00" : "Card20_ExSkill_Show_00");
  for (size_t i = 0; i < m.deck_equip_sprites.size(); ++i) {
    // The first sprite takes bit 2 and the fourth bit 16: a mask of 10 (2 + 8) shows the first and
    // the third.
    showPart(*m.deck_equip_sprites[i], (mask & (Mercenary << i)) != 0);
  }
}

void ListMarks::showNotOwned(bool is_shown) {
  if (m.not_have_icon) showPart(*m.not_have_icon, is_shown);
}

void ListMarks::onFrame() {
  const bool is_playing = m.left_top_animation->isPlaying();
  if (m.is_new && !is_playing) m.left_top_animation->play(kNewLoopClip);
  if (!m.is_new && is_playing && !m.keeps_old_loop) stopCorner();
}

void NewMarks::showEither(bool plain, bool for_info) {
  showPart(newIcon, plain);
  showPart(newIconForCardInfoWindow, for_info);
}

void showLevel(Ref<Sprite> plate, Ref<NumberTipSpriteLong> digits, int32_t lv, bool is_max) {
  showPart(plate, true);
  plate->set_spriteName(is_max ? "Card20_Bottom_01_02" : "Card20_Bottom_01_01");
  showPart(digits, !is_max);
  digits->set_paramNum(lv);
}

float skillFigureOf(const Ptr<const SkillCsvData>& skill, int32_t lv) {
  int32_t param = 0;
  if (!skill || !battle::CardRules::GetSkillParam(param, skill, lv)) return 0;
  // The rules give a whole number, which the skill's own factor scales: 25 with a factor of 0.5
  // gives 12.5.
  return static_cast<float>(param) * skill->skill_info_param_multi_num;
}

bool takesEffectLater(const SkillCsvData& skill) { return skill.isDelay() || skill.isAppendCard(); }

}  // namespace ui::common
