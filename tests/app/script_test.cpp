// The automation script reader: every command, and the errors that name their line.
#include <gtest/gtest.h>

#include "app/game_options.h"
#include "app/script.h"

namespace {

using Kind = ScriptCommand::Kind;

// The script is already in time order, so the command at index n comes from line n + 2: one for
// the leading comment line, one because lines count from 1. The 18 lines give 17 commands.
TEST(Script, EveryCommandParses) {
    const ScriptParseResult result = ParseScript(R"(# a comment line
at 0.5 tap 100 200
at 1 touch down 2 10.5 20
at 1 touch move 2 30 40
at 1 touch up 2 30 40   # trailing comment
at 1.5 mouse down 0 5 6
at 1.5 key down Escape
at 2 press /Canvas/Fire
at 2 hold /Canvas/Fire
at 2 release /Canvas/Fire
at 3 call /GameManager GameManager.PlayMissionCompletedSound
at 3 call /Menu gamplaymanager.SwitchWeapon 2
at 3 set /Label Text.text Mission accomplished
at 3 static GameManager.Total_Kills 4
at 4 load Menu
at 5 screenshot shot.png
at 5 dump state.json
at 6 quit
)");
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.commands.size(), 17u);
    const ScriptCommand& tap = result.commands[0];
    EXPECT_EQ(tap.kind, Kind::Tap);
    EXPECT_DOUBLE_EQ(tap.time, 0.5);
    EXPECT_EQ(tap.position, glm::vec2(100, 200));
    // Comment lines count, so the number matches what an editor shows.
    EXPECT_EQ(tap.line, 2);
    // Down, move and up share one kind and are told apart by `action`.
    const ScriptCommand& touch = result.commands[1];
    EXPECT_EQ(touch.kind, Kind::Touch);
    EXPECT_EQ(touch.action, "down");
    EXPECT_EQ(touch.id, 2);
    EXPECT_EQ(touch.position, glm::vec2(10.5f, 20));
    // `path` holds the one operand of several commands: a key's name here, a scene's name for
    // load, an object's path for press.
    EXPECT_EQ(result.commands[5].path, "Escape");
    const ScriptCommand& call = result.commands[10];
    EXPECT_EQ(call.kind, Kind::Call);
    EXPECT_EQ(call.member, "gamplaymanager.SwitchWeapon");
    EXPECT_TRUE(call.hasValue);
    EXPECT_EQ(call.value, "2");
    // A call without an argument is marked by this flag, so it need not be told from an empty
    // value.
    EXPECT_FALSE(result.commands[9].hasValue);
    // The value of a set is the rest of the line, so its words need no quotes.
    EXPECT_EQ(result.commands[11].value, "Mission accomplished");
    EXPECT_EQ(result.commands[12].member, "GameManager.Total_Kills");
    EXPECT_EQ(result.commands[13].path, "Menu");
    EXPECT_EQ(result.commands[16].kind, Kind::Quit);
}

TEST(Script, CommandsRunInTimeOrderWithTiesInLineOrder) {
    const ScriptParseResult result = ParseScript("at 2 quit\nat 1 key down A\nat 1 key up A\n");
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.commands.size(), 3u);
    EXPECT_EQ(result.commands[0].action, "down");
    EXPECT_EQ(result.commands[1].action, "up");
    EXPECT_EQ(result.commands[2].kind, Kind::Quit);
}

TEST(Script, ABadLineIsAnErrorWithItsNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"tap 1 2", "line 1: expected 'at T COMMAND"},
        {"at soon tap 1 2", "line 1: expected 'at T COMMAND"},
        {"at -1 tap 1 2", "line 1: expected 'at T COMMAND"},
        {"\n\nat 1 tap 1", "line 3: expected: at T tap X Y"},
        {"at 1 touch press 0 1 2", "line 1: expected: at T touch down|move|up ID X Y"},
        {"at 1 mouse down 7 1 2", "line 1: expected: at T mouse down|up|move BUTTON X Y"},
        {"at 1 key hold A", "line 1: expected: at T key down|up NAME"},
        {"at 1 call /GameManager Start", "line 1: expected: at T call PATH CLASS.METHOD [ARG]"},
        {"at 1 set /A B.c", "line 1: expected: at T set PATH CLASS.FIELD VALUE"},
        {"at 1 static Total_Kills 3", "line 1: expected: at T static CLASS.FIELD VALUE"},
        {"at 1 press", "line 1: expected: at T press PATH"},
        {"at 1 quit now", "line 1: expected: at T quit"},
        {"at 1 jump", "line 1: unknown command 'jump'"},
        // Not-a-number times never came due and blocked every later command; infinite points went nowhere.
        {"at nan quit", "line 1: expected 'at T COMMAND"},
        {"at inf quit", "line 1: expected 'at T COMMAND"},
        {"at 1 tap nan inf", "line 1: expected: at T tap X Y"},
        {"at 1 tap 1e39 0", "line 1: expected: at T tap X Y"},
        {"at 1 touch down 0 -infinity 3", "line 1: expected: at T touch down|move|up ID X Y"},
        {"at 1 mouse move 0 4 NaN", "line 1: expected: at T mouse down|up|move BUTTON X Y"},
        {"at 1 touch down 4294967296 1 2", "line 1: expected: at T touch down|move|up ID X Y"},
        {"at 1 press \"/Drone/Main Camera", "line 1: a quoted word has no closing quote"},
        {"at 1 press \"/Drone\"Camera", "line 1: a quoted word must end at a space"},
    };
    for (const auto& [text, error] : cases) {
        const ScriptParseResult result = ParseScript(text);
        // rfind from position 0 can match only at the very start, so this tests a prefix; the
        // message may go on after it.
        EXPECT_EQ(result.error.rfind(error, 0), 0u) << text << " gave: " << result.error;
        // An error leaves no commands at all, so the good lines of a bad script cannot be run by
        // mistake.
        EXPECT_TRUE(result.commands.empty()) << text;
    }
}

TEST(Script, QuotedWordsNameObjectsWithSpacesAndValuesKeepTheirText) {
    // Once the C++ escapes are read, the third command's value is "Say \"hi\" # not a comment",
    // with its quotes and backslashes. A '#' inside quotes is text; outside them it starts a
    // comment even right after a word. The commands share one time and so stay in line order.
    const ScriptParseResult result = ParseScript(
        "\xEF\xBB\xBF"  // a byte-order mark, as some editors write it
        "at 1 press \"/Drone/Main Camera/Fire\"\n"
        "at 1 call \"/Drone/Main Camera\" gamplaymanager.SwitchWeapon 2  # a comment\n"
        "at 1 set \"/Canvas/Title Label\" Text.text \"Say \\\"hi\\\" # not a comment\"\n"
        "at 1 set /Canvas/Label Text.text two  spaces\n"
        "at 1 dump \"/tmp/a state.json\"\n"
        "at 1 key down Escape# a comment needs no space before it\n");
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.commands.size(), 6u);
    EXPECT_EQ(result.commands[0].path, "/Drone/Main Camera/Fire");
    EXPECT_EQ(result.commands[1].path, "/Drone/Main Camera");
    // The blanks between the value and the comment are dropped, while the two spaces inside the
    // value of the fourth command are kept.
    EXPECT_EQ(result.commands[1].value, "2");
    // A quoted path loses its quotes, unlike a value.
    EXPECT_EQ(result.commands[2].path, "/Canvas/Title Label");
    // Values stay as written: JSON where they parse (the script runner reads this one as a text).
    EXPECT_EQ(result.commands[2].value, "\"Say \\\"hi\\\" # not a comment\"");
    EXPECT_EQ(result.commands[3].value, "two  spaces");
    EXPECT_EQ(result.commands[4].path, "/tmp/a state.json");
    EXPECT_EQ(result.commands[5].path, "Escape");
}

TEST(CommandLine, OptionsParseAndBadOnesExitWithStatusTwo) {
    const ParsedCommandLine good =
        ParseCommandLine({"--headless", "--fixed-dt", "0.02", "--scene", "Menu", "--frames", "10", "--seed",
                          "5", "--width", "640", "--log-level", "warn"});
    // `exitStatus` is set only when the program should stop instead of playing, with `message` as
    // what it says.
    ASSERT_FALSE(good.exitStatus) << good.message;
    EXPECT_TRUE(good.options.headless);
    EXPECT_FLOAT_EQ(good.options.fixedDt, 0.02f);
    EXPECT_EQ(good.options.scene, "Menu");
    EXPECT_EQ(good.options.frames, 10);
    EXPECT_EQ(good.options.seed, 5u);
    EXPECT_EQ(good.options.width, 640);
    EXPECT_EQ(good.options.logLevel, "warn");
    EXPECT_FALSE(good.options.dumpState);
    // 9223372036854775808 is 2^63 and 18446744073709551616 is 2^64, each one past its 64-bit type.
    // 4294968320 is 2^32 + 1024, which cut to 32 bits would look like a sensible width of 1024.
    // Zero is refused for frames, seconds and the fixed step alike.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames", "-3"},
        {"--frames"},
        {"--log-level", "loud"},
        {"--fixed-dt", "0"},
        {"extra"},
        // Not-a-number and infinite options never quit or froze game time; integers past their type wrapped.
        {"--seconds", "nan"},
        {"--seconds", "inf"},
        {"--fixed-dt", "nan"},
        {"--fixed-dt", "-inf"},
        {"--frames", "9223372036854775808"},
        {"--frames", "0x10"},
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},
        {"--width", "4294968320"},
        {"--frames", "0"},
        {"--seconds", "0"}};
    for (const auto& arguments : bad) {
        const ParsedCommandLine parsed = ParseCommandLine(arguments);
        EXPECT_EQ(parsed.exitStatus, 2) << arguments[0];
        // One line a player reads at a glance: no range spelt out to the largest double.
        EXPECT_EQ(parsed.message.find('\n'), std::string::npos) << parsed.message;
        EXPECT_LT(parsed.message.size(), 160u) << parsed.message;
    }
    // Help also stops the launch, but as a success: the status is set, and it is 0.
    EXPECT_EQ(ParseCommandLine({"--help"}).exitStatus, 0);
}

}  // namespace
