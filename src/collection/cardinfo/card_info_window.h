#pragma once

#include "collection/cardinfo/card_info_status.h"
#include "collection/cardinfo/how_to_get_card_window.h"
#include "engine/widgets/sprite.h"
#include "net/api/records/envelope.h"
#include "net/api/records/reward.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "shared/singleton/singleton.h"
#include "ui/sliding/ui_in_out.h"

class SoundData2D;
namespace ui::common {
class CardIcon10_00;
}

namespace ui::cardinfo {

class CardEnlargedImage;
class CardInfoProfile;

// An animated part of the card info window. The open animation may come in variants: the clip
// "CardInfo_Fade_In_NN" of the index asked for, when the part has it.
class CardInfo_InOut : public UI_InOut {
 public:
  bool ChangeInOutWithIndex(ANIMATION anim, int32_t anim_index, Action callback);
  void ChangeHide() { HideObject(); }
  bool ChangeAnimation(ANIMATION anim) override;
  // Events of the window's clips, passed on to the window that the part belongs to.
  void openAnimationEvent();
  void closeAnimationEvent();

  void onCreate() override;

 private:
  void listInAnimations();

  // The part's open clips, variants among them; the close always plays the plain one.
  std::vector<std::string> m_in_animation_name_list;
  bool m_is_listed = false;
  int32_t m_animation_name_index = 0;
  COMPONENT(CardInfo_InOut, UI_InOut, HANDLERS(openAnimationEvent, closeAnimationEvent));
};

// The detail view of one card, which any screen that shows cards opens over itself: first one of
// the `set`s, then `open`. It lives in the scene "CardInfo", or in the template "CardInfo_All".
class CardInfoWindow : public TComponentSingleton<CardInfoWindow> {
 public:
  NAMED_ENUM(STATE, int32_t, CLOSE, IN, OPEN, OUT);
  NAMED_ENUM(MODE, int32_t, STATUS, PROFILE);
  NAMED_ENUM(CardState, int32_t, Early, NomalEvolutionLevelMax, GodEvolutionLevelMax,
             NormalLimitLevelMax, GodLimitLevelMax, NormalExLevelMax, GodExLevelMax);
  NAMED_ENUM(DECIDEBTN_TYPE, int32_t, NONE, OK, GACHA_AGAIN, FUSION, HOWTO_SINGLE, HOWTO_CLEAR);
  NAMED_ENUM(BACKBTN_TYPE, int32_t, NONE, BACK, CLOSE, NEXT);
  using DISP_TYPE = CardInfoStatus::DISP_TYPE;

  // The scene that a host keeps beside its own, and the template that screens without it make.
  static constexpr std::string_view kScene = "CardInfo";
  static constexpr std::string_view kTemplate = "CardInfo_All";
  static constexpr std::string_view kCardIconTemplate = "Card/Card10_00";

  // An owned card, as a commander of that type and class would see its skills.
  struct OwnedCard {
    bool is_new = false;
    DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
    JOB_TYPE job_type = JOB_TYPE::NULL_;
  };
  // A card of the table that nobody needs to own.
  struct TableCard {
    int32_t card_id = 0;
    int32_t card_lv = 1;
    int32_t fame = 0;
    int32_t love = 0;
    bool is_new = false;
    // Offers the view of the card at its highest level.
    bool is_max_level_view = false;
  };
  // The buttons and the entrance of an opening.
  struct OpenOptions {
    DECIDEBTN_TYPE decidebtn_type = DECIDEBTN_TYPE::OK;
    bool is_use_protect_btn = true;
    bool is_use_profile_btn = true;
    int32_t open_anim_idx = 0;
    BACKBTN_TYPE backbtn_type = BACKBTN_TYPE::BACK;
    DISP_TYPE disp_type = DISP_TYPE::NONE;
  };

  void set(Ptr<proto::CardInfo> card_info, OwnedCard options);
  void set(Ptr<proto::CardInfo> card_info) { set(std::move(card_info), OwnedCard{}); }
  void set(const TableCard& card);
  void set(const proto::RewardInfo& reward_info, bool is_max_level_view);
  // Opens a card reward over any screen, making the window from its template when there is none;
  // `is_max_level_view` shows it at its highest level.
  static void showReward(const proto::RewardInfo& reward_info,
                         DECIDEBTN_TYPE decidebtn_type = DECIDEBTN_TYPE::NONE,
                         bool is_max_level_view = true);
  // Makes the window from its template over every window, behind the creation wall, unless one
  // is being made; the callback hears of it once it stands.
  static void make(Callback<void(Ref<CardInfoWindow>)> on_made = {});

  bool open(OpenOptions options);
  bool open() { return open(OpenOptions{}); }
  void close();
  // Acts once a frame: a host that passes the back key on and the window's own hearing of it are
  // one press.
  void notifyBack();
  // A back press of this frame has reached the window already. A host that passes the key on takes
  // it then, although the window may be closing, as it would have had it heard the key first.
  bool heardBack() const { return m_back_frame == Time::frameCount(); }

  bool isOpen() const { return m_state == STATE::IN || m_state == STATE::OPEN; }
  bool isOpenEnd() const { return m_state == STATE::OPEN; }
  bool isClose() const { return m_state == STATE::CLOSE || m_state == STATE::OUT; }
  bool isCloseEnd() const { return m_state == STATE::CLOSE; }
  STATE state() const { return m_state; }
  MODE mode() const { return m_mode; }
  const Ptr<proto::CardInfo>& card_info() const { return m_card_info; }
  int32_t card_id() const { return GetEnableCardID(); }
  bool IsGodEvolution() const { return godEvolutionCardID != 0; }
  bool IsLimitEvolution(bool is_god) const {
    return (is_god ? godLimitEvolutionCardID : normalLimitEvolutionCardID) != 0;
  }
  static bool IsEnableStoryInfo(int32_t cardid);
  // The plate of the card's rarity, with the count of its limit breaks.
  static std::string RarityPlateSprite(const CardCsvData& row);
  Ref<CardInfoStatus> status() const { return m_status; }
  Ref<CardEnlargedImage> enlarged() const { return m_enlargedimg; }

  // The card id of the view shown, and the view that the maximum-level button offers next.
  int32_t GetEnableCardID() const;
  CardState GetNextBtnState() const;

  // Replies, from the card manager.
  void onCardLock(const proto::CommonReceiveData& cmndata);
  void onCardUnlock(const proto::CommonReceiveData& cmndata);
  void onCardLoveUp();
  void onCardLoveUpMax();

  void setMode(MODE mode);
  // Nothing where the window has no where-to-get button.
  void SetHowToBtnVisible(bool is_visible, OPEN_TYPE open_type);
  void playVoice();
  void stopVoice();
  void bindVoiceArchives();

  void onClickEnlargedCard();
  void onClickStatus();
  void onClickProfile();
  void onSubStory();
  void OnClickChangeStateEarly() { changeState(CardState::Early); }
  void OnClickChangeStateNomalEvolutionLevelMax() {
    changeState(CardState::NomalEvolutionLevelMax);
  }
  void OnClickChangeStateGodEvolutionLevelMax() { changeState(CardState::GodEvolutionLevelMax); }
  void OnClickChangeStateNormalLimitLevelMax() { changeState(CardState::NormalLimitLevelMax); }
  void OnClickChangeStateGodLimitLevelMax() { changeState(CardState::GodLimitLevelMax); }
  void OnClickChangeStateNormalExLevelMaxs() { changeState(CardState::NormalExLevelMax); }
  void OnClickChangeStateGodExLevelMax() { changeState(CardState::GodExLevelMax); }
  // True when a request went out, whose answer takes down the protect button's waiting wall.
  bool onClickCardLock();
  bool onClickCardUnlock();
  void onClickPlayVoice();
  void onClickStopVoice();
  void onClickGachaAgain();
  void onClickFusion();
  // Events inside the open and the close animation.
  void openAnimationEvent();
  void closeAnimationEvent();

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDestroyed() override;

 private:
  // The back key goes to the window while it is open, not to the screen under it.
  bool takeBackKey();
  bool hasWindowInFront() const;
  void changeState(CardState state);
  void SetMaxLevelCardID(int32_t card_id);
  void SetCardLvMaxChangeState(CardState state);
  int32_t cardIdOf(CardState state) const;
  CardState nextView(CardState state) const;
  void updateCard();
  int32_t panelButtonMode() const;
  void updateLockIcon();
  void refuseLock(const proto::CommonReceiveData& cmndata);
  void dispBeltWindow(std::string text);
  // Sends the limits of the bosses' decks again once their card lists are fresh; made once.
  static const Action& deckLimitShowAction();
  void openCB();
  void closeCB();
  bool isAnyPlaying() const;
  void showLvMaxButton(bool visible);
  void wake();
  void adoptCardIcon(Ref<SceneObject> icon_object);

  Ref<CardInfoStatus> m_status;
  Ref<CardInfoProfile> m_profile;
  Ref<CardEnlargedImage> m_enlargedimg;
  std::vector<Ref<CardInfo_InOut>> m_inouts;
  // Where the card's picture is placed once it has been made.
  Ref<SceneObject> m_card_icon_link_obj;
  Ref<Sprite> m_rarity_icon;
  // Its press goes to the status panel.
  Ref<SceneObject> m_love_up_btn;
  Ref<SceneObject> m_story_btn;

  STATE m_state = STATE::CLOSE;
  MODE m_mode = MODE::STATUS;
  Ref<ui::common::CardIcon10_00> m_card_icon;
  Ptr<proto::CardInfo> m_card_info;
  int32_t m_card_id = 0;
  CardState nowStatus = CardState::Early;
  int32_t normalEvolutionCardID = 0;
  int32_t godEvolutionCardID = 0;
  int32_t godLimitEvolutionCardID = 0;
  int32_t normalLimitEvolutionCardID = 0;
  int32_t normalExEvolutionCardID = 0;
  int32_t godExEvolutionCardID = 0;
  bool isGod = false;
  bool isLimit = false;
  bool isMaxLv = false;
  bool m_is_new = false;
  bool m_is_stack = false;
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  JOB_TYPE m_job_type = JOB_TYPE::NULL_;
  std::vector<int32_t> m_voice_id_list;
  Ptr<SoundData2D> m_voice_data;
  int32_t m_open_anim_idx = 0;

 public:
  // The opener's hooks.
  Action open_end_cb;
  Callback<bool()> close_cb;
  Action close_end_cb;
  Action gachaagain_cb;
  Callback<bool()> scene_move_prev_cb;

 private:
  ::battle::SkillParameterCacheRunner::Run skillParameterCache;
  // The voice archives that this window bound, and unbinds.
  std::vector<std::string> m_voice_archives;
  int64_t m_back_frame = -1;
  // The window started the rules bridge, and releases it.
  bool m_is_battleplugin_init = false;
  static inline bool s_is_making = false;

  COMPONENT(CardInfoWindow, OZMComponent,
            BIND(m_status, m_profile, m_enlargedimg, m_inouts, m_card_icon_link_obj, m_rarity_icon,
                 m_love_up_btn, m_story_btn),
            BIND_OPTIONAL(m_card_icon),
            HANDLERS(onClickEnlargedCard, onClickStatus, onClickProfile, onSubStory,
                     OnClickChangeStateEarly, OnClickChangeStateNomalEvolutionLevelMax,
                     OnClickChangeStateGodEvolutionLevelMax, OnClickChangeStateNormalLimitLevelMax,
                     OnClickChangeStateGodLimitLevelMax, OnClickChangeStateNormalExLevelMaxs,
                     OnClickChangeStateGodExLevelMax, onClickCardLock, onClickCardUnlock,
                     onClickPlayVoice, onClickStopVoice, onClickGachaAgain, onClickFusion));
};

}  // namespace ui::cardinfo
