// Samples of the skin's lists, tabs, gauges and text.

#include "engine/io/resources.h"
#include "engine/widgets/native_dialog.h"
#include "gallery/gallery.h"
#include "ui/gauges/love_bar.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/lists/banner_list.h"

namespace gallery {
namespace {

using namespace ui::common;

// The first half of each pair is put into a sprite name, so "Potion" becomes "Icon_Potion_00", and
// the second half is shown to the reader. Rows wrap around this table, so entries can be added or
// removed without touching the row counts in the markup.
constexpr std::pair<std::string_view, std::string_view> kWares[] = {
    {"Potion", "Dewleaf Tonic"}, {"Key", "Undercroft Key"},   {"Ticket", "Summoning Pass"},
    {"Orb", "Tidewater Orb"},    {"Medal", "Warden's Medal"}, {"Chest", "Sealed Coffer"},
    {"Gem", "Starlit Crystal"}};

// Fills one row of either list on the page below. The markup asks for it by the text "SampleRow",
// so renaming the class means changing both ListItem tags and the registration too.
class SampleRow : public DynamicListItem {
  bool updateItem() override {
    // The remainder keeps the lookup inside the table however long the list is. With seven wares,
    // row 7 shows the potion again and row 39, the last of the 40, gives 39 % 7 = 4, the medal.
    const auto& [icon, name] = kWares[m_index % std::size(kWares)];
    m_icon->set_spriteName(fmt::format("Icon_{}_00", icon));
    // The sideways list has no label in its rows, so this stays null there and has to be tested.
    if (m_name) m_name->set_text(name);
    return true;
  }

  Ref<Sprite> m_icon;
  Ref<Label> m_name;
  // The bound field names are also the ids in the markup. A row must have an m_icon, while m_name
  // may be left out.
  COMPONENT(SampleRow, DynamicListItem, BIND(m_icon), BIND_OPTIONAL(m_name));
};
REGISTER_COMPONENT(SampleRow);

// Supplies fixed answers for a banner, so the carousel can be filled without any event or quest
// behind it.
struct SampleBanner : ListedBanner {
  Ptr<Texture> tex() const override { return Resources::require<Texture>("backdrops/Bg_Dawn_00"); }
  std::optional<std::string> questTitle() const override { return "The Road to Emberfall"; }
  // An empty optional: this banner belongs to no event.
  std::optional<int32_t> eventId() const override { return {}; }
  void OnClick() override {}
};

const Exhibit kLists("skin/lists", [](Stage& stage) {
  // Both lists share one row class but lay it out differently: the first has wide rows with a
  // name, the second has 12 items in 12 columns, with an icon alone.
  const Ref<SceneObject> page = stage.showXml(R"(
    <Object>
      <Tabs pos="-548 266" pivot="left"><Tab text="Items" selected="true"/><Tab text="Materials"/><Tab text="Keepsakes"/></Tabs>
      <Plate size="660 548" pos="-222 -30">
        <List size="612 516" x="-8" count="40">
          <ListItem type="SampleRow" size="612 88">
            <Sprite sprite="Cmn_Row_00" size="612 88"/>
            <Sprite sprite="Cmn_Slot_00" size="68" x="-260"/>
            <Sprite id="m_icon" size="52" x="-260"/>
            <Label id="m_name" style="heading" pos="-210 15" pivot="Left"/>
            <Label text="Owned: [f7f0de]12[-]" style="caption" pos="-210 -16" pivot="Left"/>
            <Button text="Use" style="small" size="120 48" x="232"/>
          </ListItem>
        </List>
      </Plate>
      <Plate size="420 594" pos="338 -7">
        <Carousel size="380 214" y="170"/>
        <List style="sideways" size="380 72" y="-20" columns="12" count="12">
          <ListItem type="SampleRow" size="72 72"><Sprite sprite="Cmn_Slot_00" size="72"/><Sprite id="m_icon" size="52"/></ListItem>
        </List>
        <Plate style="well" size="380 196" y="-180">
          <TextScroll size="332 172" x="-8" fontSize="19"
              text="Beyond the last lantern of the pass, the road forgets its name. Travellers speak of a [ecc873]gate of glass[-] that opens only at dawn, and of the warden who keeps it.&#10;峠の最後の灯りを過ぎると、道はその名を忘れる。「硝子の門」は夜明けにだけ開くという。&#10;None who went through has written home."/>
        </Plate>
      </Plate>
    </Object>)");
  // The source is static, so it is in place before SetList and SetItemCount run and is reset after
  // them. Left set, it would still supply these sample banners to a carousel in a later exhibit.
  BannerList::source = [] { return BannerList::Banners(4, makePtr<SampleBanner>()); };
  const auto banners = page->getComponentInChildren<BannerList>();
  banners->SetList(BANNER_KIND::HOME, 0);
  banners->SetItemCount();
  BannerList::source = nullptr;
  // The page holds two lists, and this lookup returns just one of them. Moving it off its starting
  // position lets the page show a list that is already scrolled.
  page->getComponentInChildren<DynamicList>()->setTarget({0, 230, 0}, true, false);
  stage.wait(0.2);
});

const Exhibit kGauges("skin/gauges", [](Stage& stage) {
  // The figures are chosen to show different states: 7200 of 10000 matches the gauge's 72, and the
  // three small gauges stand at full, under half and nearly empty. The love gauges and the digits
  // named "Rate" carry no value here and get theirs from the code below.
  const Ref<SceneObject> page = stage.showXml(R"(
    <Row gap="24" y="-8">
      <WindowFrame size="520 560" title="Gauges and digits">
        <Column gap="17" y="-10">
          <Gauge size="420 24" value="72"><Label text="7200 / 10000" style="figure" fontSize="16"/></Gauge>
          <Row gap="12"><Gauge style="blue" size="132 18" value="100"/><Gauge style="gold" size="132 18" value="40"/><Gauge style="violet" size="132 18" value="4"/></Row>
          <LoveGauge width="420"/>
          <LoveGauge width="420"/>
          <Rule/>
          <Digits count="8" height="60" family="Num_Gold" align="CENTER" value="1234567"/>
          <Row gap="30">
            <Digits family="Num_Red" signed="true" value="-480"/><Digits family="Num_Green" value="9065"/><Digits name="Rate" family="Num_Blue" decimals="1"/>
          </Row>
          <Rule/>
          <SliderBar width="380" value="0.7"/>
          <PageMarks count="5"/>
        </Column>
      </WindowFrame>
      <WindowFrame size="520 560" title="Switches and text">
        <Column gap="10" y="-10">
          <Row gap="10"><CheckBox size="180 44" text="Voices" selected="true"/><CheckBox size="160 44" text="Hints"/><Toggle selected="true"/></Row>
          <Row gap="10" component="ToggleGroup"><Radio size="142 44" text="Low"/><Radio size="142 44" text="Fair" selected="true"/><Radio size="142 44" text="High"/></Row>
          <Rule/>
          <Label style="display" text="Victory!" shadow="black"/>
          <Label style="title" text="星降る夜の守り手" shadow="black"/>
          <Label text="Deals [e8455c]1200[-] fire damage to one foe and raises the party's guard by [4fcf92]15%[-] for two turns." width="440" lines="3"/>
          <Label text="A name that is much too long for its place shrinks until it fits" width="440" shrink="true"/>
          <Label style="caption" text="Small print stays sharp at every window size."/>
        </Column>
      </WindowFrame>
    </Row>)");
  // The markup has two love gauges, and both indexes below rely on that. If one is removed, at()
  // throws instead of reading past the end.
  const std::vector<Ref<LoveSet>> loves = page->getComponentsInChildren<LoveSet>();
  // One gauge is left partly filled and the other is set to 100, so the two looks can be compared.
  loves.at(0)->setLovePer(64);
  loves.at(1)->setLovePer(100);
  // Found by the name given in the markup, so the two must change together. The value has one
  // decimal, as the tag's decimals="1" asks for.
  page->findDescendant("Rate")->getComponent<NumberTipSpriteLong>()->updateNumber(12.5f);
  stage.wait(0.2);
});

// Shows no page of its own: the dialog is requested directly, and the wait gives it half a second
// to appear.
const Exhibit kQuestion("system/NativeDialog", [](Stage& stage) {
  NativeDialog::ask("Return to the title screen?", {});
  stage.wait(0.5);
});

}  // namespace
}  // namespace gallery
