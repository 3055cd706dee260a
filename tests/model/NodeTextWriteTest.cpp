/*
 * Checks the text written for parts of the mixer tree: a group's parameters share one line after
 * its address until a child group comes between them, child groups follow on lines of their own,
 * and dash groups appear only when written by themselves. The tests compare whole expected texts
 * and cover leaving a leading part out of every address and the quoting of string values. They
 * also check how the writer stops once its buffer holds less than the minimum room.
 */
#include "tests/support/NodeTextSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace nodetext;

namespace
{
    class NodeTextWriteTest : public ::testing::Test
    {
    protected:
        // A fresh tree for each test, so texts not set by a test show the values every parameter
        // starts with.
        MixerTree tree;
    };
}

TEST_F (NodeTextWriteTest, FreshInputStripRelativeToItself)
{
    // "/ch/01" is six characters: every line starts below the strip.
    const std::string expected =
        "/config \"\" 0 In01 U01\n"
        "/preamp -18.0 OFF OFF OFF  20\n"
        "/gate OFF EXP2 -80.0 3.0 0 0.02 5 SELF\n"
        "/gate/filter OFF LC6 20.0\n"
        "/dyn OFF COMP PEAK LIN -60.0 1.1 0 0.00 0 0.02 5 0 SELF OFF\n"
        "/dyn/filter OFF LC6 20.0\n"
        "/insert OFF OFF\n"
        "/eq OFF\n"
        "/eq/1 LCut 20.0 -15.0  10\n"
        "/eq/2 LCut 20.0 -15.0  10\n"
        "/eq/3 LCut 20.0 -15.0  10\n"
        "/eq/4 LCut 20.0 -15.0  10\n"
        "/mix OFF   -oo OFF +0\n"
        "/mix/01   -oo OFF IN -100\n"
        "/mix/02   -oo OFF IN\n"
        "/mix/03   -oo OFF IN -100\n"
        "/mix/04   -oo OFF IN\n"
        "/mix/05   -oo OFF IN -100\n"
        "/mix/06   -oo OFF IN\n"
        "/mix/07   -oo OFF IN\n"
        "/mix/08   -oo OFF IN\n"
        "/mix/09   -oo OFF IN\n"
        "/mix/10   -oo OFF IN\n"
        "/grp %0000 %0000\n"
        "/automix OFF -12.0\n";

    // The 6 leaves "/ch/01" out of every address, so "/ch/01/config" is written as "/config" and
    // each line starts at the slash after the strip.
    EXPECT_EQ (written (tree.root->findNode ("ch/01"), 6, NodeText::stripBufferSize), expected);
}

TEST_F (NodeTextWriteTest, FreshGroupsAbsolute)
{
    // Each path is looked up from the root and written with its full address.
    struct Case { const char* path; std::string text; };
    const Case cases[] = {
        { "bus/1/eq",
          "/bus/1/eq OFF PEQ\n"
          "/bus/1/eq/1 LCut 20.0 -15.0  10\n"
          "/bus/1/eq/2 LCut 20.0 -15.0  10\n"
          "/bus/1/eq/3 LCut 20.0 -15.0  10\n"
          "/bus/1/eq/4 LCut 20.0 -15.0  10\n"
          "/bus/1/eq/5 LCut 20.0 -15.0  10\n"
          "/bus/1/eq/6 LCut 20.0 -15.0  10\n" },
        { "config",
          "/config/chlink OFF OFF OFF OFF OFF OFF OFF OFF\n"
          "/config/buslink OFF OFF OFF\n"
          "/config/linkcfg OFF OFF OFF OFF\n"
          "/config/solo   -oo OFF -18.0 PFL PFL -40 OFF OFF OFF OFF\n"
          "/config/amixenable OFF OFF\n"
          "/config/amixlock OFF OFF\n"
          "/config/mute OFF OFF OFF OFF\n" },
        // A parameter is its own single child; a group without parameters writes nothing.
        { "ch/01/mix/fader", "/ch/01/mix/fader   -oo\n" },
        { "lr/grp", "" },
        { "headamp/17", "/headamp/17 -12.0\n" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (written (tree.root->findNode (c.path)), c.text) << c.path;
}

TEST_F (NodeTextWriteTest, ParametersAfterAChildGroupStartANewLine)
{
    // A group whose parameters surround a child group writes its address twice.
    Cnode group ("g", NodeKind::container);
    group.addChild (Cparam::newInt ("a", 0, 0, 9))->setStep (1);
    auto* inner = group.addChild (new Cnode ("in", NodeKind::container));
    inner->addChild (Cparam::newInt ("b", 0, 0, 9))->setStep (2);
    group.addChild (Cparam::newInt ("c", 0, 0, 9))->setStep (3);
    // The dash group and its parameter d never appear in either text below.
    group.addChild (new Cnode ("-hidden", NodeKind::container))->addChild (Cparam::newInt ("d", 0, 0, 9));
    group.addChild (Cparam::newString ("e", 0, 8))->parseValue ("x y");
    // Called once the last child is added, so the written addresses such as "g/in" are in place.
    group.composePaths();

    // Both texts keep c and e on separate lines, each repeating the group's address.
    EXPECT_EQ (written (&group), "g 1\ng/in 2\ng 3\ng \"x y\"\n");
    // Leaving out one character drops the "g", so each line starts with a blank or with the slash
    // of the child's address.
    EXPECT_EQ (written (&group, 1), " 1\n/in 2\n 3\n \"x y\"\n");
}

TEST_F (NodeTextWriteTest, RootLeavesOutDashGroupsAndCanDropTheSlash)
{
    const std::string all = written (tree.root.get(), 0);
    // The root's text holds no dash group such as "/-snap", begins with the config group and ends
    // with a newline.
    EXPECT_EQ (all.find ("/-"), std::string::npos);
    EXPECT_EQ (all.rfind ("/config/chlink OFF OFF OFF OFF OFF OFF OFF OFF\n", 0), 0u);
    EXPECT_NE (all.find ("\n/ch/16/automix OFF -12.0\n"), std::string::npos);
    EXPECT_NE (all.find ("\n/headamp/24 -12.0\n"), std::string::npos);
    EXPECT_EQ (all.back(), '\n');

    const std::string relative = written (tree.root.get(), 1);
    EXPECT_EQ (relative.rfind ("config/chlink OFF OFF OFF OFF OFF OFF OFF OFF\n", 0), 0u);
    // Each line loses exactly its leading slash: with L lines, the relative text is L bytes
    // shorter than the full one.
    EXPECT_EQ (relative.size(), all.size() - (size_t) std::count (all.begin(), all.end(), '\n'));

    // Dash groups are written when asked for by themselves.
    EXPECT_EQ (written (tree.root->findNode ("-snap/01")), "/-snap/01 \"\" \"\"\n");
    // Asked for directly, the local preferences are written with their own dash address.
    EXPECT_EQ (written (tree.localprefs).rfind ("/-localprefs 1 1.000 ON OFF", 0), 0u);
}

TEST_F (NodeTextWriteTest, StringsAreQuotedAndKeepEightBitBytes)
{
    Cparam* name = tree.param ("/ch/03/config/name");
    name->parseValue ("Kick In");
    // The other config values follow the quoted name on the same line.
    EXPECT_EQ (written (name->getParent()), "/ch/03/config \"Kick In\" 0 In01 U01\n");

    // The value keeps every byte; only its written form turns quotes and control
    // bytes into blanks, so it can never end a line or a quoted value early.
    // Bytes 0x80-0xFF stay as they are.
    struct Case { const char* path; std::string value; std::string line; };
    const Case cases[] = {
        { "/ch/03/config/name", "C\xe9l\"o\nx\t\xff", "/ch/03/config/name \"C\xe9l o x \xff\"\n" },
        { "/-prefs/ap/key", "pa\"ss", "/-prefs/ap/key \"pa ss\"\n" },
        { "/-prefs/is/ssid", "\"Stage\"", "/-prefs/is/ssid \" Stage \"\n" },
        { "/-prefs/ap/ssid", "a\x01\x1f" "b", "/-prefs/ap/ssid \"a  b\"\n" },
    };

    for (const auto& c : cases)
    {
        Cparam* p = tree.param (c.path);
        p->setString (c.value.data(), (int) c.value.size());
        // Reading the value back shows every byte as it was set.
        EXPECT_EQ (p->getString(), c.value) << c.path;
        EXPECT_EQ (written (p), c.line) << c.path;
    }
}

TEST_F (NodeTextWriteTest, NoRoomNoText)
{
    char buffer[NodeText::minWriteRoom + 8];
    std::fill (std::begin (buffer), std::end (buffer), '@');

    const Cnode* strip = tree.root->findNode ("ch/01");
    // Starting at offset 9 leaves minWriteRoom - 1 bytes, below the minimum, so nothing is written
    // and the start offset comes back unchanged.
    EXPECT_EQ (writeText (strip, buffer, 9, 0, NodeText::minWriteRoom + 8), 9);
    EXPECT_EQ (buffer[9], '@');

    // With exactly the minimum room the first line fits; each following group
    // finds less than the minimum left and writes nothing.
    const int end = writeText (strip, buffer, 8, 0, NodeText::minWriteRoom + 8);
    // Everything from offset 8 up to the returned end is the config line alone.
    EXPECT_EQ (std::string (buffer + 8, (size_t) (end - 8)), "/ch/01/config \"\" 0 In01 U01\n");

    // The whole tree, appended after the strip, fits the tree-sized buffer.
    std::vector<char> big (NodeText::treeBufferSize);
    // Each call returns the end of its text, which the next call takes as its start offset.
    int n = writeText (strip, big.data(), 0, 0, (int) big.size());
    n = writeText (tree.root.get(), big.data(), n, 0, (int) big.size());
    n = writeText (tree.localprefs, big.data(), n, 0, (int) big.size());
    // At least minWriteRoom bytes are still free after all three texts.
    EXPECT_LT (n, NodeText::treeBufferSize - NodeText::minWriteRoom);
}
