// The factory state of the mixer tree, checked through its written text and
// through the values that differ between model families. Expected lines are
// written out by hand from the factory tables.
#include "model/Cfxunit.h"
#include "model/Croot.h"
#include "model/FactoryDefaults.h"
#include "model/NodeText.h"
#include "tests/support/SmallTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    // Serialises the whole tree with writeText into a buffer of NodeText::treeBufferSize bytes and
    // keeps exactly the returned length, so the text need not be NUL-terminated.
    std::string writtenTree (const Croot& root)
    {
        std::vector<char> buffer (NodeText::treeBufferSize);
        const int length = writeText (&root, buffer.data(), 0, 0, static_cast<int> (buffer.size()));
        return std::string (buffer.data(), static_cast<size_t> (length));
    }

    // Effect parameter lines are written with all Cfxunit::numParams values, the ones a type does
    // not use appearing as " 0"; with used 13 this appends numParams - 13 zeros.
    std::string withUnusedEffectParameters (std::string line, int used)
    {
        for (int i = used; i < Cfxunit::numParams; ++i)
            line += " 0";
        return line;
    }

    // The address is given with its leading slash, which is skipped before findNode; the node's
    // value is read back as its written word, such as "ON" or "Ch01".
    std::string wordOf (Croot& root, const char* address)
    {
        return root.findNode (address + 1)->asParam()->getString();
    }
}

TEST (FactoryDefaults, WrittenTextOfTheFullModelFamily)
{
    Croot root;
    // Family 1 is the one whose USB sends start at "Ch01" with tap "AIN", as the routing lines
    // below expect.
    loadFactoryDefaults (root, 1);
    const std::string text = writtenTree (root);

    // rfind with start 0 returns zero only when the text begins with this line; the first line is
    // checked this way because the loop below needs a newline before each expected line.
    EXPECT_EQ (text.rfind ("/config/chlink OFF OFF OFF OFF OFF OFF OFF OFF\n", 0), 0u) << text.substr (0, 200);

    // Each entry must appear as a whole line of the written text; repeated groups are sampled by
    // their first and last members.
    const std::string lines[] = {
        "/config/buslink OFF OFF OFF",
        "/config/linkcfg ON ON ON ON",
        "/config/solo   0.0 LRAFL 0.0 PFL PFL -20 OFF OFF OFF OFF",
        "/config/amixenable OFF OFF",
        "/config/amixlock OFF OFF",
        "/config/mute OFF OFF OFF OFF",

        "/routing/main/01 LR",
        "/routing/main/02 MON",
        "/routing/aux/01 Bus1 POST",
        "/routing/aux/06 Bus6 POST",
        "/routing/kesa/01 Ch01 IN+M",
        "/routing/kesa/16 Ch16 IN+M",
        "/routing/usb/01 Ch01 AIN",
        "/routing/usb/02 Ch02 AIN",
        "/routing/usb/16 Ch16 AIN",
        "/routing/usb/17 AuxL AIN",
        "/routing/usb/18 AuxR AIN",

        "/ch/01/config \"\" 0 In01 U01",
        "/ch/16/config \"\" 0 In16 U16",
        "/rtn/aux/config \"\" 1 U1718",
        "/rtn/1/config \"\" 2 U0102",
        "/rtn/4/config \"\" 2 U0708",
        "/bus/1/config \"\" 3",
        "/fxsend/4/config \"\" 4",
        "/lr/config \"\" 6",

        "/ch/01/gate OFF GATE -80.0 60.0 1  502 983 SELF",
        "/ch/01/gate/filter OFF 3.0 990.9",
        "/ch/07/dyn OFF COMP PEAK LOG 0.0 3.0 1 0.00 10 10.0 151 100 SELF OFF",
        "/ch/07/dyn/filter OFF 3.0 990.9",
        "/bus/6/dyn OFF COMP PEAK LOG 0.0 3.0 1 0.00 10 10.0 151 100 SELF OFF",
        "/lr/dyn OFF COMP PEAK LOG 0.0 3.0 1 0.00 10 10.0 151 100 OFF",
        "/lr/dyn/filter OFF 3.0 990.9",
        "/ch/01/insert OFF OFF",
        "/bus/2/insert OFF OFF",

        "/ch/01/eq ON",
        "/ch/01/eq/1 PEQ 124.7 +0.00 2.0",
        "/ch/01/eq/2 PEQ 496.6 +0.00 2.0",
        "/ch/01/eq/3 PEQ 1k97 +0.00 2.0",
        "/ch/01/eq/4 HShv 10k02 +0.00 2.0",
        "/rtn/2/eq/4 HShv 10k02 +0.00 2.0",
        "/bus/1/eq ON PEQ",
        "/bus/1/eq/1 LShv 124.7 +0.00 2.0",
        "/bus/1/eq/4 PEQ 10k02 +0.00 2.0",
        "/lr/eq/6 HShv 20.0 +0.00 2.0",
        "/lr/geq 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",

        "/ch/01/grp %0000 %0000",
        "/fxsend/1/grp %0000 %0000",

        "/dca/1 ON   0.0",
        "/dca/1/config \"\" 8",
        "/dca/4 ON   0.0",
        "/dca/4/config \"\" 8",

        "/fx/1 VRM OFF",
        withUnusedEffectParameters ("/fx/1/par 20 1.94 24 30 22 0.0 1.10 0.69 97 10k4 28 34 OFF", 13),
        "/fx/2 HALL OFF",
        withUnusedEffectParameters ("/fx/2/par 20 1.57 60 5k74 25 0.0 83 7k2 0.95 25 50 30", 12),
        "/fx/3 MODD OFF",
        withUnusedEffectParameters ("/fx/3/par 300 1 30.0 97 9k5 20 1.08 SER CLUB 5.0 5k6 +0 100", 13),
        "/fx/4 DIMC OFF",
        withUnusedEffectParameters ("/fx/4/par ON ST OFF ON OFF ON OFF", 7),

        "/headamp/01 +0.0 OFF",
        "/headamp/16 +0.0 OFF",
        "/headamp/17 +0.0",
        "/headamp/24 +0.0",
    };

    // Wrapping each entry in newlines stops it from matching the start or end of a longer line.
    for (const auto& line : lines)
        EXPECT_NE (text.find ("\n" + line + "\n"), std::string::npos) << line;
}

TEST (FactoryDefaults, StripValuesWithoutTheirOwnText)
{
    Croot root;
    loadFactoryDefaults (root, 1);

    for (int s = 0; s < Cchannel::numStrips; ++s)
    {
        const Cchannel& strip = *root.strips[s];
        // Strips up to and including firstReturn and the main strip start with the fader at step
        // 0, reported as -oo; every other strip starts within 0.1 of 0 dB.
        const bool faderDown = s <= Cchannel::firstReturn || s == Cchannel::mainStrip;
        EXPECT_EQ (strip.mix->on->getStep(), 1) << strip.getPath();
        if (faderDown)
            EXPECT_EQ (strip.mix->fader->getStep(), 0) << strip.getPath() << " at -oo";
        else
            EXPECT_NEAR (strip.mix->fader->getValue(), 0.0f, 0.1f) << strip.getPath() << " at 0 dB";
        // Pan and link exist only on some strips; a null member is skipped, not counted as a
        // failure.
        if (strip.mix->pan != nullptr)
            EXPECT_EQ (strip.mix->pan->getValue(), 0.0f) << strip.getPath();
        if (strip.link != nullptr)
            EXPECT_EQ (strip.link->getStep(), 0) << strip.getPath();

        // Every send of every strip starts at level step 0 with grpon at step 0, whatever its tap.
        for (int d = 0; d < strip.mix->numSends; ++d)
        {
            const Cchsend& send = *strip.mix->sends[d];
            EXPECT_EQ (send.level->getStep(), 0) << send.getPath();
            EXPECT_EQ (send.grpon->getStep(), 0) << send.getPath();
            if (send.pan != nullptr)
                EXPECT_EQ (send.pan->getValue(), 0.0f) << send.getPath();
        }
    }

    EXPECT_EQ (wordOf (root, "/ch/01/mix/lr"), "ON");
    EXPECT_EQ (wordOf (root, "/rtn/3/mix/lr"), "ON");
    EXPECT_EQ (wordOf (root, "/ch/04/preamp/hpon"), "OFF");
    // strips[3] is the strip at /ch/04, the one read by address just above and below.
    EXPECT_EQ (root.strips[3]->preamp->hpf->getValue(), 20.0f);
    EXPECT_EQ (root.strips[3]->automix->weight->getValue(), 0.0f);
    EXPECT_EQ (wordOf (root, "/ch/04/automix/group"), "OFF");
}

TEST (FactoryDefaults, ModelFamiliesDifferInUsbRoutingSourcesTapsAndBusAssignment)
{
    // One row per family value passed to loadFactoryDefaults, holding the words that differ
    // between families.
    struct Expected
    {
        int model;
        const char* usb01;
        const char* usb01Tap;
        const char* usb02;
        const char* ch12Source;
        const char* ch13Source;
        const char* taps[10];   // "/ch/05/mix/01" ... "/mix/10"
        const char* rtn2Taps[6];   // an effect return's sends 01-06
        const char* busToMain[6];   // buses 1-6 "mix/lr"
    };

    // Families 0, 2 and 3 send "L" and "R" to USB 01 and 02 at "PREEQ", and family 1 sends "Ch01"
    // and "Ch02" at "AIN". Family 2 taps sends 05-06 at "GRP" and family 3 taps sends 03-06 there;
    // each switches the matching buses to main. Family 3 also feeds channel 13 from "L".
    const Expected families[] = {
        { 0, "L", "PREEQ", "R", "In12", "In13",
          { "POSTEQ", "POSTEQ", "POSTEQ", "POSTEQ", "POSTEQ", "POSTEQ", "POST", "POST", "POST", "POST" },
          { "POST", "POST", "POST", "POST", "POST", "POST" },
          { "OFF", "OFF", "OFF", "OFF", "OFF", "OFF" } },
        { 1, "Ch01", "AIN", "Ch02", "In12", "In13",
          { "POSTEQ", "POSTEQ", "POSTEQ", "POSTEQ", "POSTEQ", "POSTEQ", "POST", "POST", "POST", "POST" },
          { "POST", "POST", "POST", "POST", "POST", "POST" },
          { "OFF", "OFF", "OFF", "OFF", "OFF", "OFF" } },
        { 2, "L", "PREEQ", "R", "In12", "In13",
          { "POSTEQ", "POSTEQ", "POSTEQ", "POSTEQ", "GRP", "GRP", "POST", "POST", "POST", "POST" },
          { "POST", "POST", "POST", "POST", "GRP", "GRP" },
          { "OFF", "OFF", "OFF", "OFF", "ON", "ON" } },
        { 3, "L", "PREEQ", "R", "In12", "L",
          { "POSTEQ", "POSTEQ", "GRP", "GRP", "GRP", "GRP", "POST", "POST", "POST", "POST" },
          { "POST", "POST", "GRP", "GRP", "GRP", "GRP" },
          { "OFF", "OFF", "ON", "ON", "ON", "ON" } },
    };

    for (const auto& f : families)
    {
        Croot root;
        loadFactoryDefaults (root, f.model);
        const std::string model = "model " + std::to_string (f.model);

        EXPECT_EQ (wordOf (root, "/routing/usb/01/src"), f.usb01) << model;
        EXPECT_EQ (wordOf (root, "/routing/usb/01/pos"), f.usb01Tap) << model;
        EXPECT_EQ (wordOf (root, "/routing/usb/02/src"), f.usb02) << model;
        // USB 02 is compared with usb01Tap: in every family both share one tap.
        EXPECT_EQ (wordOf (root, "/routing/usb/02/pos"), f.usb01Tap) << model;
        EXPECT_EQ (wordOf (root, "/routing/usb/03/src"), "Ch03") << model;
        EXPECT_EQ (wordOf (root, "/ch/12/config/insrc"), f.ch12Source) << model;
        EXPECT_EQ (wordOf (root, "/ch/13/config/insrc"), f.ch13Source) << model;

        // strips[4] is channel 05 and strips[18] an effect return, per the field comments; only
        // the return's six sends 01-06 are checked.
        for (int d = 0; d < 10; ++d)
            EXPECT_EQ (root.strips[4]->mix->sends[d]->tap->getString(), f.taps[d]) << model << " send " << d + 1;
        for (int d = 0; d < 6; ++d)
            EXPECT_EQ (root.strips[18]->mix->sends[d]->tap->getString(), f.rtn2Taps[d]) << model << " send " << d + 1;
        for (int b = 0; b < 6; ++b)
            EXPECT_EQ (root.buses[b]->mix->lr->getString(), f.busToMain[b]) << model << " bus " << b + 1;
    }
}

TEST (FactoryDefaults, TwelveInputFamilyFeedsChannels13To16FromLAndTapsSends03To06AtTheGroup)
{
    Croot root;
    loadFactoryDefaults (root, 3);
    const std::string text = writtenTree (root);

    // Channels 13 to 16 take "L" as their input source while 12 keeps "In12".
    for (const char* line : { "/ch/12/config \"\" 0 In12 U12", "/ch/13/config \"\" 0 L U13",
                              "/ch/16/config \"\" 0 L U16" })
        EXPECT_NE (text.find (std::string ("\n") + line + "\n"), std::string::npos) << line;

    // Every strip with sends: the input channels and all returns.
    for (int s = 0; s < Cchannel::firstBus; ++s)
        for (int d = 2; d <= 5; ++d)
            EXPECT_EQ (root.strips[s]->mix->sends[d]->tap->getString(), "GRP") << root.strips[s]->getPath() << " send " << d + 1;
}

TEST (FactoryDefaults, ResetsTheMixingStateAndLeavesPreferencesStatusAndSnapshots)
{
    Croot root;
    loadFactoryDefaults (root, 1);
    const std::string factory = writtenTree (root);

    // The edits reach config, routing, names, faders, sends, equaliser, graphic equaliser, DCAs,
    // effects and headamps, so the reload has to reset each of these areas.
    root.config->chlink[3]->setStep (1);
    root.config->mute[2]->setStep (1);
    root.config->solo->dimatt->setStep (3);
    root.outputs[30]->src->parseValue ("Fx1L");
    root.strips[0]->config->name->parseValue ("Kick");
    root.strips[0]->mix->fader->setStep (800);
    root.strips[9]->mix->sends[3]->tap->parseValue ("IN");
    root.strips[22]->eq->bands[4]->f->setStep (150);
    root.strips[31]->geq->bands[10]->setStep (3);
    root.dcas[2]->on->setStep (0);
    root.fxunits[0]->type->parseValue ("HALL");
    root.fxunits[1]->getParam (5)->setStep (9);
    root.headamps[4]->phantom->setStep (1);

    // These four belong to preferences, live state and snapshots, which the reload must keep.
    root.prefs->hardmute->setStep (1);
    root.prefs->name->parseValue ("Stage");
    root.state->soloSwitches[7]->setStep (1);
    root.snapshot->currentIndex->setStep (12);

    loadFactoryDefaults (root, 1);

    // The whole written text must return to the factory text, and the four kept values are checked
    // one by one.
    EXPECT_EQ (writtenTree (root), factory);
    EXPECT_EQ (root.prefs->hardmute->getStep(), 1);
    EXPECT_EQ (root.prefs->name->getString(), "Stage");
    EXPECT_EQ (root.state->soloSwitches[7]->getStep(), 1);
    EXPECT_EQ (root.snapshot->currentIndex->getStep(), 12);
}

// sink.records collects what is posted while loading: the first load of a new tree must post
// something, and reloading the same family must post nothing, each stray record being reported by
// its parameter's path.
TEST (FactoryDefaults, LoadingTwicePostsNothingTheSecondTime)
{
    Croot root;
    testtree::RecordingSink sink;

    loadFactoryDefaults (root, 2);
    EXPECT_FALSE (sink.records.empty());

    sink.records.clear();
    loadFactoryDefaults (root, 2);
    for (const auto& r : sink.records)
        ADD_FAILURE() << static_cast<const Cparam*> (r.pointer)->getPath() << " posted again";
}

// Family 0 text applied with applyText to a tree that was never loaded must succeed and write back
// identical text, so the written text alone rebuilds the factory state.
TEST (FactoryDefaults, TheWrittenFactoryStateAppliedToAFreshTreeReproducesIt)
{
    Croot factory;
    loadFactoryDefaults (factory, 0);
    const std::string text = writtenTree (factory);

    Croot fresh;
    EXPECT_TRUE (applyText (&fresh, text.data(), static_cast<int> (text.size())));
    EXPECT_EQ (writtenTree (fresh), text);
}
