#pragma once

#include "shared/global/scene_id.h"
#include "ui/sliding/ui_in_out.h"

namespace engine {
class Label;
class Sprite;
class TextureWidget;
}  // namespace engine

namespace menu {

// A title's value is the id of its text.
enum class Title : int32_t {
  None = 0,
  Menu = 10,
  Home = 20,
  MainStory = 30,
  StoryMenu = 30,
  MainStory_RecollectionPlay = 31,
  SubStory = 40,
  AreaSelect_Normal = 50,
  StageSelect_Normal = 51,
  FloorSelect_Normal = 52,
  StageSelect_Alchemist = 53,
  FloorSelect_Alchemist = 54,
  BattleSelectDeck = 56,
  BattleSelectParty = 57,
  BattleSelectPartnerDeckView = 58,
  TeamSelectEnemy = 60,
  TeamSelectEnemyDiff = 61,
  CardExpfusion = 70,
  CardEvofusion = 80,
  CardSell = 90,
  TeamLobbyFriendSearch = 101,
  Friend_List = 110,
  Friend_Notice = 111,
  CardCL = 120,
  Deck = 130,
  DeckCopy = 131,
  AlchemistDeck = 132,
  Shop_Item = 141,
  PresentBox = 150,
  PresentLog = 151,
  ItemInventory = 160,
  ExplorePreparation_Result = 170,
  TeamBtFameBonus = 171,
  Profile = 180,
  Mission = 190,
  Avatar = 200,
  AvatarShop = 210,
  AvatarResult = 220,
  ChatEdit = 230,
  TeamRaceEntry = 250,
  CardExchange = 260,
  CardExchange_Lineup = 261,
  CardExchange_Material = 262,
  SelectGacha = 270,
  TeamBtExBonus = 280,
  TowerQuest = 300,
  TowerQuestRanking = 310,
  TowerQuestRankingFriend = 311,
  RaidResult = 320,
  PvPResult = 330,
  CharStory = 340,
  EventStory = 350,
  EventPage = 360,
};

// The plate that names the current screen. It can go back by one title.
class Menu_Title : public OZMComponent {
 public:
  Title now_title() const { return m_title; }
  void set_now_title(Title title) { m_title = title; }
  bool is_open() const { return m_open; }
  // It was open when the title last changed.
  bool is_prev_open() const { return m_prev_open; }
  bool is_playing() const { return isShown() && m_inout->IsPlaying(); }

  // The callback runs when the slide has ended.
  void Open(Action callback = {});
  void Close(Action callback = {});

  // At once, open or not.
  void SetTitle(Title title);
  // A plate that closes keeps its text until it is out of sight.
  void SetTitle(Title title, bool open, Action callback);
  // The same, leaving the quest form.
  void SetTitle(Title title, bool open);
  // The quest form has a mark for playing alone or together.
  void SetQuestTitle(Title title, bool open, bool is_multi);

  void SetPrevTitle();
  void SetPrevTitle(bool open, Action callback = {});
  void ClosePrevTitle();
  void SetupScene(SCENE_ID scene_id);

  // The plate starts in the normal form.
  void onFirstFrame() override;

  // The ribbon picture and the text of a title, which a screen's own heading may share.
  static std::string picturePath(Title title);
  static std::string text(Title title);

 private:
  bool isShown() const { return m_inout->object()->activeSelf(); }
  void SetTitleTexture(Title title);
  void SetMessage(Title title);
  void setQuestForm(bool is_quest);
  void SetPrevQuestType() { setQuestForm(isPrevQuestTittle); }
  void slideOut(Action callback);
  // Runs `callback` too once the waiting change is done.
  void afterChange(Action callback);
  void onClose();

  Ref<UI_InOut> m_inout;
  Ref<TextureWidget> m_texture;
  Ref<Label> m_label;
  Ref<Label> questLabel;
  Ref<Sprite> questSprite;
  Title m_title = Title::None;
  Title m_prev_title = Title::None;
  // Applied at the end of the slide out, while `m_closed_title` holds.
  Title m_next_title = Title::None;
  bool m_open = false;
  bool m_prev_open = false;
  bool m_closed_title = false;
  Action m_closed_cb;
  bool isQuestTittle = false;
  bool isPrevQuestTittle = false;
  COMPONENT(Menu_Title, OZMComponent, BIND(m_inout, m_texture, m_label, questLabel, questSprite));
};

}  // namespace menu
