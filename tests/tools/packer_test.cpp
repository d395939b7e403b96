/*
 * Each test writes source files into a temporary folder, runs the packer executable on them
 * through the shell, and compares the files it wrote and the text it printed with what is
 * expected. The three folders belong to the fixture, so a test starts with empty ones, while the
 * runs inside one test share them. That sharing is what lets a test change or remove one source
 * between two runs and see how the second run treats the output of the first.
 */
#include <gmock/gmock.h>

#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/render/image.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

// Runs the real program over a small tree of sources.
class Packer : public testing::Test {
 protected:
  void source(std::string_view path, std::string_view text) { writeFile(sources / path, text); }

  // Gives what it printed.
  std::string pack(bool shouldSucceed = true) {
    // The log goes to a third folder so that it is neither packed as a source nor found among the
    // output. The order of the redirections matters: 2>&1 comes after the file, so error messages
    // land in the log too.
    const std::string command =
        fmt::format("'{}/dravel_packer' '{}' '{}' >'{}' 2>&1", Paths::program(), sources.path(),
                    output.path(), scratch / "log");
    const bool succeeded = std::system(command.c_str()) == 0;
    const std::string log = readFile(scratch / "log");
    // An EXPECT, because the ASSERT macros return without a value and cannot stand in a function
    // that gives one. The log is shown when the outcome is not the expected one.
    EXPECT_EQ(succeeded, shouldSucceed) << log;
    return log;
  }

  Image picture(std::string_view path) { return Image::decode(readFile(output / path), path); }

  TemporaryFolder sources, output, scratch;
};

TEST_F(Packer, RedoesOnlyWhatDependsOnAChangeAndRemovesWhatIsStale) {
  source("art/_color.svg", "<svg><let ink='#ff0000'/></svg>");
  source("art/dot.svg",
         "<svg width='2' height='2'><include href='_color.svg'/>"
         "<rect width='2' height='2' fill='{ink}'/></svg>");
  source("art/note.txt", "kept");
  pack();
  // The file with the leading underscore is there to be included and gives no output of its own.
  EXPECT_THAT(listFiles(output / "art"), ElementsAre("dot.png", "note.txt"));
  // With nothing changed the packer prints nothing at all.
  EXPECT_EQ(pack(), "");

  // The colour file is included by dot.svg alone, so one item is redone and note.txt is left as it
  // was.
  source("art/_color.svg", "<svg><let ink='#00f'/></svg>");
  EXPECT_EQ(pack(), "Packed 1 item(s)\n");
  EXPECT_EQ(picture("art/dot.png").at(1, 1), Color32(0, 0, 255, 255));

  // Two cases in one run: an output that vanished is made again though its source did not change,
  // and an output whose source is gone is removed.
  removeFile(output / "art/note.txt");
  removeFile(sources / "art/dot.svg");
  pack();
  EXPECT_THAT(listFiles(output / "art"), ElementsAre("note.txt"));
}

TEST_F(Packer, MakesAPictureForEachMemberOfAFamily) {
  // The repeat runs i through 3 and 4, and each member replaces the default units of 1. With units
  // 3 the width is 3 * 2 = 6, and with 4 it is 8; {i_00} pads the number in the name to two
  // digits.
  source("bars.svg", R"(<svg width="{units*2}" height="1">
    <let units="1"/><repeat count="2" from="3"><member name="bar{i_00}" units="{i}"/></repeat></svg>)");
  pack();
  EXPECT_EQ(picture("bar03.png").width, 6);
  EXPECT_EQ(picture("bar04.png").width, 8);
}

TEST_F(Packer, JoinsSheetsIntoAnAtlasAndPiecesIntoATable) {
  source("ui.atlas/a.svg",
         "<svg><sprite name='Red_00' size='4 3' border='1 0'>"
         "<rect width='4' height='3' fill='#f00' opacity='0.6'/></sprite></svg>");
  source("ui.atlas/b.svg", "<svg><sprite name='Big_00' size='8 8'/></svg>");
  source("items.csv/b.csv", "2,Rope\n");
  source("items.csv/a.csv", "1,Lamp");
  pack();

  // Sizes come out doubled: Big_00 of 8 by 8 takes 16 by 16 at 2, 2, and the next sprite starts at
  // 2 + 16 + 4 = 22. The border of 1 0 becomes 2 0 2 0. The pixel read below, at 21, 1, is just
  // outside Red_00, and its alpha is 0.6 * 255 = 153.
  EXPECT_EQ(readFile(output / "ui.atlas"),
            "atlas 128 20 2\nBig_00 2 2 16 16 0 0 0 0\nRed_00 22 2 8 6 2 0 2 0\n");
  // Straight alpha, repeated into the margin.
  EXPECT_EQ(picture("ui.png").at(21, 1), Color32(255, 0, 0, 153));
  // The pieces are joined in the order of their names, not in that of their writing, and the piece
  // without a final line break gets one, so that two rows never run together.
  EXPECT_EQ(readFile(output / "items.csv"), "1,Lamp\n2,Rope\n");
}

TEST_F(Packer, NamesTheFaultySourceAndFailsUntilItIsMended) {
  const struct {
    const char *path, *text, *message;
  } kFaults[] = {
      {"torn.svg", "<svg>\n<g></svg>", "torn.svg:2:"},
      {"wide.svg", "<svg width='wide' height='2'/>",
       "wide.svg: <svg>: \"wide\" in width is not a number"},
      {"loop.svg", "<svg><include href='loop.svg'/></svg>", "loop.svg: <svg> refers to itself"},
      {"ui.atlas/a.svg", "<svg><repeat count='2'><sprite name='A' size='1 1'/></repeat></svg>",
       "A is in both ui.atlas/a.svg and"},
      {"se.archive.xml", "<archive><cue id='7'><part on='kazoo'>C4</part></cue></archive>",
       "se.archive.xml: cue 7: there is no instrument \"kazoo\""},
  };
  // Each fault is packed twice, since a failed source must not be remembered as done and pass the
  // second time. It is then removed, so that the next message comes from the next fault alone; the
  // last run shows that nothing lingers.
  for (const auto& fault : kFaults) {
    source(fault.path, fault.text);
    EXPECT_THAT(pack(false), HasSubstr(fault.message));
    EXPECT_THAT(pack(false), HasSubstr(fault.message));
    removeFile(sources / fault.path);
  }
  pack();
}

TEST_F(Packer, RefusesACardSetThatTheClientCouldNotFollow) {
  // A set that packs without error. Each fault below changes one piece of it, so the text to be
  // replaced has to occur here exactly as written, or the set would stay sound and the run would
  // succeed.
  const std::string sound = R"(<set easel="_easel.svg">
    <rarity id="RARE" rank="2" glory="0" power="100" levels="3" love="9" growth="1" sell="5"/>
    <growth id="1" first="20" rise="10" levels="3" tables="card/card_lvup_exp"/>
    <build id="even" hp="10" atk="10" int="10" mnd="10"/>
    <move id="poke" kind="ATTACK" build="even" text="Pokes."/>
    <manner id="mute" downloading="" gacha="" evolution="" levelUp="" skillUp="" levelMax=""
            setOut="" support="" treasure="" enemy="" loveUp="" loveMax="" attack="" aid="" retry="" summon=""/>
    <term id="UNKNOWN">?</term><term id="KIND_ATTACK">Hit</term><term id="TARGET_SELF">Me</term>
    <recipe id="NORMAL" price="50"/>
    <family id="10001001" name="Ott" attr="ICE" rarity="RARE" move="poke" skill="Poke" manner="mute">
      <look art="dot"/><form title="Young"/><form title="Old" from="1">Grown.</form>
    </family></set>)";
  // The look's art reaches the easel as {art} and is applied there as a tag, which is why an
  // unknown art is reported as an undefined tag.
  source("_easel.svg", "<svg width='2' height='2'><define tag='dot'/><apply tag='{art}'/></svg>");
  source("_bundles.csv", "*,NORMAL,NORMAL,CONTAINER,FULL,0,0\n");
  source("resources/settings/secrets.cfg", "scramble_key,test\n");

  // The two cycles differ: in the first, form 2 evolves from itself; in the second, form 1 comes
  // from 2 while 2 comes from 1.
  const struct {
    const char *from, *to, *message;
  } kFaults[] = {
      {R"(move="poke")", R"(move="prod")", "family 10001001: there is no move prod"},
      {R"(price="50"/>)", R"(price="50"><needs card="7"/></recipe>)", "there is no material 7"},
      {R"(from="1")", R"(from="2")", "an evolution cycle"},
      {R"(title="Young")", R"(title="Young" from="2")", "an evolution cycle"},
      {R"(<look art="dot"/>)", "", "it has no picture"},
      {R"(art="dot")", R"(art="blot")", "<blot> is not defined"},
      {R"(id="10001001")", R"(id="1001")", "must have 8 digits"},
      {"Grown.", "Grown, at last.", "holds a comma"},
      {"<recipe", R"(<term id="UNKNOWN"/><recipe)", "term UNKNOWN is declared twice"},
  };
  for (const auto& fault : kFaults) {
    source("a.set.xml", replaceAll(sound, fault.from, fault.to));
    EXPECT_THAT(pack(false), HasSubstr(fault.message));
  }

  // The unchanged set must pack in the same folder, which shows that the failures came from the
  // replacements.
  source("a.set.xml", sound);
  pack();
  // The second form gets the family's id plus one, and the last form's row names no successor.
  EXPECT_EQ(readFile(output / "bundles/Container/card/card_evolution.csv"),
            "10001001,NORMAL,0,100,10001002\n10001002,\n");
  EXPECT_EQ(readFile(output / "bundles/Container/card/card_lvup_exp.csv"), "1,20,31\n");
}

TEST_F(Packer, LeavesAFolderOfOtherFilesAlone) {
  // The output folder holds a file that the packer did not write, so the run must fail and leave
  // the file there.
  writeFile(output / "diary.txt", "precious");
  pack(false);
  EXPECT_TRUE(fileExists(output / "diary.txt"));
}

}  // namespace
