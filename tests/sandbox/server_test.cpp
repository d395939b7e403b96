#include <regex>

#include "engine/io/http.h"
#include "net/api/core/home.h"
#include "net/api/core/popup.h"
#include "net/api/core/session.h"
#include "net/api/core/web.h"
#include "net/api/presents/present_box.h"
#include "shared/masterdata/item_table.h"
#include "support/sandbox_test.h"

namespace {

using sandbox::Account;
using sandbox::Call;
using testing::HasSubstr;

class Sandbox : public SandboxTest {
 protected:
  Ptr<HttpRequest> post(const std::string& path, std::string body) {
    const auto request = HttpRequest::post(server.realm().address() + path, std::move(body));
    stepUntil([&] { return request->isDone(); });
    return request;
  }
  Ptr<proto::UserInfo> homeUser() {
    api().HomeShowSend({});
    return await(api().onHomeShow).data->user;
  }
  SV_ERR create(const std::string& name, DRAVEL_TYPE type = DRAVEL_TYPE::THIEF) {
    api().UserCreateSend({name, type});
    return SV_ERR(await(api().onUserCreate).cmndata.res_code);
  }
};

TEST_F(Sandbox, CreatesOneUserAnAccount) {
  logIn();
  api().HomeShowSend({});
  EXPECT_FALSE(await(api().onHomeShow).cmndata.ok());
  EXPECT_EQ(create("A"), SV_ERR::USER_NAME_TOOSHORT);
  EXPECT_EQ(create(std::string(21, 'A')), SV_ERR::USER_NAME_TOOLONG);
  EXPECT_EQ(create("Zoé", DRAVEL_TYPE::ALCHEMIST), SV_ERR::GENERIC);
  EXPECT_EQ(create("Zoé"), SV_ERR::NONE);
  EXPECT_EQ(create("Other"), SV_ERR::USER_CREATE_DONE);
  EXPECT_EQ(homeUser()->name, "Zoé");
}

TEST_F(Sandbox, EveryNoticeTellsTheArenasScheduleAlsoBeforeTheCommander) {
  logIn();
  api().ConnectSend({});
  const auto connected = await(api().onConnect);
  ASSERT_EQ(connected.cmndata.notification.size(), 1U);
  EXPECT_GT(connected.cmndata.notification[0]->pvp_reset.end_time, kStartTime);
}

TEST_F(Sandbox, PointsComeBackWithTime) {
  logInAsUser();
  server.edit([](Call& call) { call.user()->ap = 17; });
  Time::setVirtualDate(kStartTime + 200);
  EXPECT_EQ(homeUser()->ap, 18);
  EXPECT_EQ(homeUser()->ap_next_sec, 160);
  Time::setVirtualDate(kStartTime + 100'000);
  EXPECT_EQ(homeUser()->ap, 20);
  EXPECT_EQ(homeUser()->ap_next_sec, 0);
}

TEST_F(Sandbox, RefusesWhatItCannotAnswerAndChangesNothing) {
  logInAsUser();
  api().AdminCmdSend({.cmd = "help"});
  EXPECT_TRUE(await(api().onAdminCmd).cmndata.is(SV_ERR::GENERIC));

  const std::string key = HttpMgr::Instance()->sess_key;
  const std::string option = R"({"game_option":{"enable_flag":1}})";
  const std::tuple<const char*, std::string, const char*> cases[] = {
      {"api/UpdGameOption", key, "-1,"},
      {"api/UpdGameOption", key + R"({"game_option":)", "-1,"},
      {"api/UpdGameOption", key + R"({"game_option":{"enable_flag":1e99}})", "-1,"},
      // Only what the record's types say, and nothing after it.
      {"api/UpdGameOption", key + R"({"game_option":{"enable_flag":"1"}})", "-1,"},
      {"api/UpdGameOption", key + R"({"game_option":{"enable_flag":1.5}})", "-1,"},
      {"api/UpdGameOption", key + R"({"game_option":{"enable_flag":true}})", "-1,"},
      {"api/UpdGameOption", key + option + "}}}garbage", "-1,"},
      {"api/NoSuchThing", key + option, "-1,"},
      {"api/UpdGameOption", option, "-5200,"},
      {"api/UpdGameOption", "forged" + option, "-5200,"},
      {"login/login", R"({"uuid":"intruder","hash_token":"forged"})", "-1,"},
      {"login/login", "junk", "-1,"}};
  for (const auto& [path, body, code] : cases) {
    EXPECT_THAT(post(path, body)->body(), HasSubstr(std::string(R"({"res_code":)") + code)) << body;
  }
  EXPECT_EQ(server.state<Account>().game_option.enable_flag, 0);
  EXPECT_EQ(server.realm().store.accounts().size(), 1u);
}

TEST_F(Sandbox, AKeyServesUntilItsSuccessorIsUsed) {
  logIn();
  const auto ping = [&](const std::string& key) {
    const std::string reply =
        post("api/Ping", key + "{\"pad\":\"" + std::string(20'000, 'x') + "\"}")->body();
    return reply.substr(0, reply.find('{'));
  };
  const std::string first = HttpMgr::Instance()->sess_key;
  const std::string second = ping(first);
  EXPECT_EQ(ping(first), second);
  EXPECT_NE(ping(second), "");
  EXPECT_EQ(ping(first), "");
}

TEST_F(Sandbox, ServesNothingOutsideItsFolder) {
  EXPECT_EQ(post("served/%2e%2e/resources/settings/secrets.cfg", "x")->status(), 404);
  EXPECT_EQ(post("web/%2e%2e/%2e%2e/resources/settings/secrets.cfg", "x")->status(), 404);
  EXPECT_EQ(post("served/items/%2e%2e/%2e%2e/resources/settings/secrets.cfg", "x")->status(), 404);
  EXPECT_EQ(post("served/items/", "x")->status(), 404);
}

TEST_F(Sandbox, ServesTheItemPicturesOfTheGame) {
  const auto picture = post("served/items/item10_01001.png", "x");
  EXPECT_EQ(picture->status(), 200);
  EXPECT_TRUE(picture->body().starts_with("\x89PNG"));
}

// The pictures that the web pages show beside the items that they name are there.
TEST_F(Sandbox, EveryPictureOfTheWebPagesIsServed) {
  int32_t pictures = 0;
  for (const std::string_view page : {"", "invite"}) {
    const std::string html = post(fmt::format("web/{}", page), "x")->body();
    const std::regex source(R"re(src="/(served/[^"]+)")re");
    for (auto found = std::sregex_iterator(html.begin(), html.end(), source);
         found != std::sregex_iterator(); ++found, ++pictures) {
      const auto picture = post((*found)[1].str(), "x");
      EXPECT_EQ(picture->status(), 200) << (*found)[1].str();
      EXPECT_TRUE(picture->body().starts_with("\x89PNG")) << (*found)[1].str();
    }
  }
  EXPECT_GE(pictures, 2);
}

TEST_F(Sandbox, StateOutlastsTheServerUnlessItsRequestFailed) {
  const TemporaryFolder folder;
  {
    SandboxHost first({.data_dir = folder.path()});
    first.createUser("device");
    first.edit([](Call& call) { call.user()->gold = 7; });
    const auto failing = [](Call& call) {
      call.user()->gold = 0;
      call.realm.store.createAccount();
      sandbox::require(false, SV_ERR::USER_NOTENOUGH_GOLD, "Too dear.");
    };
    EXPECT_THROW(first.edit(failing), sandbox::Refusal);
    EXPECT_THROW(SandboxHost({.port = first.port()}), Error);
  }
  SandboxHost second({.data_dir = folder.path()});
  EXPECT_EQ(second.state<Account>().user->gold, 7);
  EXPECT_EQ(second.realm().store.accountOfDevice("device"), 1);
  EXPECT_EQ(second.realm().store.accounts().size(), 1u);
}

TEST_F(Sandbox, ReadsTheClientsTablesIntoCopiesOfItsOwn) {
  EXPECT_TRUE(server.realm().table<ItemDataContainer>().initialized());
  EXPECT_FALSE(ItemDataContainer::getInstance());
}

}  // namespace

namespace {

TEST_F(Sandbox, PopUpsComeWithEveryReplyUntilTheyAreSeen) {
  server.realm().posts_notices = true;
  logIn();
  EXPECT_EQ(create("Zoé"), SV_ERR::NONE);
  api().HomeShowSend({});
  const std::vector<proto::PopupInfo> popups = await(api().onPopup).data->popup;
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0].popup_type, POPUP_TYPE::INFOMATION);
  EXPECT_EQ(popups[1].item_icon.at(0).type, REWARD_TYPE::COIN);

  // The gift window shows the crystals that the present box holds.
  api().PresentBoxShowSend({});
  const std::vector<proto::PresentBoxInfo> presents = await(api().onPresentBoxShow).data->presents;
  const auto crystals = std::ranges::find(presents, REWARD_TYPE::COIN,
                                          [](const auto& present) { return present.reward.type; });
  ASSERT_NE(crystals, presents.end());
  EXPECT_EQ(popups[1].item_icon.at(0).num, crystals->reward.num);

  api().PopupExecSend({.popupid = popups[0].popupid});
  EXPECT_EQ(await(api().onPopup).data->popup.size(), 1u);
  api().PopupExecSend({.popupid = popups[0].popupid});
  EXPECT_TRUE(await(api().onPopupExec).ok());
  api().HomeShowSend({});
  EXPECT_EQ(await(api().onPopup).data->popup.at(0).popupid, popups[1].popupid);
}

}  // namespace

// The sandbox's own process runs no frames: its countdowns, pass expiries and delayed answers
// follow the clocks that it moves on itself while it serves.
TEST(SandboxProcess, MovesTheClocksOnWhileItServes) {
  sandbox::Server server({.keeps_own_clock = true});
  const double before = Time::realNow();
  server.serve(0.05);
  EXPECT_GE(Time::realNow() - before, 0.04);
  sandbox::Server framed({});
  const double still = Time::realNow();
  framed.serve(0.05);
  EXPECT_EQ(Time::realNow(), still);
}
