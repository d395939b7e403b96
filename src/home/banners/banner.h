#pragma once

#include "net/api/core/home.h"
#include "ui/lists/banner_list.h"
#include "ui/parts/popups/command_executor.h"

// A picture that leads somewhere when it is tapped: one of the server's, or the quest under way.
class Banner : public ui::common::ListedBanner {
 public:
  enum class DISP { Tex, QuestBanner };

  // Both start loading the picture.
  explicit Banner(const proto::HomeBannerInfo& banner_info);
  explicit Banner(const proto::QuestReceiveInfo& quest_info);

  CommandExecutor::TYPE type() const { return m_type; }
  DISP disp() const { return m_quest_info ? DISP::QuestBanner : DISP::Tex; }
  // It has one of the two.
  const std::optional<proto::HomeBannerInfo>& banner_info() const { return m_banner_info; }
  const std::optional<proto::QuestReceiveInfo>& quest_info() const { return m_quest_info; }

  Ptr<Texture> tex() const override { return m_tex; }
  std::optional<std::string> questTitle() const override;
  std::optional<int32_t> eventId() const override;
  void OnClick() override;

  void LoadTex();
  // Stops waiting for a picture of the game's own.
  void Release();

 private:
  void show(Ptr<Texture> tex);
  // The picture that stands in for one that could not be had.
  void showPlaceholder(Ptr<Texture> tex);
  void OnCompleteQuestProcess();

  CommandExecutor::TYPE m_type;
  std::optional<proto::HomeBannerInfo> m_banner_info;
  std::optional<proto::QuestReceiveInfo> m_quest_info;
  Ptr<Texture> m_tex;
};

// The event that the menu's event buttons lead to.
struct HomeEventInfoEx {
  static bool StillValid(const std::optional<proto::HomeEventInfo>& info);
  static bool Expired(const std::optional<proto::HomeEventInfo>& info) { return !StillValid(info); }
};
