#include "tests/support/NodeTextSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace nodetext;

namespace
{
    class NodeTextApplyTest : public ::testing::Test
    {
    protected:
        MixerTree tree;

        bool apply (const std::string& text, TextOrigin origin = TextOrigin::local)
        {
            return applyText (tree.root.get(), text.data(), (int) text.size(), origin);
        }

        int step (const char* path) { return tree.param (path)->getStep(); }
        std::string text (const char* path) { return shown (tree.param (path)); }
    };
}

TEST_F (NodeTextApplyTest, ValuesFillTheGroupDepthFirst)
{
    // keysrc is followed by the side-chain filter group: its values come next.
    EXPECT_TRUE (apply ("/ch/01/gate ON GATE -32.5 60.0 8 12.6 116 SELF OFF LC12 1000"));
    EXPECT_EQ (written (tree.root->findNode ("ch/01/gate")),
               "/ch/01/gate ON GATE -32.5 60.0 8 12.6 116 SELF\n"
               "/ch/01/gate/filter OFF LC12 990.9\n");

    // A short line leaves the rest as it was; surplus values are ignored.
    EXPECT_TRUE (apply ("/ch/01/gate OFF"));
    EXPECT_EQ (text ("/ch/01/gate/on"), "OFF");
    EXPECT_EQ (text ("/ch/01/gate/thr"), "-32.5");
    EXPECT_TRUE (apply ("/ch/01/mix/fader -10 ON 7 8"));
    EXPECT_EQ (step ("/ch/01/mix/fader"), 512);
    EXPECT_EQ (step ("/ch/01/mix/on"), 0);
}

TEST_F (NodeTextApplyTest, ARejectedValueEndsItsLineOnly)
{
    EXPECT_FALSE (apply ("/ch/01/gate ON FOO -30\n/ch/02/mix ON"));
    EXPECT_EQ (text ("/ch/01/gate/on"), "ON");
    EXPECT_EQ (text ("/ch/01/gate/mode"), "EXP2");
    EXPECT_EQ (text ("/ch/01/gate/thr"), "-80.0");
    EXPECT_EQ (text ("/ch/02/mix/on"), "ON");

    // An unknown path fails too; the next line is still applied.
    EXPECT_FALSE (apply ("/ch/17/mix ON\n/ch/03/mix ON"));
    EXPECT_EQ (text ("/ch/03/mix/on"), "ON");

    // A lone backslash keeps the value and counts as success.
    tree.param ("/ch/01/mix/fader")->setStep (300);
    EXPECT_TRUE (apply ("/ch/01/mix/fader \\"));
    EXPECT_EQ (step ("/ch/01/mix/fader"), 300);
    EXPECT_TRUE (apply ("/ch/01/mix \\ \\ ON"));
    EXPECT_EQ (step ("/ch/01/mix/fader"), 300);
    EXPECT_EQ (text ("/ch/01/mix/lr"), "ON");
}

TEST_F (NodeTextApplyTest, OnlyABareBackslashTokenKeepsTheValue)
{
    // A quoted token is always a value, whatever it starts with.
    struct Case { const char* line; TextOrigin origin; const char* name; int color; };
    const Case cases[] = {
        { "/ch/03/config \"\\Kick\" 2",      TextOrigin::local,    "\\Kick",  2 },
        { "/ch/03/config \"\\Kick\" 2",      TextOrigin::received, "\\Kick",  2 },
        { "/ch/03/config \"\\\" 3",          TextOrigin::local,    "\\",      3 },
        { "/ch/03/config/name \"\\\\ x\"",   TextOrigin::local,    "\\\\ x",  1 },
        { "/ch/03/config \\ 4",              TextOrigin::local,    "Old",     4 },   // bare: keep
        { "/ch/03/config \\Kick 5",          TextOrigin::received, "Old",     5 },   // bare: keep
    };

    for (const auto& c : cases)
    {
        Cparam* name = tree.param ("/ch/03/config/name");
        name->setString ("Old", 3);
        tree.param ("/ch/03/config/color")->setStep (1);
        EXPECT_TRUE (apply (c.line, c.origin)) << c.line;
        EXPECT_EQ (name->getString(), c.name) << c.line;
        EXPECT_EQ (step ("/ch/03/config/color"), c.color) << c.line;
    }

    // Whole-node copies take the value as a value too.
    tree.param ("/ch/07/config/name")->setString ("\\Kick", 5);
    tree.root->findNode ("ch/08/config")->copyValuesFrom (*tree.root->findNode ("ch/07/config"));
    EXPECT_EQ (tree.param ("/ch/08/config/name")->getString(), "\\Kick");
}

TEST_F (NodeTextApplyTest, ContextLinesAndRelativePaths)
{
    EXPECT_TRUE (apply ("/ch/02\nmix ON -10 ON +0"));
    EXPECT_EQ (step ("/ch/02/mix/on"), 1);
    EXPECT_EQ (step ("/ch/02/mix/fader"), 512);
    EXPECT_EQ (step ("/ch/02/mix/lr"), 1);
    EXPECT_EQ (step ("/ch/02/mix/pan"), 50);

    // "." climbs from "/ch/02" to "/ch", which has no "eq".
    EXPECT_FALSE (apply ("/ch/02\n./eq ON"));
    EXPECT_EQ (text ("/ch/02/eq/on"), "OFF");

    // From a context inside the strip "." reaches its siblings.
    EXPECT_TRUE (apply ("/ch/04/gate\n./eq ON\n./mix/01 -oo ON POST\n.\nautomix Y"));
    EXPECT_EQ (text ("/ch/04/eq/on"), "ON");
    EXPECT_EQ (text ("/ch/04/mix/01/grpon"), "ON");
    EXPECT_EQ (text ("/ch/04/mix/01/tap"), "POST");
    EXPECT_EQ (text ("/ch/04/automix/group"), "Y");

    // Text written without the leading '/' reads back relative to the root.
    EXPECT_TRUE (apply ("config/chlink OFF ON OFF OFF OFF OFF OFF OFF\nconfig/amixenable ON OFF"));
    EXPECT_EQ (text ("/config/chlink/3-4"), "ON");
    EXPECT_EQ (text ("/config/amixenable/X"), "ON");

    // An absolute path needs no context; the context stays where it was.
    EXPECT_TRUE (apply ("/bus/3\n/ch/05/mix ON\nmix ON"));
    EXPECT_EQ (text ("/bus/3/mix/on"), "ON");
}

TEST_F (NodeTextApplyTest, QuotedValues)
{
    EXPECT_TRUE (apply ("/ch/03/config \"Kick In\" 2 In03 U03"));
    EXPECT_EQ (tree.param ("/ch/03/config/name")->getString(), "Kick In");
    EXPECT_EQ (step ("/ch/03/config/color"), 2);
    EXPECT_EQ (written (tree.root->findNode ("ch/03/config")), "/ch/03/config \"Kick In\" 2 In03 U03\n");

    // Empty quotes give the empty string; a missing closing quote takes the rest of the line.
    EXPECT_TRUE (apply ("/ch/03/config \"\" 5"));
    EXPECT_EQ (tree.param ("/ch/03/config/name")->getString(), "");
    EXPECT_EQ (step ("/ch/03/config/color"), 5);
    EXPECT_TRUE (apply ("/ch/04/config \"Snare top 3"));
    EXPECT_EQ (tree.param ("/ch/04/config/name")->getString(), "Snare top 3");
    EXPECT_EQ (step ("/ch/04/config/color"), 0);

    // Quotes around a word of another type; names are cut to their maximum.
    EXPECT_TRUE (apply ("/ch/05/mix \"ON\"\n/ch/05/config/name \"abcdefghijklmnopqrstuvwxyz\""));
    EXPECT_EQ (text ("/ch/05/mix/on"), "ON");
    EXPECT_EQ (tree.param ("/ch/05/config/name")->getString(), "abcdefghijklmnop");

    // Eight-bit bytes are ordinary characters.
    EXPECT_TRUE (apply ("/ch/06/config \"D\xfc" "nn \xa0\""));
    EXPECT_EQ (tree.param ("/ch/06/config/name")->getString(), "D\xfcnn \xa0");
}

TEST_F (NodeTextApplyTest, LineBreaksTabsAndBlanks)
{
    // Every byte below 0x20 ends a line; a tab splits this one in two, and the
    // part after it starts with a path.
    EXPECT_FALSE (apply ("/ch/01/mix ON\t-10 ON"));
    EXPECT_EQ (step ("/ch/01/mix/on"), 1);
    EXPECT_EQ (step ("/ch/01/mix/fader"), 0);
    EXPECT_TRUE (apply ("/ch/01/mix\tfader -10"));
    EXPECT_EQ (step ("/ch/01/mix/fader"), 512);

    // CR LF, lone CR, NUL and runs of separators; comments and empty lines.
    const char withNul[] = "# a comment\r\n\r\n/ch/07/mix ON\r/ch/08/mix ON\0\x01/ch/09/mix ON\n   \n#/ch/10/mix ON";
    EXPECT_TRUE (applyText (tree.root.get(), withNul, (int) sizeof (withNul) - 1));
    EXPECT_EQ (step ("/ch/07/mix/on"), 1);
    EXPECT_EQ (step ("/ch/08/mix/on"), 1);
    EXPECT_EQ (step ("/ch/09/mix/on"), 1);
    EXPECT_EQ (step ("/ch/10/mix/on"), 0);

    // Blanks at the end of a line are its end: a path alone still sets the
    // context and trailing blanks are no empty value.
    EXPECT_TRUE (apply ("  /ch/11/mix  OFF   -10   \n/ch/12/mix     \nlr ON  "));
    EXPECT_EQ (step ("/ch/11/mix/fader"), 512);
    EXPECT_EQ (step ("/ch/12/mix/lr"), 1);
}

TEST_F (NodeTextApplyTest, LongLinesAreCutAfter512Characters)
{
    // 512 characters of line, then the next line starts without a separator.
    std::string first = "/ch/01/mix ON";
    first.resize (NodeText::maxLineLength, ' ');
    EXPECT_TRUE (apply (first + "/ch/02/mix ON"));
    EXPECT_EQ (step ("/ch/01/mix/on"), 1);
    EXPECT_EQ (step ("/ch/02/mix/on"), 1);

    // A quoted value running over the cut: the name takes the first part (cut
    // to 16), the remainder is read as a line whose path does not exist.
    std::string longName = "/ch/03/config \"";
    longName += std::string (600, 'x');
    EXPECT_FALSE (apply (longName + "\" 4"));
    EXPECT_EQ (tree.param ("/ch/03/config/name")->getString(), std::string (16, 'x'));
    EXPECT_EQ (step ("/ch/03/config/color"), 0);

    // applyTextLine alone reads a line of any length.
    Cnode* context = tree.root.get();
    std::string line = "/ch/04/mix";
    line += std::string (700, ' ') + "ON";
    EXPECT_TRUE (applyTextLine (line.c_str(), tree.root.get(), context));
    EXPECT_EQ (step ("/ch/04/mix/on"), 1);
}

TEST_F (NodeTextApplyTest, SingleLinesAndValueParsing)
{
    Cnode* context = tree.root.get();
    EXPECT_TRUE (applyTextLine ("/ch/05/eq", tree.root.get(), context));
    EXPECT_EQ (context, tree.root->findNode ("ch/05/eq"));
    EXPECT_TRUE (applyTextLine ("2 PEQ 1k -3 2\n/ch/01/mix ON", tree.root.get(), context));
    EXPECT_EQ (text ("/ch/05/eq/2/type"), "PEQ");
    EXPECT_EQ (text ("/ch/05/eq/2/f"), "990.9");
    EXPECT_EQ (text ("/ch/05/eq/2/g"), "-3.00");
    EXPECT_EQ (text ("/ch/05/eq/2/q"), "2.0");
    EXPECT_EQ (step ("/ch/01/mix/on"), 0);   // the line ended at the line feed
    EXPECT_FALSE (applyTextLine ("nothere 1", tree.root.get(), context));
    EXPECT_TRUE (applyTextLine ("", tree.root.get(), context));

    Cnode* mix = tree.root->findNode ("ch/06/mix");
    const char values[] = "ON  -oo \"ON\" -50";
    int position = 0;
    EXPECT_TRUE (parseValues (mix, values, position));
    EXPECT_EQ (position, (int) std::strlen (values));
    EXPECT_EQ (text ("/ch/06/mix/lr"), "ON");
    EXPECT_EQ (step ("/ch/06/mix/pan"), 25);

    position = 0;
    EXPECT_FALSE (parseValues (mix, "OFF -oo x ON", position));
    EXPECT_EQ (position, 9);
    EXPECT_EQ (step ("/ch/06/mix/on"), 0);

    position = 0;
    EXPECT_TRUE (parseValues (tree.param ("/ch/06/mix/fader"), "-10 ON", position));
    EXPECT_EQ (position, 3);

    // A group without parameters takes nothing.
    position = 0;
    EXPECT_FALSE (parseValues (tree.root->findNode ("lr/grp"), "1", position));
}

TEST_F (NodeTextApplyTest, ReceivedTextPostsReceivedRecordsAndSparesTheEditorsPreferences)
{
    RecordingSink sink;

    EXPECT_TRUE (apply ("/ch/01/mix ON -10 ON -20\n/ch/01/config \"Vox\"", TextOrigin::received));
    EXPECT_EQ (step ("/ch/01/mix/fader"), 512);
    EXPECT_EQ (step ("/ch/01/mix/pan"), 40);
    EXPECT_EQ (tree.param ("/ch/01/config/name")->getString(), "Vox");
    ASSERT_EQ (sink.records.size(), 5u);
    EXPECT_EQ (sink.count ('I'), 5);
    EXPECT_EQ (sink.records[1], ChangeRecord::make ('I', NodeKind::mix, 0, tree.param ("/ch/01/mix/fader")));

    // The same values again: nothing changes, nothing is posted.
    EXPECT_TRUE (apply ("/ch/01/mix ON -10 ON -20", TextOrigin::received));
    EXPECT_EQ (sink.records.size(), 5u);

    // Received text never touches "/-localprefs", whether addressed directly,
    // through a context or from the root; loaded text does.
    sink.records.clear();
    EXPECT_TRUE (apply ("/-localprefs 3 2.000\n/-localprefs/windows\nmain ON \"x\"", TextOrigin::received));
    EXPECT_EQ (text ("/-localprefs/xmodel"), "1");
    EXPECT_EQ (text ("/-localprefs/guiscale"), "1.000");
    EXPECT_EQ (text ("/-localprefs/windows/main/actpage"), "OFF");
    EXPECT_TRUE (sink.records.empty());

    EXPECT_TRUE (apply ("/-localprefs 3 2.000\n/-localprefs/windows\nmain ON \"x\""));
    EXPECT_EQ (text ("/-localprefs/xmodel"), "3");
    EXPECT_EQ (text ("/-localprefs/guiscale"), "2.000");
    EXPECT_EQ (text ("/-localprefs/windows/main/state"), "x");
    EXPECT_EQ (sink.count ('N'), 4);
    EXPECT_EQ (sink.count ('I'), 0);

    // Every value kind goes through the receive path.
    sink.records.clear();
    EXPECT_TRUE (apply ("/ch/02/gate ON #3 -40 \\ 10 1k 100 Ch05 ON HC6 20k", TextOrigin::received));
    EXPECT_EQ (text ("/ch/02/gate/mode"), "GATE");
    EXPECT_EQ (text ("/ch/02/gate/thr"), "-40.0");
    EXPECT_EQ (text ("/ch/02/gate/range"), "3.0");
    EXPECT_EQ (text ("/ch/02/gate/hold"), "1002");   // the step nearest 1000 ms
    EXPECT_EQ (text ("/ch/02/gate/keysrc"), "Ch05");
    EXPECT_EQ (text ("/ch/02/gate/filter/f"), "20k00");
    EXPECT_EQ (sink.count ('N'), 0);
    EXPECT_FALSE (apply ("/ch/02/gate OFF NOPE", TextOrigin::received));
    EXPECT_EQ (text ("/ch/02/gate/on"), "OFF");
    EXPECT_EQ (sink.count ('N'), 0);
}

TEST (NodeTextReceivedTest, LinesNamingOneOfTheEditorsOwnSettingsChangeNothing)
{
    // Single settings, not whole groups: each line ends on one parameter under
    // "/-localprefs", named absolutely, from the root or through a context.
    const char* const lines[] = {
        "/-localprefs/xmodel 3",
        "/-localprefs/guiscale 2.000",
        "/-localprefs/windows/main/state \"x\"",
        "/-localprefs/user2/channel 7",
        "/-localprefs/ipaddress/ipaddr \"10.0.0.9\"",
        "-localprefs/sendslink OFF",
        "/-localprefs\nxmodel 3",
        "/-localprefs\nwindows/main/state \"x\"",
        "/-localprefs/windows\nfx4/actpage ON",
        "/-localprefs/windows/main\n./rta/state \"y\"",
        "/-localprefs/windows\n.\ninvertmutes INV",
    };

    for (const char* line : lines)
    {
        const std::string text (line);
        MixerTree tree;
        std::vector<Cparam*> settings;
        collectParams (tree.localprefs, settings);
        std::vector<std::string> before;
        for (const Cparam* p : settings)
            before.push_back (shown (p));

        // The paths of the settings whose value differs from before.
        auto changed = [&]
        {
            std::string paths;
            for (size_t i = 0; i < settings.size(); ++i)
                if (shown (settings[i]) != before[i])
                    paths += std::string (settings[i]->getPath()) + " ";
            return paths;
        };

        RecordingSink sink;
        EXPECT_TRUE (applyText (tree.root.get(), text.data(), (int) text.size(), TextOrigin::received)) << line;
        EXPECT_EQ (changed(), "") << line;
        EXPECT_EQ (sink.records.size(), 0u) << line;

        // Loaded from a file the same line does reach its setting.
        EXPECT_TRUE (applyText (tree.root.get(), text.data(), (int) text.size(), TextOrigin::local)) << line;
        EXPECT_NE (changed(), "") << line;
        EXPECT_EQ (sink.count ('N'), 1) << line;
    }
}

TEST_F (NodeTextApplyTest, ApplyTextLinesReadsAnyLineBreakConvention)
{
    EXPECT_TRUE (applyTextLines (tree.root.get(), "/ch/01/mix ON\r\n/ch/02/mix ON\r/ch/03/mix ON\n/-localprefs/ipaddress \"10.0.0.2\""));
    EXPECT_EQ (step ("/ch/01/mix/on"), 1);
    EXPECT_EQ (step ("/ch/02/mix/on"), 1);
    EXPECT_EQ (step ("/ch/03/mix/on"), 1);
    EXPECT_EQ (tree.param ("/-localprefs/ipaddress/ipaddr")->getString(), "10.0.0.2");
    EXPECT_FALSE (applyTextLines (tree.root.get(), "/nothing 1"));
    EXPECT_TRUE (applyTextLines (tree.root.get(), ""));
}

//==============================================================================
namespace
{
    /** A group whose change hook applies a text of its own, as a preset
        selector does. */
    struct SelfApplyingGroup : Cnode
    {
        SelfApplyingGroup() : Cnode ("sel", NodeKind::container) {}

        void childChanged (int) override
        {
            if (target != nullptr)
                applyText (target, "/ 7", 3);
        }

        Cnode* target = nullptr;
    };
}

TEST (NodeTextLockTest, AHookMayApplyTextWhileATextIsBeingApplied)
{
    Cnode root ("/", NodeKind::root);
    auto* selector = root.addChild (new SelfApplyingGroup());
    selector->addChild (Cparam::newInt ("preset", 0, 0, 9));
    auto* other = root.addChild (new Cnode ("other", NodeKind::container));
    Cparam* value = other->addChild (Cparam::newInt ("v", 0, 0, 9));
    root.composePaths();
    selector->target = other;

    const char text[] = "/sel 3";
    EXPECT_TRUE (applyText (&root, text, (int) std::strlen (text)));
    EXPECT_EQ (value->getStep(), 7);
}
