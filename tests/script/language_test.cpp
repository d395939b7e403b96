#include "script/script_fixture.h"
#include "support/fake_asset_source.h"
#include "support/world_test.h"

namespace {

class ScriptLanguage : public ScriptFixture<WorldTest> {
 protected:
  ScriptLanguage() {
    loader->answers_later = true;
    ScriptorMgr::Instance()->initialize();
  }

  void advance(float seconds = 0) {
    step();
    ScriptorMgr::Instance()->update(0, seconds);
  }

  Ref<FakeAssetSource> loader = FakeAssetSource::make();
};

TEST_F(ScriptLanguage, ComputesInTheKindOfTheAssignedVariable) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Int x = 10 - 2 + 3", "5"},
      {"Int x = 8 / 2 * 2", "2"},
      {"Int x = 7 - 1 - 1", "5"},
      {"Int x = 1 << 2 + 1 | 3 & 6", "10"},
      {"Int x = 7 / 2.9", "3"},
      {"Int x = -7 % 2", "-1"},
      {"Int x = 1 << 33", "2"},
      {"Int x = 2147483647 + 1", "-2147483648"},
      {"Long x = 1 << 33", "8589934592"},
      {"Float x = 1 / 3", "0.3333333"},
      {"Float x = 123456789", "1.234568E+08"},
      {"Double x = 1 / 3", "0.333333333333333"},
      {"Float x = -1 / 0", "-Infinity"},
      {"Int n = -16\nDouble x = n.abs.sqrt", "4"},
      {"String x = \"a b\" + 1.5 + 3,4", "a b1.5(3,4)"},
      {"String x Fmt \"{0:d2}/{1}\" 3 0.1", "03/0.100000001490116"},
      {"Vector x = 1,2,3 - 1,1,1 * 2,2,2", "(-1,0,1)"},
      {"Int n = 4\nVector2 x = 3,n\nx Normalize", "(0.6,0.8)"},
      {"Vector2 x = 3,4\nx.y = x.mag\nx Scale 2", "(6,10)"},
      {"Int n = 3\nInt card%n% = 7\nInt x = card3", "7"},
  };
  for (const auto& [text, expected] : cases) {
    play(text);
    EXPECT_EQ(valueOf("x"), expected) << text;
  }
  EXPECT_EQ(failedLines(), 0);
}

TEST_F(ScriptLanguage, AFailedLineIsReportedAndChangesNothing) {
  const std::string_view lines[] = {
      "x = 1 / 0", "x = 1 % 0",   "x = -2147483648 / -1",
      "x = nan",   "x To nan 1",  "x = 1 +",
      "x = 1 ",    "x = 1 < 2",   "x = \"2\"",
      "x Frob",    "Jump [gone]", "Nonsense",
      "Int a.b",   "Signal 3",    "nan = 5 % 2",
  };
  int32_t failures = 0;
  for (const std::string_view line : lines) {
    play(fmt::format("Float nan = 0 / 0\nInt x = 9\n{}\nx = x + 1", line));
    EXPECT_EQ(valueOf("x"), "10") << line;
    EXPECT_EQ(failedLines(), ++failures) << line;
  }
  EXPECT_THAT(logLines().back(), testing::ContainsRegex("test.*code=-1 line=2 cmd=nan"));
}

TEST_F(ScriptLanguage, AValueThatCodeNeedsAndTheScriptLacksIsAnErrorOnce) {
  // Tokens that name no variable are literals, and a script may test for what it lacks.
  play("Int x = 3 + 4\nVector2 v = x,5\nInt y\nIFNEXIST absent\n y = 1");
  EXPECT_EQ(valueOf("v"), "(7,5)");
  EXPECT_EQ(valueOf("y"), "1");
  EXPECT_EQ(script->findValue("absent"), nullptr);
  expectError("no value \"absent\" in the script \"test\"");
  EXPECT_EQ(script->getValue("absent"), nullptr);
  EXPECT_EQ(script->getValue("absent"), nullptr);
  EXPECT_EQ(std::ranges::count_if(
                logLines(),
                [](const std::string& line) { return line.find("no value") != std::string::npos; }),
            1);
  EXPECT_NE(script->getValue("x"), nullptr);
}

TEST_F(ScriptLanguage, AFormatThatCannotBeFilledIsAnError) {
  play("String s Fmt \"{{{0:d2}}}{1}\" 7 \"{1}\"");
  EXPECT_EQ(valueOf("s"), "{07}{1}");
  for (const std::string_view format : {"{1}", "{0", "0}", "{x}", "{}", "{0,w}", "{ {0}"}) {
    EXPECT_THROW(play(fmt::format("String s Fmt \"{}\" 7", format)), Error) << format;
  }
}

TEST_F(ScriptLanguage, ConditionsRunFromLeftToRight) {
  const std::pair<std::string_view, bool> cases[] = {
      {"IF a == 1 && b", true},
      {"IF a == 1 && b == 2", false},
      {"IF b & 2", true},
      {"IFN a > b", true},
      {"IF a != \"1\"", false},
      {"IF a ==", false},
      {"IFN a + 1", false},
      {"IF \"a\" < \"B\"", true},
      {"IF \" True\" && a", true},
      {"IF 0.000001,0", false},
      {"IF 1,2 == 1,2", true},
      {"IF 1,2 != 1,2,3", false},
      {"IFEXIST G_UISCREEN_H", true},
      {"IFNEXIST ghost", true},
  };
  for (const auto& [condition, holds] : cases) {
    play(fmt::format("Int a = 1\nInt b = 2\nInt x\n{}\n x = 1", condition));
    EXPECT_EQ(valueOf("x"), holds ? "1" : "0") << condition;
  }
  EXPECT_THROW(play("IF \"yes\"\n End"), Error);
}

TEST(ScriptOperators, AreReadFromTheWholeToken) {
  using enum ScriptorVariableBase::OPERATOR;
  const std::pair<std::string_view, ScriptorVariableBase::OPERATOR> cases[] = {
      {"*", MULTI},
      {"/", DIV},
      {"%", SURPLUS},
      {"+", PLUS},
      {"-", MINUS},
      {"<<", L_SHIFT},
      {">>", R_SHIFT},
      {"<", LESS},
      {">", GREATER},
      {"<=", LESS_EQUAL},
      {">=", GREATER_EQUAL},
      {"==", EQUAL},
      {"!=", NOT_EQUAL},
      {"&", AND},
      {"^", NOR},
      {"|", OR},
      {"&&", LOGIC_AND},
      {"||", LOGIC_OR},
      {"", UNKNOWN},
      {"=", UNKNOWN},
      {"!", UNKNOWN},
      {"**", UNKNOWN},
      {"<>", UNKNOWN},
      {"=<", UNKNOWN},
      {"&|", UNKNOWN},
      {"<<=", UNKNOWN},
      {"+1", UNKNOWN},
      {std::string_view("*\0", 2), UNKNOWN},
      {"round", UNKNOWN},
  };
  for (const auto& [token, op] : cases)
    EXPECT_EQ(ScriptorVariableBase::getOperator(token), op) << token;
}

TEST_F(ScriptLanguage, FollowsNestedLoopsBranchesAndJumps) {
  play(R"(String trace
Int i
While i < 4
{
 IF i == 0
  trace = trace + "zero "
 ELSEIF i == 1
 {
  Int j
  While j < 2
  {
   j = j + 1
   trace = trace + "j"
  }
 }
 ELSEIFN i == 3
  trace = trace + " #two"
 ELSE
 {
  Jump [done]
 }
 trace = "lost" # a comment
 i = i + 1
}
trace = "lost"
[done]
IF 0
 trace = "lost"

ELSE
 trace = "lost"
IF 0
 trace = "lost"
ELSE # a branch left out
 trace = "lost"
})");
  EXPECT_EQ(valueOf("trace"), "zero jj #two");
  EXPECT_TRUE(script->isEnd());
  EXPECT_EQ(failedLines(), 0);
}

TEST_F(ScriptLanguage, WaitsForTimeAndForMovesThatEnd) {
  play(R"(Vector2 x To 10,0 1
Vector2 swing To 4,0 1 "PINGPONG"
Float shaken Shake 10 2 1
Vector2 v Curve 0,0 8,8 8,8 1
Wait swing
Wait x
Wait 0.5)");
  advance(0.125f);
  EXPECT_EQ(valueOf("shaken"), "8.75");
  advance(0.375f);
  EXPECT_EQ(valueOf("x.x"), "5");
  EXPECT_EQ(valueOf("v"), "(4,4)");
  advance(0.5f);
  advance(0.25f);
  EXPECT_EQ(valueOf("swing.x"), "3");
  EXPECT_FALSE(script->isEnd());
  advance(0.25f);
  EXPECT_TRUE(script->isEnd());
}

// At 30 frames a second a wait of a whole number of frames ends on its last one, whatever the
// rounding of the frame time leaves over.
TEST_F(ScriptLanguage, ATimedWaitEndsOnItsLastFrame) {
  for (const auto& [seconds, frames] : {std::pair{"0.2", 6}, {"0.1", 3}, {"0.35", 11}, {"1", 30}}) {
    play(fmt::format("Wait {}", seconds));
    int32_t waited = 0;
    while (!script->isEnd() && waited < 100) {
      advance(1.0f / 30);
      ++waited;
    }
    EXPECT_EQ(waited, frames) << seconds;
  }
}

TEST_F(ScriptLanguage, SkipPassesWaitsYieldsInAPollingLoopAndObeysTheLock) {
  play("Int go\nWait 100\nWhile go == 0\n{\n Wait\n}\nInvalidSkip 1\nWait 100");
  ScriptorMgr::Instance()->skip(true);
  script->getValue<ScriptorVariableInt>("go")->setInt(1);
  advance();
  ScriptorMgr::Instance()->skip(true);
  EXPECT_TRUE(ScriptorMgr::Instance()->isInvalidSkip());
  EXPECT_FALSE(script->isSkip());
  EXPECT_FALSE(script->isEnd());
}

TEST_F(ScriptLanguage, APollingLoopUnderSkipGivesTheFrameBack) {
  play("Int go\nInt polls\nWait 100\nWhile go == 0\n{\n polls = polls + 1\n Wait\n}");
  script->skip(true);
  advance();
  EXPECT_FALSE(script->isEnd());
  const int32_t polls = script->getValue<ScriptorVariableInt>("polls")->getInt();
  EXPECT_GT(polls, 1000);
  advance();
  EXPECT_GT(script->getValue<ScriptorVariableInt>("polls")->getInt(), polls);
  script->getValue<ScriptorVariableInt>("go")->setInt(1);
  advance();
  EXPECT_TRUE(script->isEnd());
}

TEST_F(ScriptLanguage, InsertsFilesInPlaceEvenWhileSkipping) {
  loader->texts["script/part"] = "s = s + \"b\"";
  play(R"(Wait
String s = "a"
IF 1
{
 Insert "script/part"
 Insert "script/missing"
 s = s + "c"
})");
  script->skip(true);
  for (int frame = 0; frame < 5; ++frame) advance();
  EXPECT_EQ(valueOf("s"), "abc");
}

TEST_F(ScriptLanguage, LoadsTheFirstCandidateWithTextAndIsDroppedAfterItsEnd) {
  loader->texts = {{"empty", ""}, {"real", "Cache\nWait\nSignal \"Shared\""}};
  loader->is_busy = true;
  std::vector<std::string> calls;
  ScriptorMgr::Instance()->g_scriptor()->AddSignalFunc("Shared",
                                                       [&] { calls.push_back("signal"); });
  script = ScriptorMgr::Instance()->createScriptor("test");
  script->loadCSV({"missing", "empty", "real"});
  script->start(false, [&] { calls.push_back("end"); });
  for (int frame = 0; frame < 8; ++frame) advance();
  EXPECT_TRUE(calls.empty());

  loader->is_busy = false;
  for (int frame = 0; frame < 3; ++frame) advance();
  EXPECT_THAT(calls, testing::ElementsAre("signal", "end"));
  EXPECT_FALSE(script->isValid());
}

TEST_F(ScriptLanguage, ASignalMaySkipOrDropTheScriptThatSentIt) {
  int32_t signals = 0;
  play("Wait\nSignal 0\nSignal 1\nSignal 0");
  script->AddSignalFunc("skip", [&] {
    ++signals;
    ScriptorMgr::Instance()->skip(true);
  });
  script->AddSignalFunc("drop", [] { ScriptorMgr::Instance()->notifyChangeScene(); });
  script->setEndFunc([] { ADD_FAILURE() << "a dropped script does not end"; });
  script = nullptr;
  advance();
  EXPECT_EQ(signals, 1);
}

}  // namespace
