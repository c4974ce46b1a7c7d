// Desktop entries read for the import: the Exec line split as the format
// quotes it, field codes removed, each argument quoted again for the shell,
// the entries that are not shown left out, and the categories' groups.

#include "desktop/desktop_entries.h"

#include <gtest/gtest.h>

namespace {

using Arguments = std::vector<std::string>;

// No value for the arguments means that the Exec line is refused as a whole.
struct ExecCase {
    const char* exec;
    std::optional<Arguments> arguments;
};

class ExecSplit : public ::testing::TestWithParam<ExecCase> {};

TEST_P(ExecSplit, QuotingAndFieldCodes) {
    EXPECT_EQ(ExecArguments(GetParam().exec), GetParam().arguments) << GetParam().exec;
}

// A field code disappears, together with its argument when nothing else is in it, so --file=%f
// leaves --file= behind. %% becomes one percent sign, and a backslash inside quotes keeps the next
// quote or dollar as text. An unclosed quote, an unknown code, a lone % at the end and a line with
// no argument left, such as "%F", are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExecSplit,
    ::testing::Values(
        ExecCase{"gedit %U", Arguments{"gedit"}},
        ExecCase{"vlc --started-from-file %f", Arguments{"vlc", "--started-from-file"}},
        ExecCase{"app %i %c %k --x", Arguments{"app", "--x"}},
        ExecCase{"printf 100%%", Arguments{"printf", "100%"}},
        ExecCase{"\"/opt/My App/run\" -a  \"b c\"", Arguments{"/opt/My App/run", "-a", "b c"}},
        ExecCase{"sh -c \"echo \\\"hi\\\" \\$HOME\"", Arguments{"sh", "-c", "echo \"hi\" $HOME"}},
        ExecCase{"app --file=%f", Arguments{"app", "--file="}},
        ExecCase{"\"unclosed", std::nullopt}, ExecCase{"app %z", std::nullopt},
        ExecCase{"app %", std::nullopt}, ExecCase{"%F", std::nullopt}, ExecCase{"", std::nullopt}));

// The command must give back exactly these arguments once a shell has split it.
struct QuoteCase {
    Arguments arguments;
    const char* command;
};

class ShellQuoting : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(ShellQuoting, RunsExactlyTheArguments) {
    EXPECT_EQ(ShellCommand(GetParam().arguments), GetParam().command);
}

// Arguments made only of harmless characters, such as / - = , and @, stay bare. Others go in
// single quotes, where the shell expands nothing. A single quote cannot stand inside them, so it's
// closes the quotes, adds \' and opens them again. An empty argument becomes '' or it would vanish
// from the command.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellQuoting,
    ::testing::Values(QuoteCase{{"gedit"}, "gedit"},
                      QuoteCase{{"/usr/bin/app", "--x=1", "a,b@c"}, "/usr/bin/app --x=1 a,b@c"},
                      QuoteCase{{"echo", "$(touch x); rm"}, "echo '$(touch x); rm'"},
                      QuoteCase{{"echo", "it's"}, "echo 'it'\\''s'"},
                      QuoteCase{{"/opt/My App/run", ""}, "'/opt/My App/run' ''"},
                      QuoteCase{{"a*b", "`id`", "x|y"}, "'a*b' '`id`' 'x|y'"}));

TEST(DesktopEntry, ReadsWhatTheMenuNeeds) {
    // Name[fr] is preferred to Name. The last group repeats Name and Exec with other values, which
    // must not replace those of [Desktop Entry].
    auto entry = ReadDesktopEntry(
        "# a comment\n[Desktop Entry]\nType=Application\nName=Text Editor\n"
        "Name[fr]=\xc3\x89"
        "diteur\nExec=gedit %U\nTerminal=true\n"
        "Categories=GTK;Utility;TextEditor;\n[Desktop Action new]\nName=Nouveau\nExec=other\n");
    // The checks below read through the optional, so the test has to stop here when it is empty.
    ASSERT_TRUE(entry.has_value());
    // The name is still UTF-8 at this stage, not the code page of the menu files.
    EXPECT_EQ(entry->name,
              "\xc3\x89"
              "diteur");
    EXPECT_EQ(entry->command, "gedit");
    EXPECT_TRUE(entry->terminal);
    EXPECT_EQ(entry->category, "ACCESSOIRES");
}

TEST(DesktopEntry, LeavesOutWhatIsNotShown) {
    // Each text fails for a reason of its own: hidden by either key, not an application, no Exec,
    // no Name, an Exec that cannot be split, no [Desktop Entry] group, or nothing at all.
    const char* refused[] = {
        "[Desktop Entry]\nType=Application\nName=A\nExec=a\nNoDisplay=true\n",
        "[Desktop Entry]\nType=Application\nName=A\nExec=a\nHidden=true\n",
        "[Desktop Entry]\nType=Link\nName=A\nURL=http://x\n",
        "[Desktop Entry]\nType=Application\nName=A\n",
        "[Desktop Entry]\nType=Application\nExec=a\n",
        "[Desktop Entry]\nType=Application\nName=A\nExec=\"a\n",
        "[Other]\nType=Application\nName=A\nExec=a\n",
        "",
    };
    for (const char* text : refused) EXPECT_FALSE(ReadDesktopEntry(text).has_value()) << text;
    // The key's value counts, not its presence: NoDisplay=false keeps the entry.
    EXPECT_TRUE(ReadDesktopEntry("[Desktop Entry]\nType=Application\nName=A\nExec=a\n"
                                 "NoDisplay=false\n")
                    .has_value());
}

TEST(DesktopEntry, TheFirstMainCategoryNamesTheGroup) {
    // Categories that name no group, such as GTK or Qt, are passed over, and the first that does
    // decides: "Settings;System" gives PARAMETRES, though System alone would give SYSTEME. The
    // closing semicolon is optional, and a list with no known category, even an empty one, falls
    // to AUTRES.
    EXPECT_EQ(CategoryGroupName("GTK;Game;ArcadeGame;"), "JEUX");
    EXPECT_EQ(CategoryGroupName("Qt;KDE;Graphics;Office"), "GRAPHISME");
    EXPECT_EQ(CategoryGroupName("Audio;Video;"), "AUDIO ET VIDEO");
    EXPECT_EQ(CategoryGroupName("Network;WebBrowser"), "INTERNET");
    EXPECT_EQ(CategoryGroupName("Settings;System"), "PARAMETRES");
    EXPECT_EQ(CategoryGroupName("X-Unknown;"), "AUTRES");
    EXPECT_EQ(CategoryGroupName(""), "AUTRES");
}

}  // namespace
