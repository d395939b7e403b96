/*
 * Tests the `DownloadFirst` panel while the updater works on four published bundles of one file
 * each. The fixture builds the panel from a small template, and `shownWhile` runs one request to
 * its end and watches the panel on the way. The tests cover the label and button first, then which
 * requests bring up the bar and the counter.
 */
#include "assets/download/download_mgr.h"
#include "assets/patch_test.h"
#include "engine/input/relays.h"
#include "engine/templates/template.h"
#include "engine/widgets/label.h"
#include "shared/text/str_table.h"

namespace {

using testing::EndsWith;

class FirstDownload : public PatchTest {
 protected:
  FirstDownload() {
    std::map<std::string, Published> bundles;
    for (const std::string name : {"a", "b", "c", "d"})
      bundles[name] = {kPlain, {{fmt::format("t/{}.txt", name), name}}};
    publish(bundles);
    // The second `Btn` lies under `Other`, so a component that searched all descendants for its
    // button could wire the wrong one.
    panel = Template::parse(R"(
        <Object component="DownloadFirst">
          <Label name="Label_Text2"/>
          <Object name="DlInfo">
            <Label name="Label_Text"/>
            <Object name="Anm_Bar"/>
          </Object>
          <Object name="Btn" touch="100 40"><Add type="ButtonMessage"/></Object>
          <Object name="Other"><Object name="Btn"><Add type="ButtonMessage"/></Object></Object>
        </Object>)")
                ->instantiate();
    step();
  }

  bool isShown() const { return panel->findChild("DlInfo")->activeSelf(); }
  float bar() const { return panel->findDescendant("Anm_Bar")->localScale().x; }
  std::string text() const {
    return panel->findDescendant("Label_Text")->getComponent<Label>()->text();
  }

  // Steps until the request ends, and says whether the panel showed on the way.
  bool shownWhile(const std::function<bool(PatchSystem::ResultCallback)>& request) {
    std::optional<bool> result;
    EXPECT_TRUE(request([&](bool success) { result = success; }));
    bool shown = false;
    stepUntil([&] {
      // Sums up over all frames, so a panel that came up and went away before the result still
      // counts as shown.
      shown |= isShown();
      return result.has_value();
    });
    // A request without an answer when `stepUntil` gives up leaves `result` empty, and fails here
    // like one that reported failure.
    EXPECT_TRUE(result.value_or(false));
    return shown;
  }

  Ref<SceneObject> panel;
};

TEST_F(FirstDownload, WritesItsDescriptionAndAimsItsButtonAtTheInformation) {
  EXPECT_EQ(panel->findChild("Label_Text2")->getComponent<Label>()->text(),
            StaticStrTable::format(StaticStrTable::DOWNLOAD, 2, 0));
  const Ref<ButtonMessage> button = panel->findChild("Btn")->getComponent<ButtonMessage>();
  EXPECT_EQ(button->target, panel);
  EXPECT_EQ(button->trigger, ButtonMessage::Trigger::OnClick);
  EXPECT_EQ(button->functionName, "onInfomationWeb");
  // Only its own child is the information button.
  const Ref<SceneObject> nested = panel->findChild("Other")->findChild("Btn");
  EXPECT_NE(nested->getComponent<ButtonMessage>()->functionName, "onInfomationWeb");
}

TEST_F(FirstDownload, ShowsOnlyTheUpdatersLargerBatchesWithTheirCounter) {
  EXPECT_FALSE(isShown());
  EXPECT_EQ(bar(), 0) << "an empty bar until a batch runs";

  EXPECT_FALSE(shownWhile([](auto done) { return patcher().requestPatchList(done); }))
      << "the list is a batch of one";

  std::optional<bool> updated;
  ASSERT_TRUE(patcher().requestPatchData([&](bool success) { updated = success; }));
  step();
  EXPECT_TRUE(isShown());
  const DownloadMgr& queue = *DownloadMgr::Instance();
  EXPECT_GT(queue.total_request_count(), 2);
  // The counter names the request under way: with 0 of 4 complete the text ends in "%  1/4".
  EXPECT_THAT(text(), EndsWith(fmt::format("%  {}/{}", queue.complete_request_count() + 1,
                                           queue.total_request_count())));
  EXPECT_LT(bar(), 1);
  ASSERT_TRUE(stepUntil([&] { return updated.has_value(); }));
  // The result may arrive after the panel had its turn in that frame, so it gets one more to hide.
  step();
  EXPECT_FALSE(isShown()) << "hidden once the batch has ended";
}

}  // namespace
