/*
 * Checks channel presets by kind: which sections each kind writes for each kind of strip, and that
 * a saved preset loads back onto the selected strip exactly and touches no other line of the tree.
 * Trees provides the root and the selected strip, Cpreset saves and loads through files, and
 * RecordingPrompter collects any question asked. Presets saved on one kind of strip are then
 * loaded on others, where lines that do not fit are skipped without a prompt. Lines that try to
 * climb out of the selected strip must not reach anything outside it.
 */
#include "tests/files/FilesTestSupport.h"

#include "files/ChannelPresetKinds.h"

#include <set>

using namespace filestest;

namespace
{
    // One strip of each kind: input, aux return, effect return, bus, effect send, main.
    const int stripsOfEveryKind[] = { 0, 16, 17, 21, 27, 31 };

    /** Values whose text shows a neighbouring step are settled, as after a load. */
    void settle (Croot& root)
    {
        // Writing the tree and applying that text back snaps each value onto the step its text
        // shows, so a later save and load compare equal.
        const std::string text = written (&root);
        applyText (&root, text.data(), (int) text.size());
    }

    /** The first token of each line, each address once, in order. */
    std::vector<std::string> addressesOf (const std::string& text)
    {
        std::vector<std::string> out;
        std::set<std::string> seen;
        size_t start = 0;
        // Only lines ending with a line feed are read, so a last line without one is dropped.
        for (size_t end; (end = text.find ('\n', start)) != std::string::npos; start = end + 1)
        {
            const std::string line = text.substr (start, end - start);
            const std::string address = line.substr (0, line.find (' '));
            // insert reports false for an address already seen, so a repeated address keeps its
            // first position.
            if (seen.insert (address).second)
                out.push_back (address);
        }
        return out;
    }

    /** text without the lines whose address is one of these. */
    std::string without (const std::string& text, const std::set<std::string>& addresses)
    {
        std::string out;
        size_t start = 0;
        for (size_t end; (end = text.find ('\n', start)) != std::string::npos; start = end + 1)
        {
            const std::string line = text.substr (start, end - start);
            // The address is the line up to its first space; a line with no space is its own
            // address.
            if (addresses.count (line.substr (0, line.find (' '))) == 0)
                out += line + "\n";
        }
        return out;
    }

    // For example ("/mix/", 1, 10) gives /mix/01 to /mix/10, with numbers padded to two digits.
    std::vector<std::string> numbered (const char* prefix, int first, int last)
    {
        std::vector<std::string> out;
        for (int i = first; i <= last; ++i)
            out.push_back (prefix + juce::String (i).paddedLeft ('0', 2).toStdString());
        return out;
    }

    std::vector<std::string> concat (std::initializer_list<std::vector<std::string>> parts)
    {
        std::vector<std::string> out;
        for (const auto& p : parts)
            out.insert (out.end(), p.begin(), p.end());
        return out;
    }
}

TEST (ChannelPresetTest, EachKindWritesItsSectionsOrHasNoData)
{
    const std::vector<std::string> noData;
    const auto eq4 = std::vector<std::string> { "/eq", "/eq/1", "/eq/2", "/eq/3", "/eq/4" };
    const auto eq6 = std::vector<std::string> { "/eq", "/eq/1", "/eq/2", "/eq/3", "/eq/4", "/eq/5", "/eq/6" };
    const auto sends = numbered ("/mix/", 1, 10);
    const auto head = std::vector<std::string> { "/config/name", "/config/color" };

    struct Case { int kind; int strip; std::vector<std::string> addresses; };
    // Each case holds the kind, the strip index and the expected addresses in file order. An empty
    // list means the kind has no data for that strip.
    const Case cases[] = {
        { 1, 0,  concat ({ head, { "/preamp", "/gate", "/gate/filter" }, eq4, { "/dyn", "/dyn/filter", "/mix" }, sends }) },
        { 1, 16, concat ({ head, { "/preamp" }, eq4, { "/mix" }, sends }) },
        { 1, 21, concat ({ head, eq6, { "/dyn", "/dyn/filter", "/mix" } }) },
        { 1, 27, concat ({ head, { "/mix" } }) },
        { 1, 31, concat ({ head, eq6, { "/dyn", "/dyn/filter", "/mix" } }) },
        { 2, 0,  { "/preamp", "/config/insrc", "/config/rtnsrc" } },
        { 2, 16, noData }, { 2, 17, noData }, { 2, 21, noData }, { 2, 27, noData }, { 2, 31, noData },
        { 3, 0,  { "/gate", "/gate/filter" } },
        { 3, 17, noData }, { 3, 21, noData }, { 3, 27, noData }, { 3, 31, noData },
        { 4, 0,  eq4 },
        { 4, 17, eq4 },
        { 4, 21, concat ({ eq6, { "/geq" } }) },
        { 4, 27, noData },
        { 4, 31, concat ({ eq6, { "/geq" } }) },
        { 5, 0,  { "/dyn", "/dyn/filter" } },
        { 5, 16, noData }, { 5, 17, noData }, { 5, 27, noData },
        { 5, 21, { "/dyn", "/dyn/filter" } },
        { 5, 31, { "/dyn", "/dyn/filter" } },
        { 6, 0,  sends }, { 6, 16, sends }, { 6, 20, sends },
        { 6, 21, noData }, { 6, 27, noData }, { 6, 31, noData },
        { 7, 0,  { "/mix/on", "/mix/fader", "/mix/lr", "/mix/pan" } },
        { 7, 17, { "/mix/on", "/mix/fader", "/mix/lr", "/mix/pan" } },
        { 7, 21, { "/mix/on", "/mix/fader", "/mix/lr", "/mix/pan" } },
        { 7, 27, { "/mix/on", "/mix/fader" } },
        { 7, 31, { "/mix/on", "/mix/fader", "/mix/pan" } },
        { 0, 21, concat ({ head, eq6, { "/dyn", "/dyn/filter", "/mix" } }) },   // an unknown kind: complete
    };

    TempFolder temp;
    Trees t;
    Cpreset presets (*t.root, *t.local);

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("kind " + std::to_string (c.kind) + " strip " + std::to_string (c.strip));
        // A new prompter for each case, so asked() holds only this case's questions.
        RecordingPrompter prompter;
        t.select (c.strip);
        const auto f = temp.file ("preset.chn");
        // The file is removed first, so a file left by an earlier case cannot satisfy or spoil the
        // checks.
        f.deleteFile();

        // Saves the kind for the strip selected just above.
        const FileOutcome outcome = presets.saveChannelPreset (c.kind, f);
        if (c.addresses.empty())
        {
            EXPECT_EQ (outcome, FileOutcome::noPresetData);
            EXPECT_EQ (prompter.asked(), (std::vector<std::string> { "|Sorry, preset has no data!|Ok" }));
            EXPECT_EQ (prompter.questions[0].icon, PromptQuestion::Icon::info);
            EXPECT_FALSE (f.exists());
            continue;
        }

        ASSERT_EQ (outcome, FileOutcome::done);
        EXPECT_TRUE (prompter.questions.empty());
        // The order of the addresses is compared too, not only the set.
        EXPECT_EQ (addressesOf (readBytes (f)), c.addresses);
    }
}

TEST (ChannelPresetTest, EachKindLoadsBackOntoItsStripAndNothingElse)
{
    TempFolder temp;
    Trees a;
    // The fixed seed 21 makes the random values repeat from run to run.
    std::mt19937 rng (21);
    assignRandomly (a.root.get(), rng);
    settle (*a.root);
    Cpreset pa (*a.root, *a.local);

    for (int kind = 1; kind <= ChannelPresets::numKinds; ++kind)
    {
        for (int strip : stripsOfEveryKind)
        {
            // Combinations that applies rejects are skipped.
            if (! ChannelPresets::applies (kind, *a.root->strips[strip]))
                continue;
            SCOPED_TRACE ("kind " + std::to_string (kind) + " strip " + std::to_string (strip));

            a.select (strip);
            const auto f = temp.file ("roundtrip.chn");
            ASSERT_EQ (pa.saveChannelPreset (kind, f), FileOutcome::done);
            const std::string preset = readBytes (f);

            // A fresh tree for each load, so earlier loads cannot hide a missing line.
            Trees b;
            const std::string fresh = written (b.root.get());
            b.select (strip);
            Cpreset pb (*b.root, *b.local);
            RecordingPrompter prompter;
            ASSERT_EQ (pb.loadChannelPreset (f), FileOutcome::done);
            EXPECT_TRUE (prompter.questions.empty());

            // The preset's own lines, read back from the new strip, are the same;
            // every other line of the tree is as it was.
            // (A parameter's own line is part of its group's line in the tree's text.)
            std::set<std::string> touched;
            for (const auto& address : addressesOf (preset))
            {
                // The address without its leading slash is looked up under the strip, e.g.
                // /gate/filter as gate/filter.
                const Cnode* n = b.root->strips[strip]->findNode (address.c_str() + 1);
                ASSERT_NE (n, nullptr) << address;
                // Group paths go into touched, so without() drops whole group lines.
                touched.insert ((n->isParam() ? n->getParent() : n)->getPath());
            }
            const std::string loaded = written (b.root.get());
            EXPECT_EQ (without (loaded, touched), without (fresh, touched));

            std::vector<char> again (Cpreset::bufferSize);
            // Writing the same kind from the loaded strip must reproduce the file byte for byte. n
            // is the number of bytes written.
            const int n = ChannelPresets::write (kind, *b.root->strips[strip], again.data(), Cpreset::bufferSize);
            EXPECT_EQ (std::string (again.data(), (size_t) n), preset);
        }
    }
}

TEST (ChannelPresetTest, PresetsOfOtherStripKindsApplyWhatFitsQuietly)
{
    TempFolder temp;
    Trees a;
    std::mt19937 rng (8);
    // Seed 8 makes the source values repeatable.
    assignRandomly (a.root.get(), rng);
    settle (*a.root);
    Cpreset pa (*a.root, *a.local);

    const auto save = [&] (int kind, int strip, const char* name)
    {
        a.select (strip);
        const auto f = temp.file (name);
        EXPECT_EQ (pa.saveChannelPreset (kind, f), FileOutcome::done);
        return f;
    };
    // The complete and gate presets come from input strip 2, and a 6-band EQ preset comes from bus
    // strip 22.
    const auto complete = save (ChannelPresets::complete, 2, "complete.chn");
    const auto gate = save (ChannelPresets::gate, 2, "gate.chn");
    const auto eq6 = save (ChannelPresets::eq, 22, "eq6.chn");

    RecordingPrompter prompter;
    Trees b;
    Cpreset pb (*b.root, *b.local);
    const Cchannel& source = *a.root->strips[2];

    // A complete input-channel preset on a return: configuration, preamp trim
    // and switch, EQ and mix; the gate and dynamics lines fail quietly.
    b.select (16);
    // Strip 0's gate and dynamics are captured so it can be shown that the complete preset's gate
    // and dynamics lines land on no other strip.
    const std::string gateAndDynBefore = written (b.root->strips[0]->gate) + written (b.root->strips[0]->dyn);
    ASSERT_EQ (pb.loadChannelPreset (complete), FileOutcome::done);
    const Cchannel& aux = *b.root->strips[16];
    EXPECT_EQ (aux.config->name->getString(), source.config->name->getString());
    EXPECT_EQ (aux.config->color->getStep(), source.config->color->getStep());
    EXPECT_EQ (aux.preamp->rtntrim->getStep(), source.preamp->rtntrim->getStep());
    EXPECT_EQ (aux.preamp->rtnsw->getStep(), source.preamp->rtnsw->getStep());
    // Each side is written with its own strip's path length, so the EQ and mix texts of two
    // different strips can be compared.
    EXPECT_EQ (written (aux.eq, aux.getPathLength()), written (source.eq, source.getPathLength()));
    EXPECT_EQ (written (aux.mix, aux.getPathLength()), written (source.mix, source.getPathLength()));
    EXPECT_EQ (written (b.root->strips[0]->gate) + written (b.root->strips[0]->dyn), gateAndDynBefore);

    // A gate preset on a bus changes nothing.
    b.select (23);
    std::string before = written (b.root.get());
    ASSERT_EQ (pb.loadChannelPreset (gate), FileOutcome::done);
    EXPECT_EQ (written (b.root.get()), before);

    // A 6-band EQ preset on an input channel sets bands 1-4 and nothing else.
    b.select (5);
    const Cchannel& input = *b.root->strips[5];
    const Cchannel& bus = *a.root->strips[22];
    ASSERT_EQ (pb.loadChannelPreset (eq6), FileOutcome::done);
    for (int band = 0; band < 4; ++band)
        EXPECT_EQ (written (input.eq->bands[band], input.getPathLength()), written (bus.eq->bands[band], bus.getPathLength())) << band;
    // The EQ on switch also comes from the bus preset.
    EXPECT_EQ (input.eq->on->getStep(), bus.eq->on->getStep());

    // This one prompter saw every load above.
    EXPECT_TRUE (prompter.questions.empty()) << "quiet skips";
}

TEST (ChannelPresetTest, ChannelPresetLinesCannotLeaveTheStrip)
{
    TempFolder temp;
    Trees t;
    const std::string outside = editorOnlyGroups (*t.root) + written (t.root->strips[5]) + written (t.root->strips[7]);
    // These lines use . and .. segments, a bare dot and a path without a leading slash to try to
    // reach other strips and the root.
    const auto f = temp.writeBytes ("climb.chn",
                                    "/gate ON\n"
                                    "/./06/gate ON\n"
                                    "/../../-action/initall 1\n"
                                    ".\n"
                                    "08/mix/on ON\n"
                                    "/mix/on ON\n");
    // Strip index 6 is /ch/07, so only its gate and mix switches may change.
    t.select (6);
    Cpreset presets (*t.root, *t.local);
    // Loading still reports done even though some lines are refused.
    ASSERT_EQ (presets.loadChannelPreset (f), FileOutcome::done);

    EXPECT_EQ (t.param ("/ch/07/gate/on")->getStep(), 1);
    EXPECT_EQ (t.param ("/ch/07/mix/on")->getStep(), 1);
    // Strips 5 and 7 are /ch/06 and /ch/08, the neighbours the climbing lines aim at.
    EXPECT_EQ (editorOnlyGroups (*t.root) + written (t.root->strips[5]) + written (t.root->strips[7]), outside);
}
