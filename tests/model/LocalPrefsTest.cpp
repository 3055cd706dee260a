/*
 * Checks the Clocalprefs tree against fixed expectations: the order of names under each group,
 * each parameter's type, step limit and formatted start text, the kind, index and path of the
 * groups, how members and child positions reach repeated names, and how long a window state text
 * may grow. Each test gets a fresh tree from the fixture, with paths already composed, and reads
 * values back through the helpers in LocalTestSupport.h.
 */
#include "tests/model/LocalTestSupport.h"
#include "model/Clocalprefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace localtest;

namespace
{

    class LocalPrefsTest : public ::testing::Test
    {
    protected:
        // Paths are composed with no parent, so the tree's own path is "-localprefs" without a
        // leading slash, as KindsIndicesAndPaths expects.
        LocalPrefsTest() { prefs->composePaths(); }

        std::unique_ptr<Clocalprefs> prefs { new Clocalprefs() };

        // Gives null when findNode finds nothing, so the ASSERT_NE in each case loop stops the
        // test before a null parameter is dereferenced.
        Cparam* param (const char* path)
        {
            Cnode* n = prefs->findNode (path);
            return n != nullptr ? n->asParam() : nullptr;
        }
    };
}

TEST_F (LocalPrefsTest, GroupsHoldTheirChildrenInOrder)
{
    struct Case { const char* path; std::string names; };
    // The empty path looks up the tree itself. Repeated names are listed once per child, so
    // positions can be counted here: xmodel is child 0, the nine winontop children are 8 to 16,
    // and the three autosel/confirm pairs are 17 to 22.
    const Case cases[] = {
        { "", "xmodel guiscale sendslink fdrfine winrestore rtacompact reccompact snapcompact "
              + repeat ("winontop", 9)
              + " autosel confirm autosel confirm autosel confirm updrate updrate busnames invertmutes"
                " user1 user2 windows ipaddress" },
        { "user1", "count showmix " + repeat ("channel", 40) },
        { "user2", "count showmix " + repeat ("channel", 40) },
        { "windows", "main setup rout snap rec rta buses dcas usr1 usr2 fx1 fx2 fx3 fx4 meter" },
        { "windows/main", "actpage state" },
        { "windows/meter", "actpage state" },
        { "ipaddress", "ipaddr" },
    };

    for (const auto& c : cases)
    {
        Cnode* group = prefs->findNode (c.path);
        ASSERT_NE (group, nullptr) << c.path;
        EXPECT_EQ (childNames (group), c.names) << c.path;
    }
}

TEST_F (LocalPrefsTest, ParametersStartAtTheirInitialValues)
{
    struct Case { const char* path; int type; int maxStep; const char* text; };
    // guiscale's text follows its step linearly. Step 0 shows "0.500", the start step 5000 shows
    // "1.000" and the top step 25000 shows "3.000", so each step adds 0.0001.
    const Case cases[] = {
        { "xmodel",               ParamType::Int,    3,     "1" },
        { "guiscale",             ParamType::Linear, 25000, "1.000" },
        { "sendslink",            ParamType::Enum,   1,     "ON" },
        { "fdrfine",              ParamType::Enum,   1,     "OFF" },
        { "snapcompact",          ParamType::Enum,   1,     "OFF" },
        { "winontop",             ParamType::Enum,   1,     "OFF" },
        { "confirm",              ParamType::Enum,   1,     "OFF" },
        { "updrate",              ParamType::Enum,   1,     "OFF" },
        { "busnames",             ParamType::Enum,   1,     "OFF" },
        { "invertmutes",          ParamType::Enum,   1,     "NORM" },
        { "user1/count",          ParamType::Int,    40,    "0" },
        { "user1/showmix",        ParamType::Enum,   1,     "ON" },
        { "user2/showmix",        ParamType::Enum,   1,     "ON" },
        { "user2/channel",        ParamType::Int,    36,    "0" },
        { "windows/rta/actpage",  ParamType::Enum,   1,     "OFF" },
        { "windows/fx3/state",    ParamType::String, 64,    "" },
        { "ipaddress/ipaddr",     ParamType::String, 16,    "" },
    };

    for (const auto& c : cases)
    {
        Cparam* p = param (c.path);
        ASSERT_NE (p, nullptr) << c.path;
        EXPECT_EQ (p->getType(), c.type) << c.path;
        EXPECT_EQ (p->getMaxStep(), c.maxStep) << c.path;
        EXPECT_EQ (shown (p), c.text) << c.path;
    }

    EXPECT_FALSE (prefs->xmodel->isValid()) << "a start value, not an assignment";
    EXPECT_EQ (prefs->guiscale->getStep(), 5000);
    prefs->guiscale->setStep (25000);
    EXPECT_EQ (shown (prefs->guiscale), "3.000");
    prefs->guiscale->setStep (0);
    EXPECT_EQ (shown (prefs->guiscale), "0.500");
    // invertmutes starts at "NORM"; parsing "INV" succeeds and moves it to step 1, its maximum.
    EXPECT_TRUE (prefs->invertmutes->parseValue ("INV"));
    EXPECT_EQ (prefs->invertmutes->getStep(), 1);
}

TEST_F (LocalPrefsTest, KindsIndicesAndPaths)
{
    EXPECT_EQ (prefs->getKind(), NodeKind::localPrefs);
    EXPECT_STREQ (prefs->getPath(), "-localprefs");

    // Both user groups, and the count parameter inside each, carry the same index: 0 for user1 and
    // 1 for user2.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ (prefs->user[i]->getKind(), NodeKind::localPrefs);
        EXPECT_EQ (prefs->user[i]->getIndex(), i);
        EXPECT_EQ (prefs->user[i]->count->getIndex(), i);
    }

    EXPECT_EQ (prefs->windows->getKind(), NodeKind::localPrefs);
    EXPECT_EQ (prefs->windows->getIndex(), 15);
    EXPECT_EQ (prefs->ipaddress->getKind(), NodeKind::localPrefs);

    const char* windowNames[] = { "main", "setup", "rout", "snap", "rec", "rta", "buses", "dcas",
                                  "usr1", "usr2", "fx1", "fx2", "fx3", "fx4", "meter" };
    for (int i = 0; i < Clocalprefs::numWindows; ++i)
    {
        EXPECT_STREQ (prefs->windowState[i]->getName(), windowNames[i]);
        EXPECT_EQ (prefs->windowState[i]->getIndex(), i);
        EXPECT_EQ (prefs->windowState[i]->getKind(), NodeKind::localPrefs);
    }

    // Under a root the paths become absolute.
    Cnode root ("/", NodeKind::root);
    // A second Clocalprefs is hung under a root. After the root composes paths, every path below
    // it starts with "/-localprefs", and findNode on the root takes paths without the leading
    // slash.
    auto* attached = root.addChild (new Clocalprefs());
    root.composePaths();
    EXPECT_STREQ (attached->getPath(), "/-localprefs");
    EXPECT_STREQ (attached->windowState[14]->state->getPath(), "/-localprefs/windows/meter/state");
    EXPECT_STREQ (attached->ipaddr->getPath(), "/-localprefs/ipaddress/ipaddr");
    EXPECT_EQ (root.findNode ("-localprefs/user2/showmix"), attached->user[1]->showmix);
}

TEST_F (LocalPrefsTest, RepeatedNamesAreReachedByMembersAndPosition)
{
    // findNode returns the first child of a repeated name; the other eight winontop settings are
    // reached only through the array member or by counting positions.
    EXPECT_EQ (prefs->findNode ("winontop"), prefs->winontop[0]);
    EXPECT_EQ (nthChild (prefs.get(), 16), prefs->winontop[8]);

    // The tree interleaves autosel and confirm; the members keep them apart.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (nthChild (prefs.get(), 17 + 2 * i), prefs->autosel[i]) << i;
        EXPECT_EQ (nthChild (prefs.get(), 18 + 2 * i), prefs->confirm[i]) << i;
    }
    EXPECT_EQ (nthChild (prefs.get(), 23), prefs->updrate[0]);
    EXPECT_EQ (nthChild (prefs.get(), 24), prefs->updrate[1]);

    EXPECT_EQ (prefs->findNode ("user1/channel"), prefs->user[0]->channel[0]);
    // user2's children are count and showmix, then the channels at positions 2 to 41, so position
    // 41 is channel[39], the last child.
    EXPECT_EQ (nthChild (prefs->user[1], 41), prefs->user[1]->channel[39]);
    EXPECT_EQ (prefs->user[1]->channel[39]->nextSibling(), nullptr);
}

TEST_F (LocalPrefsTest, WindowStateHoldsLongTexts)
{
    Cparam* state = prefs->windowState[3]->state;
    const std::string longText (80, 'x');
    // windows/snap state has a step limit of 64. An 80-character text still parses successfully
    // but is kept as its first 64 characters.
    EXPECT_TRUE (state->parseValue (longText.c_str()));
    EXPECT_EQ (state->getString(), std::string (64, 'x'));
}
