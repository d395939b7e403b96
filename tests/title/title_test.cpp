/*
 * Plays through the title screen and the download screen: a simulated player taps and reads while
 * the sandbox server answers. Faults, injected under a request's name, delay, fail or replace
 * single answers, and must be in place before the step that sends the request. The title tests go
 * from the prompt through terms, account check and download, and look in `server.requests` for
 * what was or was not sent. The download tests open their screen in a mode passed as page data,
 * and count picture fetches by file name in that same list.
 */
#include "app/scene/download_scene.h"
#include "app/session/stored_progress.h"
#include "assets/catalog/file_catalog.h"
#include "assets/file_loader.h"
#include "assets/patch_system.h"
#include "engine/io/files.h"
#include "net/api/core/login.h"
#include "net/api/json.h"
#include "platform/web/web_mgr.h"
#include "sandbox/server/call.h"
#include "shared/masterdata/card_tables.h"
#include "support/app_test.h"
#include "title/download/dl_chr_info_list.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kPrompt = "TAP TO START";

class TitleScreen : public AppTest {
 protected:
  // Takes the reply by value, since it fills in the result code before making the JSON body. Call
  // it before the prompt is tapped, or the check gets the server's usual answer.
  void answerAccountCheck(proto::AuthCheckRecv reply) {
    reply.res_code = 0;
    server.inject("auth_check", Fault::raw(toJson(reply)));
  }
};

TEST_F(TitleScreen, OnlyAcceptingTheTermsLeadsOn) {
  launch();
  player.tap(kPrompt);
  player.sees("Terms of Service");
  player.wait(0.5);
  // The back key must not close the terms: `Decline` can still be tapped after it.
  player.back();
  player.tap("Decline");
  player.doesNotSee("Terms of Service");
  EXPECT_FALSE(player.canSee("New Game"));

  player.tap(kPrompt);
  player.tap("Accept");
  player.tap("New Game");
  player.tap("Back");
  // Having accepted once does not carry over: after `Back` the prompt leads to the terms again.
  player.tap(kPrompt);
  player.sees("Terms of Service");
  EXPECT_THAT(server.requests, Not(Contains("login")));
}

TEST_F(TitleScreen, TheBackKeyAsksWhetherToQuitAndASecondOneAsksAfresh) {
  launch();
  player.sees(kPrompt);
  player.back();
  player.sees("Quit the game?");
  player.back();
  player.sees("Quit the game?");
  // The second press must not stack another question on top of the first.
  EXPECT_EQ(std::ranges::count(player.visibleTexts(), "Quit the game?"), 1);
  player.tap("Cancel");
  player.doesNotSee("Quit the game?");
  EXPECT_FALSE(World::isQuitRequested());

  player.back();
  player.tap("OK");
  EXPECT_TRUE(World::isQuitRequested());
}

TEST_F(TitleScreen, AnAccountWithSeveralPlatformsMustPickOne) {
  using enum AUTH_SELECT_PLATFORM;
  createUser();
  answerAccountCheck({.check_result = AUTH_CHECK_RESULT::SELECT_PLATFORM,
                      .user_name = "Maren",
                      .lv = 12,
                      .platforms = {BROWSER, NATIVE}});
  launch();
  player.tap(kPrompt);
  player.tap("OK");
  player.sees("Please choose");
  player.tap("OK");
  player.tap("The app");
  player.wait(1);
  player.tap("OK");
  player.sees("Level: 12");
  player.tap("OK");
  player.sees("Your choice has been saved.");
  // The choice is sent as a number: `The app` gives 1.
  EXPECT_THAT(server.lastJson("auth_select"), HasSubstr(R"("selected":1)"));
  player.tap("OK");
  player.waitFor([&] { return std::ranges::count(server.requests, "login") == 1; }, "the login");
}

TEST_F(TitleScreen, TheTermsOpenAsAPage) {
  launch();
  player.tap(kPrompt);
  player.tap("Read the Terms");
  EXPECT_THAT(browser.url, testing::HasSubstr("/web/terms"));
  // While the page is open, the window beneath it takes no taps; `Accept` works again after the
  // page is closed.
  EXPECT_FALSE(player.canTap("Accept"));
  player.tap("m_close_btn_obj");
  EXPECT_FALSE(browser.is_shown);
  player.tap("Accept");
}

TEST_F(TitleScreen, ARefundNoticeEndsAtThePrompt) {
  createUser();
  answerAccountCheck({.check_result = AUTH_CHECK_RESULT::REFUND, .coin = 340});
  launch();
  player.tap(kPrompt);
  player.sees("your 340 unused crystals");
  player.tap("OK");
  // Asks for a prompt that takes a tap, since its text alone could also be visible behind a
  // notice.
  player.waitFor([&] { return player.canTap(kPrompt); }, "the prompt");
  EXPECT_THAT(server.requests, Not(Contains("login")));
}

TEST_F(TitleScreen, ADownloadCutShortByAPauseDoesNotCountAsDone) {
  createUser();
  StoredProgress::set_firstDownloadComplete(false);
  // The delay of 20 seconds makes sure that the download is still running when the pause comes.
  server.inject("bgm_common.cpk", Fault::delay(20));
  launch();
  player.tap(kPrompt);
  player.sees("Downloading");
  World::notifyPause(true);
  World::notifyPause(false);
  waitForScene(SCENE_TITLE);
  // Leaves time for anything that remains of the interrupted download to change the scene or set
  // the flag.
  player.wait(5);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_TITLE));
  EXPECT_FALSE(StoredProgress::isFirstDownloadComplete());
}

// The id is grouped in threes only when it has the usual nine characters.
TEST_F(TitleScreen, AnInviteIdOfAnotherLengthIsShownAsItIs) {
  createUser();
  // Eight characters, one short of the length that is grouped.
  server.edit([](sandbox::Call& call) { call.user()->inviteid = "20481600"; });
  launch();
  player.tap(kPrompt);
  player.tap("Close");
  waitForScene(SCENE_HOME);
  // The first run brings the edited id to the device by logging in; the title of the second run
  // then shows it before any tap.
  quit();
  launch();
  player.sees("ID 20481600");
}

// An updater that is there already keeps its catalog: the title gives it only the patch source.
TEST_F(TitleScreen, AnUpdaterThatIsThereGetsOnlyThePatchSource) {
  createUser();
  launch();
  // This catalog is given to the updater before the title gets to it, and is kept here so that the
  // test can see the patch list arrive in it.
  const auto catalog = makePtr<FileCatalog>();
  ServiceLocator<PatchSystem>::Instance()->initialize(catalog, "");
  player.tap(kPrompt);
  player.waitFor([&] { return catalog->GetBundleMap().size() != 0; }, "the catalog");
  // The loader's own catalog stays empty, which shows that the title did not swap it in.
  EXPECT_EQ(fileLoader()._catalog()->GetBundleMap().size(), 0);
}

namespace {

// The page of the download screen that shows this index, and whether it shows a picture.
Ref<DL_ChrInfoListItem> pageShowing(const Ref<DL_ChrInfoList>& list, int32_t index) {
  // Goes by the index that a page holds at this moment, because the list reuses its page objects
  // for other indexes. The result is null when no page shows the index.
  for (const auto& item : list->items()) {
    const auto page = item->getComponent<DL_ChrInfoListItem>();
    if (page->index() == index) return page;
  }
  return nullptr;
}

bool showsPicture(const Ref<DL_ChrInfoListItem>& page) {
  // A missing page counts as one without a picture, so a wait can poll this while the list moves.
  if (!page) return false;
  const auto& info = page->chr_info()->info();
  // One of the three sizes is enough, but it must be both active and filled: a hidden picture or
  // an empty widget does not count.
  return std::ranges::any_of(
      std::array{info.chr_image_L, info.chr_image_M, info.chr_image_S},
      [](const auto& widget) { return widget->object()->activeSelf() && widget->texture(); });
}

std::string pictureOf(const Ref<DL_ChrInfoList>& list, int32_t index) {
  const std::vector<int32_t>& cards = list->view_cardid();
  // The index wraps as the pages do: with 5 cards, index 7 gives card 2. The picture id is padded
  // to eight digits, so 123 becomes "chr51_00000123.png".
  const auto card = CardDataContainer::Instance()->getCardCsvData(cards.at(index % cards.size()));
  return fmt::format("chr51_{:08}.png", card->pict_id.normal);
}

}  // namespace

using DownloadScreen = AppTest;

TEST_F(DownloadScreen, OnlyThePageAtRestFetchesItsPictureAndNotForEver) {
  launchInto(SCENE_DOWNLOAD, 0, toInt(DownloadSceneMode::MOVIE));
  const std::vector<int32_t> cards = SceneObject::findComponent<DL_ChrInfoList>()->view_cardid();
  // Hides the function of the same name; this one does not wrap, and `at` throws for a page beyond
  // the last card.
  const auto pictureOf = [&](size_t page) {
    const auto card = CardDataContainer::Instance()->getCardCsvData(cards.at(page));
    return fmt::format("chr51_{:08}.png", card->pict_id.normal);
  };
  const auto fetches = [&](size_t page) {
    return std::ranges::count(server.requests, pictureOf(page));
  };
  // Enough failures are queued that the retry limit ends the fetching, and not a good answer, as
  // long as the limit is at most nine.
  for (int i = 0; i < 9; ++i) server.inject(pictureOf(1), Fault::raw("", 404));

  // With nothing to download, it is finished at once.
  player.sees("Close");
  player.tap("Next");
  player.wait(8);
  EXPECT_EQ(fetches(1), DL_ChrInfoListItem::MAX_RETRY_COUNT);
  // The next page is never at rest in the middle, so nothing may be fetched for it in advance.
  EXPECT_EQ(fetches(2), 0);

  player.tap("Previous");
  player.wait(3);
  // Counts both stays on the first page together: coming back does not fetch its picture a second
  // time.
  EXPECT_EQ(fetches(0), 1);
  EXPECT_FALSE(player.canTap("Previous"));
}

// A page that the list leaves and comes back to while its first fetch is on the way fetches twice:
// the first answer shows the picture, and the second one failing afterwards does not take it away.
TEST_F(DownloadScreen, ALateFailedFetchLeavesThePictureThatCameFirst) {
  launchInto(SCENE_DOWNLOAD, 0, toInt(DownloadSceneMode::MOVIE));
  const auto list = SceneObject::findComponent<DL_ChrInfoList>();
  const auto card = CardDataContainer::Instance()->getCardCsvData(list->view_cardid().at(1));
  const std::string picture = fmt::format("chr51_{:08}.png", card->pict_id.normal);
  // Faults under one name are used up in order: the first fetch succeeds after 3 seconds, the
  // second fails after 6.
  server.inject(picture, Fault::delay(3));
  Fault failsLater = Fault::raw("", 404);
  failsLater.delay_seconds = 6;
  server.inject(picture, failsLater);
  // Finds the page anew on each call, since another page object may have taken over the index.
  const auto pageOne = [&] { return pageShowing(list, 1); };
  const auto shown = [&] { return showsPicture(pageOne()); };

  player.sees("Close");
  player.tap("Next");
  player.waitFor([&] { return std::ranges::count(server.requests, picture) == 1; }, "a fetch");
  // What the list does while it moves; it rests on the page again at the next frame.
  pageOne()->cancelRequest();
  player.waitFor(shown, "the picture");
  player.waitFor([&] { return std::ranges::count(server.requests, picture) == 2; }, "another");
  // Outlasts the 6 seconds of the second answer, so its failure has arrived before the last check.
  player.wait(8);
  EXPECT_TRUE(shown());
}

// The page that shows the second character is given another one while its fetch is on the way;
// the late answer for the second one, failed or not, changes nothing for the new one.
class DownloadScreenLateAnswer : public AppTest, public testing::WithParamInterface<bool> {};

TEST_P(DownloadScreenLateAnswer, LeavesTheNextCharactersPictureAndFetchAlone) {
  launchInto(SCENE_DOWNLOAD, 0, toInt(DownloadSceneMode::MOVIE));
  const auto list = SceneObject::findComponent<DL_ChrInfoList>();
  const std::string second = pictureOf(list, 1);
  // True makes the late answer a 404, false a good one; the next line sets the delay of 2 seconds
  // for both.
  Fault late = GetParam() ? Fault::raw("", 404) : Fault::delay(0);
  late.delay_seconds = 2;
  server.inject(second, late);
  player.sees("Close");
  player.tap("Next");
  player.waitFor([&] { return std::ranges::count(server.requests, second) == 1; }, "a fetch");

  // Further on, the same page object comes round again for another character.
  const auto page = pageShowing(list, 1);
  int32_t index = 2;
  // Moves on until the same page object shows a different character. Its index alone is not
  // enough: in a short list the characters repeat, and the page could be showing the second one
  // again.
  while (pageShowing(list, index) != page || pictureOf(list, index) == second) {
    ASSERT_LT(++index, 12);
    list->setItemIndex(index, false);
    // At most nine moves, from index 3 to 11, take about half a second, so the answer delayed by 2
    // seconds is still on its way when the page changes hands.
    player.wait(0.05);
  }
  const std::string next = pictureOf(list, index);
  // Its own answer comes well after the late one.
  server.inject(next, Fault::delay(1));
  player.waitFor([&] { return showsPicture(page); }, "the picture");
  // By the end of this wait the late answer has come; it must neither clear the picture nor set
  // off another fetch.
  player.wait(3);
  EXPECT_TRUE(showsPicture(page));
  EXPECT_EQ(std::ranges::count(server.requests, next), 1);
}

INSTANTIATE_TEST_SUITE_P(FailedOrNot, DownloadScreenLateAnswer, testing::Bool());

// A fetch that fails once and then succeeds shows the picture that it fetched.
TEST_F(DownloadScreen, ARetryThatSucceedsShowsThePicture) {
  launchInto(SCENE_DOWNLOAD, 0, toInt(DownloadSceneMode::MOVIE));
  const auto list = SceneObject::findComponent<DL_ChrInfoList>();
  const std::string picture = pictureOf(list, 1);
  server.inject(picture, Fault::raw("", 404));
  player.sees("Close");
  player.tap("Next");
  player.waitFor([&] { return showsPicture(pageShowing(list, 1)); }, "the picture");
  // One fetch met the only fault and the retry got the picture; success ends the retries.
  EXPECT_EQ(std::ranges::count(server.requests, picture), 2);
}

// With fewer characters than pages, the pages go round the characters again.
TEST_F(DownloadScreen, PagesPastTheLastCharacterStartOverWithTheFirst) {
  launchInto(SCENE_DOWNLOAD, 0, toInt(DownloadSceneMode::MOVIE));
  const auto list = SceneObject::findComponent<DL_ChrInfoList>();
  const std::vector<int32_t> cards = list->view_cardid();
  // Makes sure that the index used below lies past the last card and still within the list.
  ASSERT_LT(cards.size() + 2, DL_ChrInfoList::ViewMax);
  EXPECT_EQ(list->item_count(), static_cast<int32_t>(DL_ChrInfoList::ViewMax));
  player.sees("Close");
  // With 6 cards this is index 8, and 8 % 6 = 2 gives the third card.
  list->setItemIndex(static_cast<int32_t>(cards.size()) + 2, false);
  player.sees(CardDataContainer::Instance()->getCardCsvData(cards.at(2))->name);
}

TEST_F(DownloadScreen, DuringMaintenanceTheNewsStaysOpenBesideTheNotice) {
  launchInto(SCENE_DOWNLOAD, 0, toInt(DownloadSceneMode::MAINTENANCE));
  player.wait(1);
  player.sees("closed for maintenance");
  EXPECT_TRUE(webMgr().is_open());
  EXPECT_FALSE(player.canSee("Voice"));
  player.screenshot("download_maintenance");
}

TEST_F(DownloadScreen, BackFromTheBackgroundItGoesToTheTitleAndStaysTheReturnPoint) {
  launchInto(SCENE_DOWNLOAD, 0, toInt(DownloadSceneMode::SOUND));
  player.sees("Close");
  World::notifyPause(true);
  player.wait(1);
  // The pause alone leaves the scene as it is; only the return from it leads to the title.
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_DOWNLOAD));
  World::notifyPause(false);
  waitForScene(SCENE_TITLE);
  // The entry must keep the mode as well as the scene, or coming back would open the screen in
  // another mode.
  const auto back = sceneMgr().callStackEnd();
  EXPECT_EQ(back.scene_id, SCENE_DOWNLOAD);
  EXPECT_EQ(back.page_data, toInt(DownloadSceneMode::SOUND));
}

// An updater at rest, as after a failed or an unasked run, has nothing for this screen to wait on.
TEST_F(DownloadScreen, AnUpdaterAtRestDoesNotHoldItBack) {
  launchInto(SCENE_HOME);
  ServiceLocator<PatchSystem>::Instance()->reset();
  sceneMgr().setNextSceneID(SCENE_DOWNLOAD, {.page_data = toInt(DownloadSceneMode::SOUND)});
  waitForScene(SCENE_DOWNLOAD);
  player.sees("Close");
}

TEST_F(DownloadScreen, WithoutItsPictureItShowsTheIntrosAndNoCharacters) {
  launchInto(SCENE_HOME);
  const std::string pictures = "05_Image_Assets/bg.dat";
  // Removes the file from the disk and then the bundle from the loader, which might otherwise
  // still serve what it has already read.
  removeFile(joinPath(FileLoader::GetInstallDir(), pictures));
  fileLoader().forgetBundle(pictures);
  sceneMgr().setNextSceneID(SCENE_DOWNLOAD, {.page_data = toInt(DownloadSceneMode::MOVIE)});
  waitForScene(SCENE_DOWNLOAD);
  player.sees("Close");
  EXPECT_FALSE(player.canSee("Voice"));
  // Without characters there are no pages to turn.
  EXPECT_FALSE(player.canTap("Next"));
}

}  // namespace
