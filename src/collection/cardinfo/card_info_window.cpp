/*
 * Drives the card detail window from filling to closing. A set call takes an owned record or bare
 * table values, works out the card's higher forms and fills the panels; open then starts the
 * slide-in. The state runs CLOSE, IN, OPEN, OUT and back to CLOSE, and the two middle steps end
 * only when no part is still playing. The side buttons are looked up by class at each use, so they
 * may be absent, and nowStatus decides which form of the card is on show. Fill the window before
 * opening it, since open reads the card id, record and stack flag that set leaves behind.
 */
#include "collection/cardinfo/card_info_window.h"

#include "app/session/game_mgr.h"
#include "app/session/session_types.h"
#include "app/sound/sound_data.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/rules/card_utility.h"
#include "collection/album/card_cl_mgr.h"
#include "collection/cardinfo/card_enlarged_image.h"
#include "collection/cardinfo/card_info_buttons.h"
#include "collection/cardinfo/card_info_profile.h"
#include "collection/cardinfo/how_to_get_card_window.h"
#include "engine/anim/animation.h"
#include "engine/input/relays.h"
#include "net/reply.h"
#include "raid/manager/team_bt_mgr.h"
#include "rules/battle_plugin_mgr.h"
#include "shared/masterdata/card_group_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "story/playback/story_tables.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/looks/color_change.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/ui_host.h"
#include "ui/windows/popup_ui_mgr.h"
#include "ui/windows/window_base.h"

REGISTER_COMPONENT(ui::cardinfo::CardInfo_InOut);
REGISTER_COMPONENT(ui::cardinfo::CardInfoWindow);

namespace ui::cardinfo {

namespace {

using enum CardInfoWindow::CardState;

constexpr std::string_view kBgTexture = "05_Image_Assets/bg/Bg_CardInfo00";
constexpr std::string_view kBgPath = "Anm_Card/Bg_CardInfo00";

Ptr<const CardCsvData> rowOf(int32_t card_id) {
  return CardDataContainer::Instance()->getCardCsvData(card_id);
}

// Runs the action on the one instance of a button class, or does nothing when there is none.
// Callers therefore need no null check, but a setting made while the button is absent is not kept
// for later.
template <class T>
void whenThere(const auto& action) {
  if (const Ref<T> button = T::Instance()) action(*button);
}

}  // namespace

// The index is stored before the animation is requested, because ChangeAnimation builds the
// variant clip's name from it.
bool CardInfo_InOut::ChangeInOutWithIndex(ANIMATION anim, int32_t anim_index, Action callback) {
  m_animation_name_index = anim_index;
  return ChangeInOut(anim, std::move(callback));
}

void CardInfo_InOut::onCreate() {
  UI_InOut::onCreate();
  listInAnimations();
}

// A part made hidden is first created as it opens: its clips are listed then, before they play.
void CardInfo_InOut::listInAnimations() {
  // Both onCreate and ChangeAnimation call this; the flag lets only the first call through, so no
  // clip name is listed twice.
  if (std::exchange(m_is_listed, true)) return;
  const Ref<Animation> animation = getComponent<Animation>();
  if (!animation) return;
  // Only clips whose names carry the In mark are collected. A closing animation thus finds no
  // variant in the list and plays its base clip whatever the index is.
  const std::string in_mark = fmt::format("_{}", enumName(ANIMATION::In));
  for (const Ref<AnimationState>& clip : animation->states()) {
    if (clip->name().find(in_mark) != std::string::npos) {
      m_in_animation_name_list.push_back(clip->name());
    }
  }
}

bool CardInfo_InOut::ChangeAnimation(ANIMATION anim) {
  const Ref<Animation> animation = getComponent<Animation>();
  const std::string base = clipName(anim);
  // The base clip must exist even where a numbered variant would be played; without it the request
  // fails and nothing changes.
  if (!animation || base.empty() || !animation->state(base)) return false;
  listInAnimations();
  // The index is padded to two digits: In with index 3 asks for "CardInfo_Fade_In_03". If that
  // name was not listed, the base clip plays instead.
  const std::string variant =
      fmt::format("CardInfo_Fade_{}_{:02}", enumName(anim), m_animation_name_index);
  const bool has_variant = std::ranges::count(m_in_animation_name_list, variant) > 0;
  // A clip that cannot be started leaves the recorded animation and the part's visibility as they
  // were.
  if (!animation->replay(has_variant ? variant : base)) return false;
  m_animation_stat = anim;
  m_update_action = nullptr;
  if (anim == ANIMATION::In) ShowObject();
  return true;
}

void CardInfo_InOut::openAnimationEvent() {
  if (const Ref<CardInfoWindow> window = object()->getComponentInParents<CardInfoWindow>()) {
    window->openAnimationEvent();
  }
}

void CardInfo_InOut::closeAnimationEvent() {
  if (const Ref<CardInfoWindow> window = object()->getComponentInParents<CardInfoWindow>()) {
    window->closeAnimationEvent();
  }
}

void CardInfoWindow::onCreate() {
  TComponentSingleton::onCreate();
  m_state = STATE::CLOSE;
  m_mode = MODE::STATUS;
  nowStatus = Early;
  // The skills that the window explains are read through the rules bridge; one that the window
  // starts is its own to end.
  m_is_battleplugin_init = battle::BattlePluginMgr::startForScreen();
  // The icon arrives later through adoptCardIcon, so a card may be set while m_card_icon is still
  // null. updateCard returns early in that case and is called again once the icon is there.
  if (!m_card_icon) {
    UIMgr::create2DAsync(kCardIconTemplate, Placement{object()},
                         bind(this, &CardInfoWindow::adoptCardIcon), this);
  }
  // Paired with the removeAll in onDestroyed; without that the key would go on calling a destroyed
  // window.
  UiHost::back_key += bind(this, &CardInfoWindow::takeBackKey);
  bindVoiceArchives();
}

// The large card here keeps its own colours: the tint that its template brings is dropped. Its
// picture is composed on the scene's card stage, so that a moving card moves here too. A tap on it
// shows it enlarged.
void CardInfoWindow::adoptCardIcon(Ref<SceneObject> icon_object) {
  if (!icon_object) return;
  m_card_icon = icon_object->getComponent<ui::common::CardIcon10_00>();
  if (m_card_icon) {
    if (const auto tint = m_card_icon->getComponent<WidgetChildColorChange>()) destroy(tint);
    ButtonMessage::add(icon_object, ButtonMessage::Trigger::OnClick, object(),
                       "onClickEnlargedCard");
    m_card_icon->CreateRenderer();
  }
  SceneObjectMgr::setTransform(icon_object, m_card_icon_link_obj, true, true);
  // A card set before the picture was there shows in it now.
  if (m_card_icon) updateCard();
}

// The cards' voices are bound once, for every card that the window shows.
void CardInfoWindow::bindVoiceArchives() {
  const Ref<CPKMgr> archives = CPKMgr::getInstance();
  const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance();
  if (!archives || !sound) return;
  // The names are kept so that onDestroyed unbinds exactly the archives bound here. If either
  // manager is missing the list stays empty and there is nothing to unbind.
  m_voice_archives = archives->getCpkFileNameList(CPK_FILE_TYPE::CARD_VOICE);
  sound->bindCpks(m_voice_archives);
}

void CardInfoWindow::onFirstFrame() {
  // The skills that the window explains come from both tables.
  if (const Ref<CardDataContainer> cards = CardDataContainer::getInstance()) cards->initialize();
  if (const Ref<SkillDataContainer> skills = SkillDataContainer::getInstance()) {
    skills->initialize();
  }
  // Under the window's root, "CardInfo_Window", whose copies are named apart; so each window
  // finds its own background.
  const Ref<SceneObject> bg = object()->tryFindChild(kBgPath);
  if (bg) TextureMgr::loadAsyncSceneBg(kBgTexture, bg->getComponent<TextureWidget>(), this);
  // An opener may have opened it before its first frame.
  if (m_state != STATE::CLOSE) return;
  // A window that nobody has opened yet goes dark here, after its first frame, parts first and
  // then the root.
  for (const Ref<CardInfo_InOut>& part : m_inouts) part->object()->setActive(false);
  object()->setActive(false);
}

void CardInfoWindow::onFrame() {
  // A voice that ends by itself goes through stopVoice too, which lets the handle go and turns the
  // button back to play.
  if (m_voice_data && (!m_voice_data->isValid() || m_voice_data->isEnd())) stopVoice();
}

void CardInfoWindow::onDestroyed() {
  UiHost::back_key.removeAll(this);
  stopVoice();
  if (const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance()) {
    for (const std::string& archive : std::exchange(m_voice_archives, {})) {
      sound->unbindCpk(archive);
    }
  }
  // A bridge that another screen started stays with it.
  battle::BattlePluginMgr::releaseForScreen(m_is_battleplugin_init);
  TComponentSingleton::onDestroyed();
}

void CardInfoWindow::set(Ptr<proto::CardInfo> card_info, OwnedCard options) {
  m_card_info = std::move(card_info);
  m_card_id = m_card_info ? m_card_info->cardid : 0;
  m_is_new = options.is_new;
  m_dravel_type = options.dravel_type;
  m_job_type = options.job_type;
  stopVoice();
  // The maximum-level views are offered for table cards only; an owned card hides their button.
  showLvMaxButton(false);

  const Ptr<const CardCsvData> row = rowOf(m_card_id);
  isGod = CardUtility::IsGodEvolutionCard(m_card_id);
  isLimit = row && row->limit_count > 0;
  // An owned card counts as maxed only when level, fame and love all stand at the row's limits.
  // The table overload compares the level alone.
  isMaxLv = m_card_info && row && m_card_info->lv == row->lv_max &&
            m_card_info->fame == row->fame_max && m_card_info->love == row->love_max;
  // The form ids must be known before SetCardLvMaxChangeState, which works out the button's next
  // view from them. The call can also clear isGod, so it has to follow the assignment above.
  SetMaxLevelCardID(m_card_id);
  wake();
  SetCardLvMaxChangeState(Early);
  updateCard();

  // The status panel is filled from the callback, not here, because its skill texts need the
  // parameters that this run prepares. The card, type and job are captured by value, so the
  // callback uses those of this call. Without a record no run is started and the cache stays null.
  skillParameterCache = nullptr;
  if (m_card_info) {
    skillParameterCache = battle::SkillParameterCacheRunner::StartCardInfo(
        {m_card_info}, this,
        bind(this, [this, card = m_card_info, type = m_dravel_type, job = m_job_type](bool) {
          m_status->set(card, type, job);
        }));
  }
  m_profile->set(m_card_info);
  whenThere<CardInfoBtn>([this](CardInfoBtn& b) { b.setMode(panelButtonMode()); });
  whenThere<ProtectBtn>([this](ProtectBtn& b) {
    b.setMode(m_card_info && m_card_info->is_lock ? ProtectBtn::UNLOCK : ProtectBtn::LOCK);
  });
  whenThere<BackBtn>([](BackBtn& b) { b.setMode(BackBtn::BACK); });
  // wake switched the window on so that its buttons could be found. A window that is only being
  // filled is switched off again, and open shows it later.
  if (isClose()) object()->setActive(false);
}

void CardInfoWindow::set(const TableCard& card) {
  const auto [card_id, card_lv, fame, love, is_new, is_max_level_view] = card;
  m_card_info = nullptr;
  m_card_id = card_id;
  m_is_new = is_new;
  m_dravel_type = DRAVEL_TYPE::NULL_;
  m_job_type = JOB_TYPE::NULL_;
  stopVoice();

  const Ptr<const CardCsvData> row = rowOf(card_id);
  bool is_stackable = false;
  if (row) {
    isGod = CardUtility::IsGodEvolutionCard(card_id);
    isLimit = row->limit_count > 0;
    isMaxLv = row->lv_max == card_lv;
    is_stackable = row->is_stack != 0;
  }
  // A card without its row is no stacked kind, whatever the card before it was.
  m_is_stack = is_stackable;
  // Must come after isGod is set, which it may clear, and before the button below, which reads
  // godEvolutionCardID.
  SetMaxLevelCardID(card_id);
  wake();
  const bool is_knight = CardUtility::IsEvolutionState(card_id, CardUtility::EVO_STATE_KNIGHT);
  // The views are offered on request, for cards that neither stack nor are in the knight state,
  // and only if there is something more to see. A card already at its top level with
  // godEvolutionCardID at 0 gets no button; the same card with a separate god form does.
  showLvMaxButton(is_max_level_view && !is_stackable && !is_knight &&
                  (!isMaxLv || godEvolutionCardID != 0));
  SetCardLvMaxChangeState(Early);
  updateCard();

  // Level, fame and love are captured by value, and the status panel receives them only when the
  // parameter run reports back.
  skillParameterCache = battle::SkillParameterCacheRunner::StartCardId(
      {{card_id, card_lv, love}}, this, bind(this, [this, card_lv, fame, love](bool) {
        m_status->set(m_card_id, card_lv, fame, love);
      }));
  m_profile->set(card_id, love);
  whenThere<CardInfoBtn>([this](CardInfoBtn& b) { b.setMode(panelButtonMode()); });
  whenThere<ProtectBtn>([](ProtectBtn& b) { b.setMode(ProtectBtn::LOCK); });
  whenThere<BackBtn>([](BackBtn& b) { b.setMode(BackBtn::BACK); });
  if (isClose()) object()->setActive(false);
}

// A closed window offers the status, which its opening shows anyway; an open one keeps offering
// the panel that is not shown.
int32_t CardInfoWindow::panelButtonMode() const {
  return !isClose() && m_mode == MODE::STATUS ? CardInfoBtn::PROFILE : CardInfoBtn::STATUS;
}

// A reward names its card by type id and has no owned record, so it is shown as a table card. Its
// love is converted by the row, while level and fame are passed as they are. With no row for the
// id, nothing changes and the window keeps its former card.
void CardInfoWindow::set(const proto::RewardInfo& reward_info, bool is_max_level_view) {
  const Ptr<const CardCsvData> row = rowOf(reward_info.reward_typeid);
  if (!row) return;
  set(TableCard{.card_id = reward_info.reward_typeid,
                .card_lv = reward_info.card_lv,
                .fame = reward_info.card_fame,
                .love = row->getLove(static_cast<float>(reward_info.card_love)),
                .is_max_level_view = is_max_level_view});
}

void CardInfoWindow::showReward(const proto::RewardInfo& reward_info, DECIDEBTN_TYPE decidebtn_type,
                                bool is_max_level_view) {
  // The reward is copied into the lambda, since making a window is asynchronous and the caller's
  // reference may be gone by the time it runs.
  const auto show = [reward_info, decidebtn_type, is_max_level_view](Ref<CardInfoWindow> window) {
    window->set(reward_info, is_max_level_view);
    window->open({.decidebtn_type = decidebtn_type, .is_use_protect_btn = false});
  };
  // An existing window is filled and opened at once; otherwise one is made first and the same
  // steps run on it.
  if (const Ref<CardInfoWindow> window = Instance()) return show(window);
  make(show);
}

void CardInfoWindow::make(Callback<void(Ref<CardInfoWindow>)> on_made) {
  // A second touch while the first window is being made would make another.
  if (std::exchange(s_is_making, true)) return;
  // The wall stays up until the creation callback clears it. That callback clears the wall and the
  // flag even when creation failed, so a later request can try again; on_made runs only if a
  // window was found.
  ScreenEffectMgr::Instance()->createWall();
  const auto made = [on_made](Ref<SceneObject> made) {
    s_is_making = false;
    ScreenEffectMgr::Instance()->clearCreateWall();
    const Ref<CardInfoWindow> window =
        made ? made->getComponentInChildren<CardInfoWindow>(Search::All) : nullptr;
    if (window) on_made(window);
  };
  UIMgr::create2DAsync(kTemplate, {Global::ANCHOR::C, Global::LAYER::FX2}, made);
}

bool CardInfoWindow::open(OpenOptions options) {
  // The options are copied, so the call can be repeated unchanged after the parameter run has
  // finished.
  const auto reopen = bind(this, [options, this](bool) { open(options); });
  const auto [decidebtn_type, is_use_protect_btn, is_use_profile_btn, open_anim_idx, backbtn_type,
              disp_type] = options;
  // False here means postponed, not refused: the window opens itself through the callback. Opening
  // at once would show the status panel before its skill data has been set.
  if (skillParameterCache && skillParameterCache->AddCallbackIfRunning(reopen)) return false;
  if (isOpen()) return false;
  wake();
  m_open_anim_idx = open_anim_idx;

  using enum DECIDEBTN_TYPE;
  whenThere<CardInfoDecideBtn>([&](CardInfoDecideBtn& b) {
    bool visible = true;
    switch (decidebtn_type) {
      case NONE: visible = false; break;
      case OK: b.setMode(CardInfoDecideBtn::OK); break;
      case GACHA_AGAIN: b.setMode(CardInfoDecideBtn::GACHAAGAIN); break;
      case FUSION: {
        b.setMode(CardInfoDecideBtn::FUSION);
        // Only a card of the box, as the warehouse knows it, goes to a fusion.
        const Ref<CardWarehouseMgr> warehouse = CardWarehouseMgr::getInstance();
        visible = m_card_info && warehouse && !cardMgr().isStackCard(m_card_info->cardid) &&
                  !warehouse->isHaveCard(m_card_info->uniqid);
        break;
      }
      case HOWTO_SINGLE:
      case HOWTO_CLEAR: visible = false; break;
    }
    b.setVisible(visible);
  });
  const bool is_howto = decidebtn_type == HOWTO_SINGLE || decidebtn_type == HOWTO_CLEAR;
  // Some cards are not told of where to get them.
  const Ref<CardHowToBlackListDataContainer> excluded =
      CardHowToBlackListDataContainer::getInstance();
  // The card must be absent from the exclusion table, and if that table is not loaded no card is
  // excluded. The two how-to types differ only in the open type handed to the button.
  SetHowToBtnVisible(
      is_howto && !(excluded && excluded->IsExcludeCard(m_card_id)),
      decidebtn_type == HOWTO_CLEAR ? OPEN_TYPE::CLEAR_DECK_OPEN : OPEN_TYPE::SINGLE_OPEN);
  // A stacked kind has no single record to lock, so the protect button stays hidden even when the
  // caller asks for it.
  whenThere<ProtectBtn>([&](ProtectBtn& b) { b.setVisible(is_use_protect_btn && !m_is_stack); });
  whenThere<CardInfoBtn>([&](CardInfoBtn& b) { b.setVisible(is_use_profile_btn); });
  whenThere<BackBtn>([&](BackBtn& b) {
    b.setVisible(backbtn_type != BACKBTN_TYPE::NONE);
    if (backbtn_type == BACKBTN_TYPE::BACK) b.setMode(BackBtn::BACK);
    if (backbtn_type == BACKBTN_TYPE::CLOSE) b.setMode(BackBtn::CLOSE);
    if (backbtn_type == BACKBTN_TYPE::NEXT) b.setMode(BackBtn::NEXT);
  });

  setMode(MODE::STATUS);
  // NONE keeps the skill view that the panel showed last.
  if (disp_type != DISP_TYPE::NONE) m_status->setSkillDispType(disp_type);
  // Set before the parts start, because openCB ignores calls in any state but IN.
  m_state = STATE::IN;
  for (const Ref<CardInfo_InOut>& part : m_inouts) {
    part->ChangeInOutWithIndex(UI_InOut::ANIMATION::In, m_open_anim_idx,
                               bind(this, &CardInfoWindow::openCB));
  }
  // Called once directly as well, so that a window in which no part is playing still reaches OPEN
  // instead of waiting for a callback.
  openCB();
  return true;
}

void CardInfoWindow::wake() {
  // The side buttons are found by their class once they have been made, which they are when
  // first shown.
  object()->setActive(true);
  for (const Ref<CardInfo_InOut>& part : m_inouts) part->object()->setActive(true);
  m_status->object()->setActive(true);
  m_profile->object()->setActive(true);
}

bool CardInfoWindow::isAnyPlaying() const {
  return std::ranges::any_of(m_inouts, [](const Ref<CardInfo_InOut>& p) { return p->IsPlaying(); });
}

void CardInfoWindow::openCB() {
  // Each part reports here when it ends. With three parts of different length, the first two calls
  // find one still playing and return, and the last goes on. Leaving IN at once keeps a further
  // call from announcing the opening twice.
  if (m_state != STATE::IN || isAnyPlaying()) return;
  m_state = STATE::OPEN;
  open_end_cb.take()();
}

void CardInfoWindow::close() {
  if (!isOpen()) return;
  // As in open, the state changes before the parts are started, and closeCB is also called
  // directly for the case that nothing plays.
  m_state = STATE::OUT;
  for (const Ref<CardInfo_InOut>& part : m_inouts) {
    part->ChangeInOutWithIndex(UI_InOut::ANIMATION::Out, 0, bind(this, &CardInfoWindow::closeCB));
  }
  PopupUIMgr::Instance()->clear(PopupUIMgr::KIND::NORMAL);
  closeCB();
}

void CardInfoWindow::closeCB() {
  if (m_state != STATE::OUT || isAnyPlaying()) return;
  m_enlargedimg->close();
  for (const Ref<CardInfo_InOut>& part : m_inouts) part->ChangeHide();
  // The state and the active flag are settled before the end callback runs, which comes last. An
  // opener that reopens the window from that callback finds it closed; if the callback ran
  // earlier, the setActive(false) would switch the reopened window off.
  m_state = STATE::CLOSE;
  object()->setActive(false);
  close_end_cb.take()();
}

void CardInfoWindow::openAnimationEvent() {
  updateCard();
  if (m_card_icon) m_card_icon->UpdateRenderer();
}

// The opener hears of the close while the window is still sliding away.
void CardInfoWindow::closeAnimationEvent() {
  if (close_cb) close_cb();
}

bool CardInfoWindow::takeBackKey() {
  if (!isOpen()) return false;
  // The key counts as taken whenever the window is open, even if notifyBack then decides to do
  // nothing.
  notifyBack();
  return true;
}

void CardInfoWindow::notifyBack() {
  // Lets one call through per frame. If a key press and a button tap both arrive in frame 500, the
  // second finds 500 already stored and returns; otherwise the first could close the enlarged
  // picture and the second the window behind it.
  if (std::exchange(m_back_frame, Time::frameCount()) == Time::frameCount()) return;
  if (m_state != STATE::OPEN || hasWindowInFront()) return;
  // The enlarged picture is closed first and the window stays, so leaving from there takes two
  // steps back.
  if (m_enlargedimg->isOpen()) return m_enlargedimg->close();
  close();
}

// The love-up window and the fusion choice stand in front of it, and the key is theirs: a love-up
// on show would otherwise slide away with the card under it.
bool CardInfoWindow::hasWindowInFront() const {
  return std::ranges::any_of(
      object()->getComponentsInChildren<WindowBase>(Search::All),
      [](const Ref<WindowBase>& w) { return w->isOpen() || w->isClosing(); });
}

void CardInfoWindow::showLvMaxButton(bool visible) {
  whenThere<CardInfoLvMaxStateChangeBtn>(
      [visible](CardInfoLvMaxStateChangeBtn& b) { b.setVisible(visible); });
}

void CardInfoWindow::SetMaxLevelCardID(int32_t card_id) {
  using namespace CardUtility;
  // Finds the last form of the normal line and of the god line. If both searches end at the same
  // card, the god form is looked for once more, starting from that card.
  int32_t n = GetLastEvolutionCardID(card_id, false, true);
  int32_t g = GetLastEvolutionCardID(card_id, true, true);
  if (n == g) g = GetLastEvolutionCardID(n, false, true);
  // Keeps the normal id the lower of the two. With n at 120 and g at 110 the ids are swapped:
  // normal becomes 110, god 120, and isGod is cleared. With g at 130 nothing is swapped. n is
  // updated as well, because the limit break search below starts from it.
  if (g > 0 && g < n) {
    normalEvolutionCardID = std::min(n, g);
    g = std::max(n, g);
    isGod = false;
    n = normalEvolutionCardID;
  } else {
    normalEvolutionCardID = n;
  }
  godEvolutionCardID = g;
  normalLimitEvolutionCardID = getLastLimitBreakCardID(n, false);
  godLimitEvolutionCardID = getLastLimitBreakCardID(godEvolutionCardID, true);
  normalExEvolutionCardID = getExCardID(normalEvolutionCardID, false);
  godExEvolutionCardID = getExCardID(godEvolutionCardID, true);
  // An evolution that is the same card as its limit break or EX form is set to 0, so that one
  // picture is not offered under two views. This has to come last, since the searches above start
  // from the ids before they are cleared.
  if (normalEvolutionCardID == normalLimitEvolutionCardID ||
      normalEvolutionCardID == normalExEvolutionCardID) {
    normalEvolutionCardID = 0;
  }
  if (godEvolutionCardID == godLimitEvolutionCardID || godEvolutionCardID == godExEvolutionCardID) {
    godEvolutionCardID = 0;
  }
}

int32_t CardInfoWindow::GetEnableCardID() const { return cardIdOf(nowStatus); }

int32_t CardInfoWindow::cardIdOf(CardState state) const {
  switch (state) {
    case NomalEvolutionLevelMax:
      // With both ids present the lower one is the normal form. A normal id cleared to 0 stays 0:
      // for god 130 and normal 0 the test 130 <= 0 fails and 0 is returned, which marks the view
      // as absent.
      return godEvolutionCardID != 0 && godEvolutionCardID <= normalEvolutionCardID
                 ? godEvolutionCardID
                 : normalEvolutionCardID;
    case GodEvolutionLevelMax:
      // Without a god form the answer is 0 and not the normal id, which the maximum would
      // otherwise give.
      return godEvolutionCardID == 0 ? 0 : std::max(normalEvolutionCardID, godEvolutionCardID);
    case NormalLimitLevelMax: return normalLimitEvolutionCardID;
    case GodLimitLevelMax: return godLimitEvolutionCardID;
    case NormalExLevelMax: return normalExEvolutionCardID;
    case GodExLevelMax: return godExEvolutionCardID;
    default: return m_card_id;
  }
}

// A view whose form the card does not have (its evolution is its limit break, say) is passed over.
CardInfoWindow::CardState CardInfoWindow::GetNextBtnState() const {
  CardState state = nowStatus;
  // The number of enum members bounds the walk, so it ends even if no view has a card. Take an
  // unmaxed card whose normal evolution was cleared and whose limit break is 210: Early leads to
  // NomalEvolutionLevelMax, its id is 0, and the next step returns NormalLimitLevelMax.
  for (size_t views = 0; views < enumTable<CardState>().members().size(); ++views) {
    state = nextView(state);
    if (state == Early || cardIdOf(state) != 0) return state;
  }
  return Early;
}

CardInfoWindow::CardState CardInfoWindow::nextView(CardState state) const {
  // The order must match the CardState members that follow Early, because a position is cast
  // straight to a state below.
  const std::array<int32_t, 6> ids = {normalEvolutionCardID,      godEvolutionCardID,
                                      normalLimitEvolutionCardID, godLimitEvolutionCardID,
                                      normalExEvolutionCardID,    godExEvolutionCardID};
  // The normal and god lines each run evolution, limit break and EX, skipping what is absent.
  for (;;) {
    // A break moves on to the view that was just found absent, and the next turn continues from
    // there. With no normal limit break or EX, NomalEvolutionLevelMax passes through both and
    // arrives at the god evolution, if there is one.
    switch (state) {
      case Early:
        for (size_t i = 0; i < ids.size(); ++i) {
          // An unmaxed card starts at the view of its own form at top level. A maxed one would
          // only see itself there, so it starts at the first form with a higher id: card 100 with
          // a first id of 110 gets i = 0 and so state 1.
          if (isMaxLv ? m_card_id < ids[i] : m_card_id == ids[i]) {
            return static_cast<CardState>(i + 1);
          }
        }
        return NomalEvolutionLevelMax;
      case NomalEvolutionLevelMax:
        if (normalLimitEvolutionCardID > 0) return NormalLimitLevelMax;
        state = NormalLimitLevelMax;
        break;
      case NormalLimitLevelMax:
        if (normalExEvolutionCardID > 0) return NormalExLevelMax;
        state = NormalExLevelMax;
        break;
      // The lines are walked in turn, the card's own first. A god card goes through the god views,
      // then the normal ones, and ends here at Early; another card does the reverse and ends after
      // the god EX.
      case NormalExLevelMax: return isGod || godEvolutionCardID < 1 ? Early : GodEvolutionLevelMax;
      case GodEvolutionLevelMax:
        if (godLimitEvolutionCardID > 0) return GodLimitLevelMax;
        state = GodLimitLevelMax;
        break;
      case GodLimitLevelMax:
        if (godExEvolutionCardID > 0) return GodExLevelMax;
        state = GodExLevelMax;
        break;
      case GodExLevelMax:
        return isGod && normalEvolutionCardID >= 1 ? NomalEvolutionLevelMax : Early;
      default: return Early;
    }
  }
}

void CardInfoWindow::SetCardLvMaxChangeState(CardState state) {
  // Stored first, because GetNextBtnState counts on from nowStatus. The button is given the view
  // that a tap leads to, not the one on show.
  nowStatus = state;
  whenThere<CardInfoLvMaxStateChangeBtn>(
      [this](CardInfoLvMaxStateChangeBtn& b) { b.setCardState(toInt(GetNextBtnState())); });
}

void CardInfoWindow::changeState(CardState state) {
  if (!isOpen()) return;
  SetCardLvMaxChangeState(state);
  updateCard();
  // In every view but Early the panel shows the form at its maximum level; going back to Early
  // restores the card's own level.
  m_status->set(GetEnableCardID(), state != Early);
  m_profile->set(GetEnableCardID());
}

void CardInfoWindow::updateCard() {
  if (!m_card_icon || m_card_id == 0) return;
  // This is the id of the form on show, so during a preview the picture, rarity, voices and story
  // button all follow the previewed form.
  const int32_t id = GetEnableCardID();
  m_card_icon->setDataFromID(id);
  m_card_icon->setNewIconVisibleForCardInfoWindow(m_is_new);
  m_card_icon->setLockIconVisible(m_card_info && m_card_info->is_lock);
  m_enlargedimg->set(id);

  const Ptr<const CardCsvData> row = rowOf(id);
  if (!row) return;
  m_rarity_icon->set_spriteName(RarityPlateSprite(*row));
  m_is_stack = row->is_stack > 0;
  // The status panel itself refuses a gift where no owned card is shown.
  m_love_up_btn->setActive(row->love_max > 0);
  m_story_btn->setActive(IsEnableStoryInfo(row->id));

  // Rebuilt for each form. Empty slots, repeats and sounds that cannot be played are left out:
  // voices 31, 0, 31, 42 give 31 and 42 if both can be played. An empty list hides the voice
  // button.
  m_voice_id_list.clear();
  for (const int32_t voice : row->voices) {
    if (voice > 0 && std::ranges::find(m_voice_id_list, voice) == m_voice_id_list.end() &&
        Sound::isPlayableSound(voice)) {
      m_voice_id_list.push_back(voice);
    }
  }
  whenThere<VoiceBtn>([this](VoiceBtn& b) { b.setVisible(!m_voice_id_list.empty()); });
}

std::string CardInfoWindow::RarityPlateSprite(const CardCsvData& row) {
  // A legend wears the plate of the rarity below it.
  const int32_t rarity = row.rarity == toInt(RARITY::LEGEND) ? toInt(RARITY::EXRARE) : row.rarity;
  // A rarity of 3 gives "CardInfo_Rarity_03", and with two limit breaks "CardInfo_Rarity_03_02".
  std::string name = fmt::format("CardInfo_Rarity_{:02}", rarity);
  if (row.limit_count > 0) name += fmt::format("_{:02}", row.limit_count);
  return name;
}

bool CardInfoWindow::IsEnableStoryInfo(int32_t cardid) {
  const Ref<StorySubSectionDataContainer> sections = StorySubSectionDataContainer::Instance();
  const Ptr<proto::HomeNotificationInfo>& notice = gameMgr().notification_info();
  const Ref<CardClMgr> album = CardClMgr::getInstance();
  // All conditions must hold, and their order matters: notice and album are tested for null just
  // before each is used.
  return sections->HasSection(cardid) && notice &&
         HomeNotificationInfoEx::IsSubStoryUnlock(*notice) && album &&
         album->IsUseCardCollection(cardid);
}

void CardInfoWindow::setMode(MODE mode) {
  m_mode = mode;
  const bool is_profile = mode == MODE::PROFILE;
  m_status->object()->setActive(!is_profile);
  m_profile->object()->setActive(is_profile);
  // The button names the panel that a tap would bring, so it is set to the opposite of the mode.
  whenThere<CardInfoBtn>(
      [&](CardInfoBtn& b) { b.setMode(is_profile ? CardInfoBtn::STATUS : CardInfoBtn::PROFILE); });
}

void CardInfoWindow::SetHowToBtnVisible(bool is_visible, OPEN_TYPE open_type) {
  whenThere<CardInfoHowToGetCardBtn>([&](CardInfoHowToGetCardBtn& b) {
    b.setVisible(is_visible);
    b.set_openType(open_type);
  });
}

void CardInfoWindow::onClickStatus() {
  if (isOpen()) setMode(MODE::STATUS);
}

void CardInfoWindow::onClickProfile() {
  if (isOpen()) setMode(MODE::PROFILE);
}

void CardInfoWindow::onSubStory() {
  // The profile panel has to be active before it is asked to bring the story into focus.
  setMode(MODE::PROFILE);
  m_profile->focusStory();
}

void CardInfoWindow::onClickEnlargedCard() {
  // A tap is ignored until the icon's picture has loaded. A window that has no icon yet is not
  // held back by this.
  if (!isOpen() || (m_card_icon && !m_card_icon->is_load_end())) return;
  m_enlargedimg->open();
}

bool CardInfoWindow::onClickCardLock() {
  if (!isOpen() || !m_card_info || m_card_info->is_lock) return false;
  // The flag changes in the held record before the server answers, so a second tap fails the test
  // above and sends nothing. The icon and button wait for the reply in onCardLock. True tells the
  // caller that a request went out.
  m_card_info->is_lock = 1;
  cardMgr().CardLockSend(*m_card_info);
  return true;
}

bool CardInfoWindow::onClickCardUnlock() {
  if (!isOpen() || !m_card_info || m_card_info->is_lock != 1) return false;
  m_card_info->is_lock = 0;
  cardMgr().CardUnlockSend(*m_card_info);
  return true;
}

void CardInfoWindow::updateLockIcon() {
  if (m_card_icon && m_card_info) {
    m_card_icon->setDataFromCardInfo(m_card_info);
    m_card_icon->setLockIconVisible(m_card_info->is_lock != 0);
  }
}

void CardInfoWindow::onCardLock(const proto::CommonReceiveData& cmndata) {
  if (!cmndata.ok()) return refuseLock(cmndata);
  updateLockIcon();
  whenThere<ProtectBtn>([](ProtectBtn& b) { b.setMode(ProtectBtn::UNLOCK); });
  dispBeltWindow(StrTable::format(StrTable::CARD_INFO, 10, 0));
}

void CardInfoWindow::onCardUnlock(const proto::CommonReceiveData& cmndata) {
  if (!cmndata.ok()) return refuseLock(cmndata);
  updateLockIcon();
  whenThere<ProtectBtn>([](ProtectBtn& b) { b.setMode(ProtectBtn::LOCK); });
  dispBeltWindow(StrTable::format(StrTable::CARD_INFO, 10, 1));
}

// The card's flag is back already, and the icon and the protect button never changed. The
// server's words go on a belt, whose end takes the waiting wall down; a refusal without words
// takes the walls down at once and opens the error window, unless the envelope's own dialog has
// told the player.
void CardInfoWindow::refuseLock(const proto::CommonReceiveData& cmndata) {
  ScreenEffectMgr::Instance()->clearCreateWall();
  if (!isErrorShown(cmndata) && !cmndata.res_str.empty()) return dispBeltWindow(cmndata.res_str);
  ScreenEffectMgr::Instance()->clearWaitWall();
  if (!isErrorShown(cmndata))
    DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
}

void CardInfoWindow::dispBeltWindow(std::string text) {
  // Without a belt nothing would take down the waiting wall of the protect button.
  if (text.empty()) {
    ScreenEffectMgr::Instance()->clearCreateWall();
    return ScreenEffectMgr::Instance()->clearWaitWall();
  }
  DialogMgr::Instance()->openBeltDialog(
      std::move(text), {}, [] { ScreenEffectMgr::Instance()->clearWaitWall(); }, object());
}

void CardInfoWindow::onCardLoveUp() {
  // Both panels read the held record again, so it must carry the new love value before this is
  // called.
  m_status->update();
  m_profile->update();
  // The decks that a boss's limit allows may have changed with the love.
  cardMgr().DeckLimitCardFilterSend(deckLimitShowAction());
}

const Action& CardInfoWindow::deckLimitShowAction() {
  // One action serves the whole run of the program, which makes returning a reference valid. It
  // captures no window and looks the raid manager up when it runs, so it can outlive this window.
  static const Action show = [] {
    if (const Ref<TeamBtMgr> raids = TeamBtMgr::getInstance()) raids->DeckLimitShowSend({});
  };
  return show;
}

void CardInfoWindow::onCardLoveUpMax() { m_status->setSkillDispType(DISP_TYPE::SUPPORT); }

void CardInfoWindow::playVoice() {
  if (m_voice_id_list.empty()) return;
  const int32_t pick = Random::range(0, static_cast<int32_t>(m_voice_id_list.size()));
  m_voice_data = Sound::onShotVoice(m_voice_id_list.at(pick), 1.0f);
  // Turns to stop only if playback gave a handle; onFrame or stopVoice turns it back.
  if (m_voice_data) whenThere<VoiceBtn>([](VoiceBtn& b) { b.setMode(VoiceBtn::STOP); });
}

void CardInfoWindow::stopVoice() {
  // The member is emptied before the handle is released, so a second call finds nothing to
  // release. The button is reset even when nothing was playing.
  if (m_voice_data) std::exchange(m_voice_data, nullptr)->release();
  whenThere<VoiceBtn>([](VoiceBtn& b) { b.setMode(VoiceBtn::PLAY); });
}

void CardInfoWindow::onClickPlayVoice() {
  if (isOpen()) playVoice();
}

void CardInfoWindow::onClickStopVoice() {
  if (isOpen()) stopVoice();
}

void CardInfoWindow::onClickGachaAgain() {
  if (isOpen() && gachaagain_cb) gachaagain_cb();
}

void CardInfoWindow::onClickFusion() {
  // Takes the same path as the status panel's own fusion button.
  if (isOpen()) m_status->onClickMoveExpFusion();
}

}  // namespace ui::cardinfo
