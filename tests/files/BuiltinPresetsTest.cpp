/*
 * Checks the built-in preset texts and the functions that apply them to a parameter tree. The
 * gate, compressor, EQ-init and routing texts are compared word for word, including title lines
 * with eight-bit characters, and numbers outside the tables give a null text. The apply functions
 * then run on fresh Trees. They must set the named parameters and leave neighbouring strips and
 * editor-only groups alone. They must post nothing for values that do not change, and must report
 * false when a line fails or a number is outside the tables.
 */
#include "tests/files/FilesTestSupport.h"

#include "files/BuiltinPresets.h"

#include <cmath>

using namespace filestest;

namespace
{
    // Builds the string from the pointer and the length, so a text need not end with a zero byte
    // to be compared.
    std::string textOf (BuiltinText t) { return std::string (t.text, (size_t) t.length); }

    // Gives the whole string when it has no line feed, since substr takes npos as "up to the end".
    std::string firstLine (const std::string& s) { return s.substr (0, s.find ('\n')); }

    bool endsWith (const std::string& s, const std::string& end)
    {
        return s.size() >= end.size() && s.compare (s.size() - end.size(), end.size(), end) == 0;
    }

    // Counts the lines that start with one slash, so title lines starting with // and empty lines
    // are not counted. For the lines "//1. x", an empty line, "/a 1" and "/b 2" it gives 2.
    int nodeLines (const std::string& s)
    {
        int n = 0;
        size_t start = 0;
        while (start < s.size())
        {
            size_t end = s.find ('\n', start);
            if (end == std::string::npos)
                end = s.size();
            n += s.compare (start, 1, "/") == 0 && s.compare (start, 2, "//") != 0 ? 1 : 0;
            // When the last line has no line feed, end equals the size and start moves past it,
            // which ends the loop.
            start = end + 1;
        }
        return n;
    }

    float value (const Trees& t, const char* path) { return t.param (path)->getValue(); }
    std::string word (const Trees& t, const char* path) { return t.param (path)->getString(); }
}

TEST (BuiltinPresetsTest, DynamicsAndEqualiserTexts)
{
    using namespace BuiltinPresets;
    EXPECT_EQ (textOf (gateText (0)), "/gate ON GATE -32.5 60.0 8 12.6 116 SELF\n/gate/filter ON HC12 101.4\n");
    EXPECT_EQ (textOf (gateText (2)), "/gate ON EXP2 -41.0 60.0 12  126 752 SELF\n/gate/filter OFF 3.0 990.9\n");
    EXPECT_EQ (textOf (gateText (3)), "/gate ON EXP2 -44.0 60.0 16  126 983 SELF\n/gate/filter ON 3.0 611.0\n");
    EXPECT_EQ (textOf (compressorText (1)), "/dyn ON COMP PEAK LOG -26.0 3.0 1 0.00 18 3.99 77 100 SELF\n/dyn/filter OFF 3.0 611.0\n");
    EXPECT_EQ (textOf (compressorText (3)), "/dyn ON COMP PEAK LOG -25.5 3.0 2 6.00 10 10.0 151 100 SELF\n/dyn/filter ON 3.0 611.0\n");
    // Gate number 4 and compressor number -1 lie outside the tables and give a null pointer.
    EXPECT_EQ (gateText (4).text, nullptr);
    EXPECT_EQ (compressorText (-1).text, nullptr);

    EXPECT_EQ (eqInitText (4).length, 101);
    EXPECT_EQ (eqInitText (6).length, 136);
    EXPECT_EQ (textOf (eqInitText (4)), "# console eq 4 band init file \neq/1 PEQ 125 0 2\neq/2 PEQ 500 0 2\neq/3 PEQ 2000 0 2\neq/4 HShv 10k 0 2\n");
    // The 5-band and 6-band inits share one text.
    EXPECT_EQ (textOf (eqInitText (5)), textOf (eqInitText (6)));
}

TEST (BuiltinPresetsTest, RoutingTextsKeepTheirEightBitTitles)
{
    using BuiltinPresets::routingText;
    struct Case { int page, preset; const char* title; int lines; };
    const Case cases[] = {
        { 1, 0, "//1. \x84Off\x93 channel switches are A/D On (USB off)", 16 },
        { 1, 1, "//2. \x93" "Ch 1-16\x94, channel switches are USB On (A/D off)", 32 },
        { 1, 2, "//3. \x93USB Plugin\x94 (automatically connects USB sends to the analog preamps, and USB returns to the channels)", 48 },
        { 1, 3, "//4. \x93to Ch 17/18\x94, connects USB Return 1/2 with Aux Channel 17/18, channel switch is USB On (A/D off)", 2 },
        { 2, 0, "//1.\t\x84In 1-18\x93 Ch 1-16, Aux In 17/18, send tap A IN", 18 },
        { 2, 1, "//2.\t\x84" "1-16 + LR\x93 Ch 1-16, Main L/R, send tap A IN", 18 },
        { 2, 3, "//4.\t\x93" "Buses + FX\x94 Aux In 17/18, FX Returns, Bus 1-6, Main LR, send tap Pre Fader", 18 },
        { 3, 0, "//1. \x84" "Ch 1-16\x93 send taps are IN", 16 },
        { 3, 1, "//2. \"1-8, Bus, LR\x94 Ch 1-8, Bus 1-6, Main LR, send taps are IN", 16 },
        { 3, 2, "//3. Ch 1-8, FX Ret 1-4, send taps are IN", 16 },
        { 3, 3, "//4. USB Returns 1-16, send taps are IN", 16 },
    };

    for (const auto& c : cases)
    {
        const std::string text = textOf (routingText (c.preset, c.page));
        EXPECT_EQ (firstLine (text), c.title) << c.page << "," << c.preset;
        // The two characters after the title are its line feed and one empty line.
        EXPECT_EQ (text.substr (firstLine (text).size(), 2), "\n\n") << "an empty line after the title";
        // Page 1 preset 3 has only 2 node lines. The others have 16 to 48.
        EXPECT_EQ (nodeLines (text), c.lines) << c.page << "," << c.preset;
    }

    // routingText takes the preset first, then the page.
    const std::string channels = textOf (routingText (1, 1));
    EXPECT_TRUE (endsWith (channels, "\n/ch/16/config/rtnsrc U16")) << "no final line feed";
    EXPECT_NE (channels.find ("/ch/16/preamp/rtnsw ON\n\n/ch/01/config/rtnsrc U01\n"), std::string::npos);
    EXPECT_EQ (textOf (routingText (2, 2)), textOf (routingText (2, 1))) << "USB Plugin on both pages";
    EXPECT_NE (textOf (routingText (2, 1)).find ("/ch/16/config/rtnsrc U16\n\n/routing/usb/01 Ch01 AIN\n"), std::string::npos);
    EXPECT_TRUE (endsWith (textOf (routingText (3, 2)), "\n/routing/usb/18 AuxR PRE\n\n")) << "ends with an empty line";
    EXPECT_NE (textOf (routingText (2, 3)).find ("\n/routing/kesa/09 Fx1L IN\n"), std::string::npos);
    EXPECT_NE (textOf (routingText (1, 3)).find ("\n/routing/kesa/15 L IN\n/routing/kesa/16 R IN\n"), std::string::npos);

    // Presets 4 and -1 and pages 0 and 4 are outside the tables.
    const std::pair<int, int> outside[] = { { 4, 1 }, { -1, 1 }, { 0, 0 }, { 0, 4 } };
    for (const auto& [preset, page] : outside)
        EXPECT_EQ (routingText (preset, page).text, nullptr);
}

TEST (BuiltinPresetsTest, GatePresetZeroSetsChannelFiveOnly)
{
    Trees t;
    // Strips 3 and 5 are /ch/04 and /ch/06, the neighbours of strip index 4, which is set below.
    const std::string others = written (t.root->strips[3]) + written (t.root->strips[5]);

    // The arguments are preset, strip index, and true for a gate preset. Index 4 is /ch/05, and
    // false further down picks a compressor preset.
    EXPECT_TRUE (applyDynamicsPreset (*t.root, 0, 4, true));

    EXPECT_EQ (word (t, "/ch/05/gate/on"), "ON");
    EXPECT_EQ (word (t, "/ch/05/gate/mode"), "GATE");
    EXPECT_FLOAT_EQ (value (t, "/ch/05/gate/thr"), -32.5f);
    EXPECT_FLOAT_EQ (value (t, "/ch/05/gate/range"), 60.0f);
    // Attack, hold and release are compared within a tolerance, because the stored values need not
    // match the text's numbers exactly.
    EXPECT_NEAR (value (t, "/ch/05/gate/attack"), 8.0f, 0.01f);
    EXPECT_NEAR (value (t, "/ch/05/gate/hold"), 12.6f, 0.05f);
    EXPECT_NEAR (value (t, "/ch/05/gate/release"), 116.0f, 0.5f);
    EXPECT_EQ (word (t, "/ch/05/gate/keysrc"), "SELF");
    EXPECT_EQ (word (t, "/ch/05/gate/filter/on"), "ON");
    EXPECT_EQ (word (t, "/ch/05/gate/filter/type"), "HC12");
    EXPECT_NEAR (value (t, "/ch/05/gate/filter/f"), 101.4f, 0.05f);
    EXPECT_EQ (written (t.root->strips[3]) + written (t.root->strips[5]), others);

    // Compressor preset 3 on the same channel: every line applies.
    EXPECT_TRUE (applyDynamicsPreset (*t.root, 3, 4, false));
    EXPECT_FLOAT_EQ (value (t, "/ch/05/dyn/thr"), -25.5f);
    EXPECT_EQ (word (t, "/ch/05/dyn/filter/on"), "ON");
}

TEST (BuiltinPresetsTest, ARoutingPresetReportsFailureButAppliesItsLines)
{
    struct Check { int page, preset; const char* path; const char* word; };
    const Check checks[] = {
        { 1, 0, "/ch/16/preamp/rtnsw", "OFF" },
        { 1, 1, "/ch/16/config/rtnsrc", "U16" },
        { 1, 2, "/routing/usb/16/src", "Ch16" },
        { 1, 3, "/rtn/aux/config/rtnsrc", "U0102" },
        { 2, 0, "/routing/usb/18/src", "AuxR" },
        { 2, 1, "/routing/usb/17/src", "L" },
        { 2, 2, "/ch/01/config/rtnsrc", "U01" },
        { 2, 3, "/routing/usb/18/pos", "PRE" },
        { 3, 0, "/routing/kesa/16/src", "Ch16" },
        { 3, 1, "/routing/kesa/09/src", "Bus1" },
        { 3, 2, "/routing/kesa/16/src", "Fx4R" },
        { 3, 3, "/routing/kesa/01/src", "U01" },
    };

    for (const auto& c : checks)
    {
        Trees t;
        // Switch 16 is set to step 1 first, so that page 1 preset 0, which leaves it OFF, shows a
        // change.
        t.param ("/ch/16/preamp/rtnsw")->setStep (1);
        std::vector<Cparam*> all;
        collectParams (t.root->firstChildOrNull(), all);
        // Snapshots of the root's first group and of the editor-only groups, compared after the
        // preset runs.
        const std::string firstGroup = written (t.root->firstChildOrNull());
        const std::string untouched = editorOnlyGroups (*t.root);

        // Called with the preset first, then the page. False is expected even though the later
        // lines still apply.
        EXPECT_FALSE (applyRoutingPreset (*t.root, c.preset, c.page)) << "the title line fails";
        EXPECT_EQ (word (t, c.path), c.word) << c.page << "," << c.preset;
        EXPECT_EQ (written (t.root->firstChildOrNull()), firstGroup) << "the title's words reach no parameter";
        EXPECT_EQ (editorOnlyGroups (*t.root), untouched);
    }
}

TEST (BuiltinPresetsTest, SwitchesAlreadyOffPostNothing)
{
    Trees t;
    // Every input switch is already at step 0, so preset 0 on page 1, which turns them off, has
    // nothing to post.
    for (int i = 0; i < 16; ++i)
        t.root->strips[i]->preamp->rtnsw->setStep (0);

    // Collects what the apply calls post from here on; only records of kind 'N' are counted.
    QueueStandIn queue;
    applyRoutingPreset (*t.root, 0, 1);
    EXPECT_EQ (queue.records.size(), 0u);

    applyRoutingPreset (*t.root, 1, 1);
    EXPECT_EQ (queue.count ('N'), 32) << "16 switches and 16 sources";
}

TEST (BuiltinPresetsTest, EqualiserInitialSettings)
{
    Trees t;
    // The arguments are strip index and band count. Strip 21 has six bands, so the 6-band text
    // applies fully.
    EXPECT_TRUE (applyEqInit (*t.root, 21, 6));
    const char* const types[] = { "LShv", "PEQ", "PEQ", "PEQ", "PEQ", "HShv" };
    const float freqs[] = { 80.0f, 160.0f, 500.0f, 2000.0f, 5000.0f, 10000.0f };
    for (int band = 0; band < 6; ++band)
    {
        const Cpeqband& b = *t.root->strips[21]->eq->bands[band];
        EXPECT_EQ (b.type->getString(), types[band]) << band;
        // Frequencies are checked within 2 percent, e.g. 10000 within 200.
        EXPECT_NEAR (b.f->getValue(), freqs[band], freqs[band] * 0.02f) << band;
        EXPECT_FLOAT_EQ (b.g->getValue(), 0.0f) << band;
        EXPECT_NEAR (b.q->getValue(), 2.0f, 0.05f) << band;
    }

    EXPECT_TRUE (applyEqInit (*t.root, 0, 4));
    EXPECT_EQ (t.param ("/ch/01/eq/4/type")->getString(), "HShv");
    EXPECT_NEAR (value (t, "/ch/01/eq/1/f"), 125.0f, 2.5f);

    // The 6-band text on a 4-band strip sets bands 1-4 and fails on 5 and 6.
    EXPECT_FALSE (applyEqInit (*t.root, 17, 6));
    EXPECT_EQ (t.param ("/rtn/1/eq/1/type")->getString(), "LShv");
}

TEST (BuiltinPresetsTest, NumbersOutsideTheTablesApplyNothing)
{
    Trees t;
    // The text of the whole tree, which none of the calls below may change.
    const std::string before = written (t.root.get());
    EXPECT_FALSE (applyDynamicsPreset (*t.root, 4, 0, true));
    EXPECT_FALSE (applyDynamicsPreset (*t.root, 0, 32, true));
    EXPECT_FALSE (applyDynamicsPreset (*t.root, 0, -1, false));
    EXPECT_FALSE (applyDynamicsPreset (*t.root, 0, 21, true)) << "a bus has no gate";
    EXPECT_FALSE (applyEqInit (*t.root, 32, 4));
    // Page 0 and preset 4 fall outside the routing tables.
    EXPECT_FALSE (applyRoutingPreset (*t.root, 0, 0));
    EXPECT_FALSE (applyRoutingPreset (*t.root, 4, 3));
    EXPECT_EQ (written (t.root.get()), before);
}
