// The mixer tree as a whole: the root's children and shortcut tables, the
// member pointers of the group classes, invariants that hold for every node,
// and the node list of the synchronisation.
#include "model/Cfxunit.h"
#include "model/Croot.h"
#include "model/Clocalprefs.h"
#include "model/SyncNodeList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace
{
    // Visits the node first and then recurses into each child along the
    // firstChildOrNull/nextSibling chain, so the walk is depth-first pre-order and the root comes
    // first.
    void forEachNode (Cnode& node, const std::function<void (Cnode&)>& visit)
    {
        visit (node);
        for (Cnode* c = node.firstChildOrNull(); c != nullptr; c = c->nextSibling())
            forEachNode (*c, visit);
    }

    // Turns a null pointer into "(null)" so comparisons and failure messages never dereference it;
    // a missing member then shows up as a path mismatch instead of a crash.
    std::string path (const Cnode* n) { return n != nullptr ? n->getPath() : "(null)"; }

    // Compares only strlen(prefix) characters, so text longer than the prefix still matches.
    bool startsWith (const char* text, const char* prefix) { return std::strncmp (text, prefix, std::strlen (prefix)) == 0; }

    // Indexed by strip position: channels 0–15, returns 16–20 (aux first), buses 21–26, effect
    // sends 27–30 and main at 31, the same split the kind formula in the strip-table test uses.
    const char* const stripPaths[32] = {
        "/ch/01", "/ch/02", "/ch/03", "/ch/04", "/ch/05", "/ch/06", "/ch/07", "/ch/08",
        "/ch/09", "/ch/10", "/ch/11", "/ch/12", "/ch/13", "/ch/14", "/ch/15", "/ch/16",
        "/rtn/aux", "/rtn/1", "/rtn/2", "/rtn/3", "/rtn/4",
        "/bus/1", "/bus/2", "/bus/3", "/bus/4", "/bus/5", "/bus/6",
        "/fxsend/1", "/fxsend/2", "/fxsend/3", "/fxsend/4",
        "/lr" };
}

TEST (CatalogueTree, RootChildrenComeInWalkOrder)
{
    // The root's path is "/" and its kind is 0; every other path below builds on that single
    // slash.
    auto root = std::make_unique<Croot>();
    EXPECT_STREQ (root->getPath(), "/");
    EXPECT_EQ (root->getKind(), 0);

    const char* const expected[] = { "/config", "/ch", "/rtn", "/bus", "/fxsend", "/lr", "/dca", "/fx",
                                     "/routing", "/headamp", "/-prefs", "/-stat", "/-snap", "/-action" };
    // Walks the sibling chain in lockstep with the expected list, so both the set of children and
    // their order are checked.
    Cnode* child = root->firstChildOrNull();
    for (const char* p : expected)
    {
        // ASSERT stops the test if the chain ends early, before the null child would be
        // dereferenced on the next line.
        ASSERT_NE (child, nullptr) << p;
        EXPECT_STREQ (child->getPath(), p);
        child = child->nextSibling();
    }

    // The editor's own preferences are the only child that may follow.
    if (child != nullptr)
    {
        // A trailing child is allowed only if it is "/-localprefs", is the same object as the
        // root's localprefs member, and is the last sibling.
        EXPECT_STREQ (child->getPath(), "/-localprefs");
        EXPECT_EQ (child, static_cast<Cnode*> (root->localprefs));
        EXPECT_EQ (child->nextSibling(), nullptr);
    }
}

TEST (CatalogueTree, StripTableHoldsTheStripsInStripOrder)
{
    auto root = std::make_unique<Croot>();

    for (int s = 0; s < 32; ++s)
    {
        // Maps strip position to kind: for example s=15 gives 1, s=16 gives 2, s=21 gives 3, s=27
        // gives 4 and s=31 gives 5.
        const int kind = s < 16 ? 1 : s < 21 ? 2 : s < 27 ? 3 : s < 31 ? 4 : 5;
        Cchannel* strip = root->strips[s];
        ASSERT_NE (strip, nullptr);
        EXPECT_STREQ (strip->getPath(), stripPaths[s]);
        // A strip's index equals its position in the table, so strips[s]->getIndex() == s for
        // every s.
        EXPECT_EQ (strip->getIndex(), s) << stripPaths[s];
        EXPECT_EQ (strip->getKind(), kind) << stripPaths[s];
        // The static kindOfStrip must agree with the kind each built strip reports.
        EXPECT_EQ (Cchannel::kindOfStrip (s), kind) << s;
    }

    // The per-group tables count from 0 within their group, so returns[0] is the aux return and
    // buses[5] is bus 6.
    EXPECT_STREQ (root->returns[0]->getPath(), "/rtn/aux");
    EXPECT_STREQ (root->returns[4]->getPath(), "/rtn/4");
    EXPECT_STREQ (root->buses[0]->getPath(), "/bus/1");
    EXPECT_STREQ (root->buses[5]->getPath(), "/bus/6");
    EXPECT_STREQ (root->fxsends[0]->getPath(), "/fxsend/1");
    EXPECT_STREQ (root->fxsends[3]->getPath(), "/fxsend/4");
    EXPECT_STREQ (root->mainStrip->getPath(), "/lr");
}

TEST (CatalogueTree, ConsoleTablesHoldTheirNodes)
{
    auto root = std::make_unique<Croot>();
    // 32 bytes comfortably hold the longest name formatted here, "/headamp/24".
    char expected[32];

    for (int i = 0; i < 4; ++i)
    {
        // DCA and effect-unit tables are 0-based while their paths count from 1, so i=3 maps to
        // "/dca/4".
        std::snprintf (expected, sizeof (expected), "/dca/%d", i + 1);
        EXPECT_EQ (path (root->dcas[i]), expected);
        std::snprintf (expected, sizeof (expected), "/fx/%d", i + 1);
        EXPECT_EQ (path (root->fxunits[i]), expected);
    }

    for (int i = 0; i < 24; ++i)
    {
        // %02d zero-pads, so i=8 gives "/headamp/09"; headamp indices are 1-based, unlike strips
        // and outputs.
        std::snprintf (expected, sizeof (expected), "/headamp/%02d", i + 1);
        EXPECT_EQ (path (root->headamps[i]), expected);
        EXPECT_EQ (root->headamps[i]->getIndex(), i + 1);
    }

    struct Output { int position; const char* path; };
    // Samples each group boundary of the 42 outputs: main 0–1, aux 2–7, kesa 8–23, usb 24–41.
    const Output outputs[] = {
        { 0, "/routing/main/01" }, { 1, "/routing/main/02" }, { 2, "/routing/aux/01" }, { 7, "/routing/aux/06" },
        { 8, "/routing/kesa/01" }, { 23, "/routing/kesa/16" }, { 24, "/routing/usb/01" }, { 41, "/routing/usb/18" },
    };
    for (const auto& o : outputs)
        EXPECT_EQ (path (root->outputs[o.position]), o.path);
    // Output indices are 0-based and equal the table position.
    for (int i = 0; i < 42; ++i)
        EXPECT_EQ (root->outputs[i]->getIndex(), i);

    EXPECT_EQ (path (root->config), "/config");
    EXPECT_EQ (path (root->prefs), "/-prefs");
    EXPECT_EQ (path (root->state), "/-stat");
    EXPECT_EQ (path (root->action), "/-action");
    EXPECT_EQ (path (root->snapshot), "/-snap");
}

TEST (CatalogueTree, MemberPointersReachTheirNodes)
{
    auto root = std::make_unique<Croot>();
    auto& r = *root;
    Cchannel& ch01 = *r.strips[0];

    struct Case { const Cnode* member; const char* path; };
    // Member arrays do not all follow one numbering: eq bands[3] is "4", sends[9] is "10",
    // chlink[k] is the pair "2k+1-2k+2" (k=7 gives "15-16"), mute[3] is "4" and soloSwitches[53]
    // is "54", yet lanMask[1] and isGateway[3] keep the index as their name. Some member names
    // also differ from the node name: autoTime is "auto" and remove is "delete".
    const Case cases[] = {
        { ch01.config->name, "/ch/01/config/name" },
        { ch01.config->color, "/ch/01/config/color" },
        { ch01.config->insrc, "/ch/01/config/insrc" },
        { ch01.config->rtnsrc, "/ch/01/config/rtnsrc" },
        { ch01.preamp->rtntrim, "/ch/01/preamp/rtntrim" },
        { ch01.preamp->hpf, "/ch/01/preamp/hpf" },
        { ch01.gate->on, "/ch/01/gate/on" },
        { ch01.gate->release, "/ch/01/gate/release" },
        { ch01.gate->keysrc, "/ch/01/gate/keysrc" },
        { ch01.gate->filter, "/ch/01/gate/filter" },
        { ch01.gate->filter->f, "/ch/01/gate/filter/f" },
        { ch01.dyn->ratio, "/ch/01/dyn/ratio" },
        { ch01.dyn->mix, "/ch/01/dyn/mix" },
        { ch01.dyn->keysrc, "/ch/01/dyn/keysrc" },
        { ch01.dyn->autoTime, "/ch/01/dyn/auto" },
        { ch01.dyn->filter->type, "/ch/01/dyn/filter/type" },
        { ch01.insert->sel, "/ch/01/insert/sel" },
        { ch01.eq->on, "/ch/01/eq/on" },
        { ch01.eq->bands[0], "/ch/01/eq/1" },
        { ch01.eq->bands[3]->q, "/ch/01/eq/4/q" },
        { ch01.mix->fader, "/ch/01/mix/fader" },
        { ch01.mix->lr, "/ch/01/mix/lr" },
        { ch01.mix->pan, "/ch/01/mix/pan" },
        { ch01.mix->sends[0]->pan, "/ch/01/mix/01/pan" },
        { ch01.mix->sends[9]->tap, "/ch/01/mix/10/tap" },
        { ch01.grp->dca, "/ch/01/grp/dca" },
        { ch01.grp->mute, "/ch/01/grp/mute" },
        { ch01.automix->weight, "/ch/01/automix/weight" },
        { r.strips[16]->config->rtnsrc, "/rtn/aux/config/rtnsrc" },
        { r.strips[17]->preamp->rtnsw, "/rtn/1/preamp/rtnsw" },
        { r.strips[23]->eq->mode, "/bus/3/eq/mode" },
        { r.strips[23]->eq->bands[5]->f, "/bus/3/eq/6/f" },
        { r.strips[23]->geq->bands[17], "/bus/3/geq/1k" },
        { r.strips[28]->mix->fader, "/fxsend/2/mix/fader" },
        { r.strips[31]->insert->sel, "/lr/insert/sel" },
        { r.strips[31]->mix->pan, "/lr/mix/pan" },
        { r.dcas[3]->on, "/dca/4/on" },
        { r.dcas[3]->config->color, "/dca/4/config/color" },
        { r.headamps[15]->phantom, "/headamp/16/phantom" },
        { r.headamps[16]->gain, "/headamp/17/gain" },
        { r.outputs[2]->pos, "/routing/aux/01/pos" },
        { r.config->chlink[0], "/config/chlink/1-2" },
        { r.config->chlink[7], "/config/chlink/15-16" },
        { r.config->buslink[2], "/config/buslink/5-6" },
        { r.config->linkPreamp, "/config/linkcfg/preamp" },
        { r.config->linkFdrmute, "/config/linkcfg/fdrmute" },
        { r.config->solo, "/config/solo" },
        { r.config->solo->sourcetrim, "/config/solo/sourcetrim" },
        { r.config->solo->dimpfl, "/config/solo/dimpfl" },
        { r.config->amixEnableY, "/config/amixenable/Y" },
        { r.config->amixLockX, "/config/amixlock/X" },
        { r.config->mute[3], "/config/mute/4" },
        { r.prefs->midiconfig, "/-prefs/midiconfig" },
        { r.prefs->dcamute, "/-prefs/dcamute" },
        { r.prefs->lanMode, "/-prefs/lan/mode" },
        { r.prefs->lanMask[1], "/-prefs/lan/mask/1" },
        { r.prefs->apChannel, "/-prefs/ap/channel" },
        { r.prefs->isGateway[3], "/-prefs/is/gateway/3" },
        { r.prefs->rta, "/-prefs/rta" },
        { r.prefs->rta->decay, "/-prefs/rta/decay" },
        { r.state->keysolo, "/-stat/keysolo" },
        { r.state->soloSwitches[53], "/-stat/solosw/54" },
        { r.state->rta->source, "/-stat/rta/source" },
        { r.state->networkList[9]->strength, "/-stat/networks/10/strength" },
        { r.state->tape->rtime, "/-stat/tape/rtime" },
        { r.state->usbCount, "/-stat/usb/count" },
        { r.state->dirEntries[199]->name, "/-stat/usb/200/name" },
        { r.snapshot->currentIndex, "/-snap/index" },
        { r.snapshot->remove, "/-snap/delete" },
        { r.snapshot->items[63]->scope, "/-snap/64/scope" },
        { r.action->setclock, "/-action/setclock" },
        { r.action->pastepreset, "/-action/pastepreset" },
        { r.fxunits[1]->par, "/fx/2/par" },
    };

    // Comparing through path() lets a null member fail with "(null)" rather than crash.
    for (const auto& c : cases)
        EXPECT_EQ (path (c.member), c.path);

    // absent sections and parameters stay null
    const Cnode* const absent[] = {
        r.strips[16]->gate, r.strips[16]->dyn, r.strips[16]->insert, r.strips[16]->geq, r.strips[16]->automix,
        r.strips[16]->config->insrc, r.strips[16]->preamp->hpf, r.strips[0]->eq->mode, r.strips[0]->geq,
        r.strips[21]->preamp, r.strips[21]->gate, r.strips[21]->config->rtnsrc,
        r.strips[27]->dyn, r.strips[27]->eq, r.strips[27]->mix->lr, r.strips[27]->mix->pan,
        r.strips[31]->mix->lr, r.strips[31]->dyn->keysrc, r.strips[31]->grp->dca, r.strips[31]->grp->mute,
        r.strips[0]->mix->sends[6]->pan, r.strips[0]->mix->sends[9]->pan,
        r.headamps[16]->phantom, r.outputs[1]->pos,
    };
    // Sections and parameters a strip type lacks stay null: for example returns have no gate or
    // dynamics, buses no preamp, effect sends no eq or pan, sends 7 and 10 have no pan, headamp 17
    // no phantom, and output position 1 no pos.
    for (const Cnode* n : absent)
        EXPECT_EQ (n, nullptr) << path (n);
}

TEST (CatalogueTree, EveryNodeIsUniquelyAddressedWithinLimits)
{
    auto root = std::make_unique<Croot>();
    // Group kinds 0–31 plus 33, 34, 35, 37 and 38; any other kind on a group node fails.
    const std::set<int> groupKinds = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                       20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 33, 34, 35, 37, 38 };
    int nodes = 0;

    forEachNode (*root, [&] (Cnode& n)
    {
        ++nodes;
        const std::string p = n.getPath();
        // Every path stays under 64 characters, and the cached length must equal the real string
        // length.
        EXPECT_LT (p.size(), 64u) << p;
        EXPECT_EQ (n.getPathLength(), static_cast<int> (p.size())) << p;

        // Only the root has no parent, so only the root skips the address checks.
        if (n.getParent() != nullptr)
        {
            const std::string parentPath = n.getParent()->getPath();
            // The root path already ends in "/", so its children become "/ch" and not "//ch";
            // deeper nodes add a separator, giving "/ch" + "/" + "01".
            const std::string separator = parentPath.back() == '/' ? "" : "/";
            EXPECT_EQ (p, parentPath + separator + n.getName());
            // the editor's preferences repeat names on purpose; text lines reach those by position
            if (! startsWith (p.c_str(), "/-localprefs/"))
                EXPECT_EQ (root->findNode (p.c_str() + 1), &n) << p << " is not the first node of its address";
        }

        // Parameters must have a kind from 193 to 199; groups must have a kind from the set above.
        if (n.isParam())
            EXPECT_TRUE (n.getKind() >= 193 && n.getKind() <= 199) << p;
        else
            EXPECT_EQ (groupKinds.count (n.getKind()), 1u) << p << " kind " << n.getKind();
    });

    // A lower bound on the node count that guards against large subtrees silently missing from the
    // walk.
    EXPECT_GT (nodes, 4000);
}

TEST (CatalogueTree, FreshValuesStartAtZeroUnlessTheCatalogueSaysOtherwise)
{
    auto root = std::make_unique<Croot>();

    // parameters with an initial value of their own: a start value, not an assignment (not valid)
    struct Initial { const char* path; int step; };
    // Matched as path suffixes, so "/ap/channel" applies to "/-prefs/ap/channel"; these parameters
    // start at the given step but are not valid.
    const Initial initials[] = {
        { "/ap/channel", 1 }, { "/-snap/index", 1 }, { "/-stat/tape/rtime", -1000 },
    };

    forEachNode (*root, [&] (Cnode& n)
    {
        // effect parameters follow their effect type, the editor's preferences have their own initial values
        if (! n.isParam() || startsWith (n.getPath(), "/fx/") || startsWith (n.getPath(), "/-localprefs/"))
            return;

        auto& p = *n.asParam();
        // Only a "pan" directly under a group named "mix" starts at 50 and valid: "/ch/01/mix/pan"
        // qualifies, but a send pan such as "/ch/01/mix/01/pan" has parent "01" and stays 0.
        const bool channelPan = std::strcmp (n.getName(), "pan") == 0
                                && std::strcmp (n.getParent()->getName(), "mix") == 0;
        int expected = channelPan ? 50 : 0;
        bool valid = channelPan;

        for (const auto& i : initials)
        {
            const auto length = std::strlen (i.path);
            // The length check keeps the suffix pointer inside the path before strcmp runs; a
            // later matching entry would override an earlier one.
            if (p.getPathLength() >= static_cast<int> (length)
                && std::strcmp (p.getPath() + p.getPathLength() - length, i.path) == 0)
            {
                expected = i.step;
                valid = false;
            }
        }

        // Each parameter's range must be non-empty, and the step checks below test the fresh
        // value.
        EXPECT_LE (p.getMinStep(), p.getMaxStep()) << p.getPath();
        EXPECT_EQ (p.getStep(), expected) << p.getPath();
        EXPECT_EQ (p.isValid(), valid) << p.getPath();
    });
}

TEST (CatalogueTree, EveryWriteIsClampedToTheRange)
{
    auto root = std::make_unique<Croot>();

    forEachNode (*root, [&] (Cnode& n)
    {
        // String parameters and effect parameters are left out of the clamping check.
        if (! n.isParam() || n.getKind() == ParamType::String || startsWith (n.getPath(), "/fx/"))
            return;

        auto& p = *n.asParam();
        // Writing the extremes of int must land exactly on the range bounds, proving setStep
        // clamps rather than wraps or rejects.
        p.setStep (INT_MAX);
        EXPECT_EQ (p.getStep(), p.getMaxStep()) << p.getPath();
        p.setStep (INT_MIN);
        EXPECT_EQ (p.getStep(), p.getMinStep()) << p.getPath();
    });
}

TEST (CatalogueTree, SyncNodeListRunsFromConfigurationToEffectUnits)
{
    auto root = std::make_unique<Croot>();
    const auto& list = root->getSyncNodes();

    // The cached list, the global syncNodeCount and a fresh buildSyncNodeList must all agree,
    // element by element, on 693 entries.
    ASSERT_EQ (list.size(), 693u);
    EXPECT_EQ (syncNodeCount, 693);
    EXPECT_EQ (list, buildSyncNodeList (*root));

    struct Entry { int position; const char* path; };
    // Section sizes add up: 7 + 8 + 16×25 + 5×19 + 6×14 + 4×3 + 13 + 42 + 24 + 8 = 693. Each
    // channel takes 25 entries, so "/ch/02/config" is at 15 + 25 = 40 and "/ch/16/automix" at 15 +
    // 16×25 − 1 = 414.
    const Entry entries[] = {
        // configuration (7)
        { 0, "/config/chlink" }, { 1, "/config/buslink" }, { 2, "/config/linkcfg" }, { 3, "/config/solo" },
        { 4, "/config/amixenable" }, { 5, "/config/amixlock" }, { 6, "/config/mute" },
        // DCAs (8)
        { 7, "/dca/1" }, { 8, "/dca/1/config" }, { 14, "/dca/4/config" },
        // input channels (16 x 25)
        { 15, "/ch/01/config" }, { 16, "/ch/01/preamp" }, { 17, "/ch/01/gate" }, { 18, "/ch/01/gate/filter" },
        { 19, "/ch/01/dyn" }, { 20, "/ch/01/dyn/filter" }, { 21, "/ch/01/insert" }, { 22, "/ch/01/eq" },
        { 23, "/ch/01/eq/1" }, { 26, "/ch/01/eq/4" }, { 27, "/ch/01/mix" }, { 28, "/ch/01/mix/01" },
        { 37, "/ch/01/mix/10" }, { 38, "/ch/01/grp" }, { 39, "/ch/01/automix" }, { 40, "/ch/02/config" },
        { 414, "/ch/16/automix" },
        // returns (5 x 19)
        { 415, "/rtn/aux/config" }, { 416, "/rtn/aux/preamp" }, { 417, "/rtn/aux/eq" }, { 422, "/rtn/aux/mix" }, { 423, "/rtn/aux/mix/01" },
        { 433, "/rtn/aux/grp" }, { 434, "/rtn/1/config" }, { 509, "/rtn/4/grp" },
        // buses (6 x 14)
        { 510, "/bus/1/config" }, { 511, "/bus/1/dyn" }, { 512, "/bus/1/dyn/filter" }, { 513, "/bus/1/insert" },
        { 514, "/bus/1/eq" }, { 520, "/bus/1/eq/6" }, { 521, "/bus/1/geq" }, { 522, "/bus/1/mix" },
        { 523, "/bus/1/grp" }, { 593, "/bus/6/grp" },
        // effect sends (4 x 3)
        { 594, "/fxsend/1/config" }, { 595, "/fxsend/1/mix" }, { 596, "/fxsend/1/grp" }, { 605, "/fxsend/4/grp" },
        // main (13: its group assignment holds no parameters)
        { 606, "/lr/config" }, { 607, "/lr/dyn" }, { 617, "/lr/geq" }, { 618, "/lr/mix" },
        // routing (42), headamps (24), effect units (8)
        { 619, "/routing/main/01" }, { 621, "/routing/aux/01" }, { 660, "/routing/usb/18" },
        { 661, "/headamp/01" }, { 684, "/headamp/24" },
        { 685, "/fx/1" }, { 686, "/fx/1/par" }, { 691, "/fx/4" }, { 692, "/fx/4/par" },
    };

    // The cast to size_t matches the list's index type.
    for (const auto& e : entries)
        EXPECT_EQ (path (list[static_cast<size_t> (e.position)]), e.path) << "position " << e.position;

    // each entry is a group whose node message carries at least one parameter
    for (const Cnode* n : list)
    {
        // ASSERT stops on a childless entry before its first child is dereferenced; that child
        // must be a parameter, so the entry's message has content.
        ASSERT_NE (n->firstChildOrNull(), nullptr) << path (n);
        EXPECT_TRUE (n->firstChildOrNull()->isParam()) << path (n);
    }
}
