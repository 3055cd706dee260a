/*
 * Checks the Clocal tree and its network texts: the order of children in each group, each
 * parameter's type, step range and start text, how steps map to displayed values and clamp, how
 * repeated names are reached, paths and kinds, and the change records posted while a RecordingSink
 * is alive. The last tests follow the address parameters of the Cprefs copy under setup into the
 * lanip and isip texts of the network group. These texts are written by formatLanAddresses, by any
 * change under the network group, or by startLocalSetup, which also copies a mixer's preferences.
 */
#include "tests/model/LocalTestSupport.h"
#include "model/Clocal.h"
#include "model/Cprefs.h"
#include "model/ChangeSink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace localtest;

namespace
{

    // Registers itself as the change sink for its whole lifetime and unregisters on destruction,
    // so only changes made after it is created are recorded; tests create it after the setup steps
    // whose records they do not want.
    struct RecordingSink : ChangeSink
    {
        RecordingSink()  { setChangeSink (this); }
        ~RecordingSink() override { setChangeSink (nullptr); }

        // The second argument is ignored; every posted record is copied in arrival order.
        void postRecord (const ChangeRecord& r, bool) override { records.push_back (r); }

        std::vector<ChangeRecord> records;
    };

    class LocalTreeTest : public ::testing::Test
    {
    protected:
        // Unlike the preferences fixture, this one makes no composePaths call, yet
        // PathsHaveNoLeadingSlash expects the tree's paths to be set.
        std::unique_ptr<Clocal> local { new Clocal() };

        Cparam* param (const char* path)
        {
            Cnode* n = local->findNode (path);
            return n != nullptr ? n->asParam() : nullptr;
        }
    };
}

TEST_F (LocalTreeTest, GroupsHoldTheirChildrenInOrder)
{
    struct Case { const char* path; std::string names; };
    // Positions follow from these lists: the four effects groups are root children 5 to 8, the
    // lanip/isip pairs of the network group are children 9 to 14, and scenes holds number at 0 and
    // scope at 1 to 59.
    const Case cases[] = {
        { "", "setup chan routing scenes groups effects effects effects effects sendsolo busmaster chntab rta actrecpage" },
        { "setup", "network nodedata -prefs prefschanged closewindows " + repeat ("midicfg", 7) },
        { "setup/network", "connect sync xname xmodel version status sync_dir serverv ipaddr lanip isip lanip isip lanip isip" },
        { "setup/-prefs", "clockrate ponmute usbifcmode midiconfig name playnext hardmute dcamute lan ap is rta" },
        { "chan", "selidx eqband " + repeat ("cheqgain", 6) + " " + repeat ("pastescope", 6) },
        { "routing", "intap usbtap maintap phontap " + repeat ("recalscope", 6) + " routtapsel" },
        { "scenes", "number " + repeat ("scope", 59) },
        { "groups", "mutegrp mutegrp mutegrp mutegrp automix autolgo automix autolgo" },
        { "effects", "fxlayer " + repeat ("fxbtn", 8) + " fxcombisel fxfaircomp_vu fxulticomp_vu fxAB" },
        { "rta", "visibility gain autogain source pos mode oneq preeq modeeq srceq soloprio rtaongeq modegeq geqpost range gain30" },
    };

    for (const auto& c : cases)
    {
        Cnode* group = local->findNode (c.path);
        ASSERT_NE (group, nullptr) << c.path;
        EXPECT_EQ (childNames (group), c.names) << c.path;
    }
}

TEST_F (LocalTreeTest, ParametersStartAtTheirInitialValues)
{
    struct Case { const char* path; int type; int minStep; int maxStep; const char* text; };
    // Among these cases, chntab and rta/source have a minimum step of -1 and start there, while
    // scenes/number is the one whose range begins at 1.
    const Case cases[] = {
        { "setup/network/connect",   ParamType::Int,    0,   1, "0" },
        { "setup/network/xname",     ParamType::String, 0,  24, "" },
        { "setup/network/xmodel",    ParamType::String, 0,  16, "" },
        { "setup/network/version",   ParamType::String, 0,  32, "" },
        { "setup/network/status",    ParamType::Int,    0,   3, "0" },
        { "setup/network/sync_dir",  ParamType::Int,    0,   2, "0" },
        { "setup/network/isip",      ParamType::String, 0,  16, "" },
        { "setup/midicfg",           ParamType::Int,    0,   1, "0" },
        { "chan/selidx",             ParamType::Enum,   0,  31, "Ch01" },
        { "chan/eqband",             ParamType::Int,    0,   5, "0" },
        { "chan/cheqgain",           ParamType::Linear, 0, 120, "+0.00" },
        { "routing/intap",           ParamType::Int,    0,  15, "12" },
        { "routing/usbtap",          ParamType::Int,    0,  15, "14" },
        { "routing/maintap",         ParamType::Int,    0,  15, "13" },
        { "routing/phontap",         ParamType::Int,    0,  15, "15" },
        { "routing/recalscope",      ParamType::Int,    0,   1, "1" },
        { "routing/routtapsel",      ParamType::Int,    0,  11, "0" },
        { "scenes/number",           ParamType::Int,    1,  64, "1" },
        { "scenes/scope",            ParamType::Int,    0,   1, "1" },
        { "groups/autolgo",          ParamType::Int,    0,   1, "0" },
        { "effects/fxlayer",         ParamType::Int,    0,   3, "0" },
        { "effects/fxcombisel",      ParamType::Enum,   0,   4, "low" },
        { "effects/fxfaircomp_vu",   ParamType::Int,    0,  21, "0" },
        { "effects/fxulticomp_vu",   ParamType::Int,    0,  31, "0" },
        { "sendsolo",                ParamType::Int,    0,   1, "0" },
        { "busmaster",               ParamType::Int,    0,  14, "10" },
        { "chntab",                  ParamType::Int,   -1,   9, "-1" },
        { "rta/visibility",          ParamType::Enum,   0,  12, "55%" },
        { "rta/gain",                ParamType::Linear, 0,  10, "0" },
        { "rta/autogain",            ParamType::Enum,   0,   1, "ON" },
        { "rta/source",              ParamType::Int,   -1,  33, "-1" },
        { "rta/pos",                 ParamType::Enum,   0,   1, "PRE" },
        { "rta/mode",                ParamType::Enum,   0,   1, "BAR" },
        { "rta/srceq",               ParamType::Int,    0, 195, "0" },
        { "rta/soloprio",            ParamType::Int,    0, 195, "0" },
        { "rta/modegeq",             ParamType::Enum,   0,   1, "BAR" },
        { "rta/range",               ParamType::Enum,   0,   1, "OFF" },
        { "rta/gain30",              ParamType::Linear, 0,  10, "0" },
        { "actrecpage",              ParamType::Int,    0,   1, "0" },
    };

    for (const auto& c : cases)
    {
        Cparam* p = param (c.path);
        ASSERT_NE (p, nullptr) << c.path;
        EXPECT_EQ (p->getType(), c.type) << c.path;
        EXPECT_EQ (p->getMinStep(), c.minStep) << c.path;
        EXPECT_EQ (p->getMaxStep(), c.maxStep) << c.path;
        EXPECT_EQ (shown (p), c.text) << c.path;
    }
}

TEST_F (LocalTreeTest, ValuesAndUnitsFollowTheirLaws)
{
    Cparam* gain = local->chan->cheqgain[3];
    // cheqgain spans 120 steps for -15 to +15 dB, 0.25 dB each: the start step 60 shows +0.00, 61
    // shows +0.25, 120 shows +15.0 and 0 shows -15.0.
    EXPECT_EQ (gain->getStep(), 60);
    EXPECT_EQ (gain->getUnit(), Unit::dB);
    gain->setStep (61);
    EXPECT_EQ (shown (gain), "+0.25");
    // Five characters wide: two integer digits leave room for one decimal.
    gain->setStep (120);
    EXPECT_EQ (shown (gain), "+15.0");
    gain->setStep (0);
    EXPECT_EQ (shown (gain), "-15.0");

    Cparam* rtaGain = local->rta->gain;
    // The RTA gains show 0 at their start step: gain shows 60 at step 10 and gain30 shows 15 at
    // step 5, that is 6 and 3 per step.
    rtaGain->setStep (10);
    EXPECT_EQ (shown (rtaGain), "60");
    EXPECT_EQ (rtaGain->getUnit(), Unit::dB);
    local->rta->gain30->setStep (5);
    EXPECT_EQ (shown (local->rta->gain30), "15");

    // selidx names its 32 steps: 0 is Ch01, 16 Aux, 29 Send3 and 31 LR. parseValue maps a name
    // back to its step.
    local->chan->selidx->setStep (31);
    EXPECT_EQ (shown (local->chan->selidx), "LR");
    local->chan->selidx->setStep (16);
    EXPECT_EQ (shown (local->chan->selidx), "Aux");
    EXPECT_TRUE (local->chan->selidx->parseValue ("Send3"));
    EXPECT_EQ (local->chan->selidx->getStep(), 29);

    local->rta->visibility->setStep (12);
    EXPECT_EQ (shown (local->rta->visibility), "80%");
    local->effects[1]->fxcombisel->setStep (4);
    EXPECT_EQ (shown (local->effects[1]->fxcombisel), "high");

    // Steps below the minimum are clamped: 0 becomes 1 for scenes/number, and -5 becomes -1 for
    // chntab.
    local->scenes->number->setStep (0);
    EXPECT_EQ (local->scenes->number->getStep(), 1);
    local->chntab->setStep (-5);
    EXPECT_EQ (local->chntab->getStep(), -1);
}

TEST_F (LocalTreeTest, RepeatedNamesAreReachedByMembersAndPosition)
{
    EXPECT_EQ (local->findNode ("scenes/scope"), local->scenes->scope[0]);
    // scope[58] is the 59th scope, at position 59 after number, and is the last child of scenes.
    EXPECT_EQ (nthChild (local->scenes, 59), local->scenes->scope[58]);
    EXPECT_EQ (local->scenes->scope[58]->nextSibling(), nullptr);

    Csetnetwork* net = local->setup->network;
    EXPECT_EQ (local->findNode ("setup/network/lanip"), net->lanip[0]);
    EXPECT_EQ (local->findNode ("setup/network/isip"), net->isip[0]);
    // The network group interleaves the address texts. lanip and isip alternate, so findNode by
    // name reaches only lanip[0] and isip[0].
    const Cnode* expectedOrder[] = { net->lanip[0], net->isip[0], net->lanip[1], net->isip[1], net->lanip[2], net->isip[2] };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (nthChild (net, 9 + i), expectedOrder[i]) << i;

    Cgroupnode* groups = local->groups;
    // groups holds four mutegrp children first, so the two automix/autolgo pairs sit at positions
    // 4 to 7.
    EXPECT_EQ (nthChild (groups, 4), groups->automix[0]);
    EXPECT_EQ (nthChild (groups, 5), groups->autolgo[0]);
    EXPECT_EQ (nthChild (groups, 6), groups->automix[1]);
    EXPECT_EQ (nthChild (groups, 7), groups->autolgo[1]);

    EXPECT_EQ (local->findNode ("effects"), local->effects[0]);
    for (int i = 0; i < Clocal::numEffectNodes; ++i)
    {
        EXPECT_EQ (nthChild (local.get(), 5 + i), local->effects[i]);
        EXPECT_EQ (local->effects[i]->getIndex(), i);
        // In each effects group, fxlayer is child 0 and fxbtn[0..7] are children 1 to 8, so
        // fxcombisel follows the last button directly.
        EXPECT_EQ (local->effects[i]->fxbtn[7]->nextSibling(), local->effects[i]->fxcombisel);
    }

    // Only the first recall scope switch starts on.
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (local->routing->recalscope[i]->getStep(), i == 0 ? 1 : 0) << i;
        EXPECT_EQ (local->routing->recalscope[i]->getIndex(), i);
        // Array members carry their position as their index, 0 to 5 for cheqgain and pastescope
        // alike.
        EXPECT_EQ (local->chan->cheqgain[i]->getIndex(), i);
        EXPECT_EQ (local->chan->pastescope[i]->getIndex(), i);
    }
}

TEST_F (LocalTreeTest, PathsHaveNoLeadingSlash)
{
    struct Case { const Cnode* node; const char* path; };
    // The four effects groups share the path "local/effects", so a path cannot tell them apart;
    // only their index does, as the change records below show.
    const Case cases[] = {
        { local.get(),                            "local" },
        { local->setup,                           "local/setup" },
        { local->setup->network->lanip[2],        "local/setup/network/lanip" },
        { local->setup->prefs,                    "local/setup/-prefs" },
        { local->setup->prefs->lanAddr[3],        "local/setup/-prefs/lan/addr/3" },
        { local->setup->prefs->rta,               "local/setup/-prefs/rta" },
        { local->effects[3]->fxulticompVu,        "local/effects/fxulticomp_vu" },
        { local->rta->gain30,                     "local/rta/gain30" },
        { local->actrecpage,                      "local/actrecpage" },
    };

    for (const auto& c : cases)
    {
        // getPathLength must equal the length of the path string, for example 25 for
        // "local/setup/network/lanip".
        EXPECT_STREQ (c.node->getPath(), c.path);
        EXPECT_EQ (c.node->getPathLength(), (int) std::string (c.path).size());
    }

    // The preference copy under setup has kind prefs, while each group in the list below has kind
    // local.
    EXPECT_EQ (local->setup->prefs->getKind(), NodeKind::prefs);
    for (const Cnode* group : { (const Cnode*) local.get(), (const Cnode*) local->setup, (const Cnode*) local->setup->network,
                                (const Cnode*) local->chan, (const Cnode*) local->routing, (const Cnode*) local->scenes,
                                (const Cnode*) local->groups, (const Cnode*) local->effects[2], (const Cnode*) local->rta })
        EXPECT_EQ (group->getKind(), NodeKind::local) << group->getPath();
}

TEST_F (LocalTreeTest, ChangesAreReportedByTheirGroup)
{
    RecordingSink sink;

    // Each setStep posts one 'N' record carrying kind local and the index of the reporting group.
    // That index is 2 for effects[2], and 0 for both busmaster and midicfg[6], so the record's
    // index is not the 6 of the array position.
    local->effects[2]->fxlayer->setStep (3);
    local->busmaster->setStep (4);
    local->setup->midicfg[6]->setStep (1);

    ASSERT_EQ (sink.records.size(), 3u);
    EXPECT_EQ (sink.records[0], ChangeRecord::make ('N', NodeKind::local, 2, local->effects[2]->fxlayer));
    EXPECT_EQ (sink.records[1], ChangeRecord::make ('N', NodeKind::local, 0, local->busmaster));
    EXPECT_EQ (sink.records[2], ChangeRecord::make ('N', NodeKind::local, 0, local->setup->midicfg[6]));
}

TEST_F (LocalTreeTest, OnlyTheCombiSelectorIsAssignedAtConstruction)
{
    RecordingSink sink;

    for (auto* fx : local->effects)
    {
        // fxcombisel in every effects group is already assigned when Clocal is built; fxlayer and
        // connect are not.
        EXPECT_TRUE (fx->fxcombisel->isValid());
        EXPECT_FALSE (fx->fxlayer->isValid());
    }
    EXPECT_FALSE (local->setup->network->connect->isValid());

    // Assigning the value it already has is a no-op for an assigned parameter,
    // but the first assignment of a fresh one always reports.
    local->effects[0]->fxcombisel->setStep (0);
    local->effects[0]->fxlayer->setStep (0);
    ASSERT_EQ (sink.records.size(), 1u);
    EXPECT_EQ (sink.records[0].pointer, local->effects[0]->fxlayer);
}

//==============================================================================
TEST_F (LocalTreeTest, AddressTextsFollowThePreferenceCopy)
{
    Cprefs* prefs = local->setup->prefs;
    Csetnetwork* net = local->setup->network;

    const int lan[3][4] = { { 192, 168, 1, 20 }, { 255, 255, 255, 0 }, { 192, 168, 1, 1 } };
    for (int b = 0; b < 4; ++b)
    {
        // Setting the preference bytes alone changes no text. The texts are written only by
        // formatLanAddresses or by a network change, as the next test shows.
        prefs->lanAddr[b]->setStep (lan[0][b]);
        prefs->lanMask[b]->setStep (lan[1][b]);
        prefs->lanGateway[b]->setStep (lan[2][b]);
        prefs->isAddr[b]->setStep (10 + b);
    }

    // lanip[0..2] receive the address, mask and gateway as dotted decimal, one byte per preference
    // parameter.
    net->formatLanAddresses();
    EXPECT_EQ (net->lanip[0]->getString(), "192.168.1.20");
    EXPECT_EQ (net->lanip[1]->getString(), "255.255.255.0");
    EXPECT_EQ (net->lanip[2]->getString(), "192.168.1.1");

    // A changed text is a change of the network node, which formats both sets.
    EXPECT_EQ (net->isip[0]->getString(), "10.11.12.13");
    // isMask and isGateway were never set, so their texts show all four bytes as 0.
    EXPECT_EQ (net->isip[1]->getString(), "0.0.0.0");
    EXPECT_EQ (net->isip[2]->getString(), "0.0.0.0");
}

TEST_F (LocalTreeTest, AnyNetworkChangeReformatsBothAddressSets)
{
    Cprefs* prefs = local->setup->prefs;
    Csetnetwork* net = local->setup->network;

    prefs->lanGateway[0]->setStep (172);
    prefs->isMask[3]->setStep (255);
    // Before any network change the gateway text is still empty, although lanGateway[0] is 172.
    EXPECT_EQ (net->lanip[2]->getString(), "");

    RecordingSink sink;
    net->connect->setStep (1);

    EXPECT_EQ (net->lanip[0]->getString(), "0.0.0.0");
    EXPECT_EQ (net->lanip[2]->getString(), "172.0.0.0");
    EXPECT_EQ (net->isip[1]->getString(), "0.0.0.255");

    // connect, then each of the six texts once (every one was never assigned).
    EXPECT_EQ (sink.records.size(), 7u);
    for (const auto& r : sink.records)
        EXPECT_EQ (r.kind, NodeKind::local);

    // Texts that already match post nothing more.
    sink.records.clear();
    // status is another network child. This reformat finds every text already equal, so status is
    // the only one that posts.
    net->status->setStep (2);
    ASSERT_EQ (sink.records.size(), 1u);
    EXPECT_EQ (sink.records[0].pointer, net->status);
}

TEST_F (LocalTreeTest, StartUpCopiesTheMixerPreferencesAndFormatsAddresses)
{
    Cprefs mixerPrefs;
    // These mixer preferences stand alone, outside any tree, and compose their own paths.
    mixerPrefs.composePaths();

    const int addr[4] = { 192, 168, 0, 77 };
    for (int b = 0; b < 4; ++b)
    {
        mixerPrefs.lanAddr[b]->setStep (addr[b]);
        mixerPrefs.isGateway[b]->setStep (b + 1);
    }
    mixerPrefs.name->parseValue ("Front of house");
    mixerPrefs.lanMode->setStep (2);
    mixerPrefs.apChannel->setStep (11);
    mixerPrefs.rta->decay->setStep (7);

    startLocalSetup (mixerPrefs, *local);

    Cprefs* copy = local->setup->prefs;
    EXPECT_EQ (copy->name->getString(), "Front of house");
    EXPECT_EQ (copy->lanMode->getStep(), 2);
    EXPECT_EQ (copy->apChannel->getStep(), 11);
    EXPECT_EQ (copy->rta->decay->getStep(), 7);
    EXPECT_EQ (copy->lanAddr[3]->getStep(), 77);

    Csetnetwork* net = local->setup->network;
    EXPECT_EQ (net->lanip[0]->getString(), "192.168.0.77");
    EXPECT_EQ (net->lanip[1]->getString(), "0.0.0.0");
    EXPECT_EQ (net->isip[2]->getString(), "1.2.3.4");

    // The copy is independent of the mixer's preferences afterwards.
    mixerPrefs.lanAddr[3]->setStep (5);
    EXPECT_EQ (copy->lanAddr[3]->getStep(), 77);
}
