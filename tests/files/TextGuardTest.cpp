#include "tests/files/FilesTestSupport.h"

#include "files/TextGuard.h"

using namespace filestest;

namespace
{
    GuardedText guard (Cnode* base, const std::string& text, TextReach reach)
    {
        return guardText (base, text.data(), (int) text.size(), reach);
    }
}

TEST (TextGuardTest, LinesThatReachEditorOnlyGroupsAreDropped)
{
    Trees t;
    struct Case { const char* line; bool kept; };
    const Case cases[] = {
        { "/-action/initall 1", false },
        { "/-prefs/lan/mode 1", false },
        { "/-snap/delete 1", false },
        { "/-stat/solosw/01 ON", false },
        { "/-localprefs ON", false },
        { "/ch/01/./../../-action/initall 1", false },   // climbs to the root, then down
        { "/ch/01/../-snap/delete 3", false },
        { "/ 1 1 1", false },                             // values for the root reach every group
        { "/nosuchgroup 1", false },
        { "/ch/01/mix/fader -10", true },
        { "/ch/01/mix/./mix/on ON", true },              // climbs, but stays in the mixer groups
        { "/", true },                                    // a context line: nothing is assigned
        { "# a comment", true },
    };

    for (const auto& c : cases)
    {
        const auto g = guard (t.root.get(), c.line, TextReach::wholeTree);
        const bool comment = c.line[0] == '#';
        EXPECT_EQ (g.dropped, c.kept ? 0 : 1) << c.line;
        EXPECT_EQ (g.text, c.kept && ! comment ? std::string (c.line) + "\n" : std::string()) << c.line;
    }
}

TEST (TextGuardTest, AContextInsideAnEditorOnlyGroupIsNeverSet)
{
    Trees t;
    // The context line is dropped, so "lan/mode" resolves from the root and
    // names nothing; "./-action" from the root context is refused too.
    const std::string text = "/-prefs\nlan/mode 1\n/ch/01\n./../-action/initall 1\nmix/fader -10\n";
    const auto g = guard (t.root.get(), text, TextReach::wholeTree);
    EXPECT_EQ (g.text, "/ch/01\nmix/fader -10\n");
    EXPECT_EQ (g.dropped, 3);

    const std::string before = editorOnlyGroups (*t.root);
    EXPECT_FALSE (applyGuardedText (t.root.get(), text.data(), (int) text.size(), TextReach::wholeTree));
    EXPECT_EQ (editorOnlyGroups (*t.root), before);
    EXPECT_EQ (t.param ("/ch/01/mix/fader")->getStep(), 512);
}

TEST (TextGuardTest, RelativeLinesAfterARefusedContextAreRefused)
{
    // A dropped context line must not leave its relative lines to the context
    // before it; a refused line with values changes no context.
    Trees t;
    Cnode* strip = t.root->strips[4];
    struct Case { Cnode* base; TextReach reach; const char* text; const char* kept; int dropped; };
    const Case cases[] = {
        { t.root.get(), TextReach::wholeTree, "/ch/01\n/-prefs\nmix/fader -10\nmix/on ON\n", "/ch/01\n", 3 },
        { t.root.get(), TextReach::wholeTree, "/ch/01\n/-prefs\nmix/fader -10\n/ch/02\nmix/on ON\n", "/ch/01\n/ch/02\nmix/on ON\n", 2 },
        { t.root.get(), TextReach::wholeTree, "/ch/01\n/nosuchgroup\nmix/on ON\n", "/ch/01\n", 2 },
        { t.root.get(), TextReach::wholeTree, "/ch/01\n/-snap\n.\nmix/on ON\n/\nch/03/mix/on ON\n", "/ch/01\n/\nch/03/mix/on ON\n", 3 },
        { t.root.get(), TextReach::wholeTree, "/ch/01\n/-prefs/lan/mode 1\nmix/on ON\n", "/ch/01\nmix/on ON\n", 1 },
        { strip, TextReach::insideBase, "/gate\n/.\nfilter ON\n", "/gate\n", 2 },
        { strip, TextReach::insideBase, "/gate\n/.\nfilter ON\n/mix\non ON\n", "/gate\n/mix\non ON\n", 2 },
    };

    for (const auto& c : cases)
    {
        const auto g = guard (c.base, c.text, c.reach);
        EXPECT_EQ (g.text, c.kept) << c.text;
        EXPECT_EQ (g.dropped, c.dropped) << c.text;
    }

    // Applied, the fader of channel 1 keeps its value.
    const std::string text = cases[0].text;
    t.param ("/ch/01/mix/fader")->setStep (300);
    EXPECT_FALSE (applyGuardedText (t.root.get(), text.data(), (int) text.size(), TextReach::wholeTree));
    EXPECT_EQ (t.param ("/ch/01/mix/fader")->getStep(), 300);
    EXPECT_EQ (t.param ("/ch/01/mix/on")->getStep(), 0);
}

TEST (TextGuardTest, PresetLinesStayInsideTheirBase)
{
    Trees t;
    Cnode* strip = t.root->strips[4];
    struct Case { const char* line; bool kept; };
    const Case cases[] = {
        { "/gate ON", true },
        { "/mix/01 -10", true },
        { "/", true },                          // the strip itself
        { "/.", false },                        // its parent "/ch"
        { "/./06/gate ON", false },             // a sibling strip
        { "/../../-action/initall 1", false },
        { "/config/./gate ON", true },          // out of config, still in the strip
        { ".", false },
        { "../ch/06/gate ON", false },
    };

    for (const auto& c : cases)
    {
        const auto g = guard (strip, c.line, TextReach::insideBase);
        EXPECT_EQ (g.dropped, c.kept ? 0 : 1) << c.line;
    }

    // A context set to the strip's own section lets relative lines through.
    const auto g = guard (strip, "/gate\nfilter ON\n.\n./../06/gate ON\n", TextReach::insideBase);
    EXPECT_EQ (g.text, "/gate\nfilter ON\n.\n");
    EXPECT_EQ (g.dropped, 1);
}

TEST (TextGuardTest, KeptLinesAreCutAsTheAppliersCutThem)
{
    Trees t;
    // A 600-byte line is two lines to the appliers: the first 512 bytes and the rest.
    const std::string longLine = "/ch/01/mix/fader -10" + std::string (492, ' ') + "/ch/02/mix/on ON" + std::string (72, 'x');
    const std::string text = "\r\n\t/ch/03/mix/on ON   \r\n" + longLine + "\n" + std::string ("/ch/04/mix/on\0ON\n", 17);

    const auto g = guard (t.root.get(), text, TextReach::wholeTree);
    EXPECT_EQ (g.text, "/ch/03/mix/on ON\n/ch/01/mix/fader -10\n/ch/02/mix/on ON" + std::string (72, 'x') + "\n/ch/04/mix/on\n");
    EXPECT_EQ (g.dropped, 1);   // "ON" after the NUL names nothing
}
