/*
 * Tests routing scenes, which are files of source and output lines recalled one section at a time.
 * sectionText renders one of six sections as text: channel input sources, return sources, or one
 * of four ranges of root.outputs. restOf renders everything else, and setScope sets the six recall
 * switches in the local tree. The tests check the order and extension of a saved scene, that a
 * load changes only the sections switched on, and that selectRoutingSceneLines keeps only the
 * lines whose named node lies in a switched-on section.
 */
#include "tests/files/FilesTestSupport.h"

#include "files/RoutingScene.h"

#include <array>

using namespace filestest;

namespace
{
    // The order must match the recall switches, because setScope writes on[i] into recalscope[i].
    enum Section { inputSources, returnSources, usbOutputs, kesaOutputs, auxOutputs, mainOutputs, numSections };

    /** What a section of the routing holds, as text. */
    std::string sectionText (const Croot& root, int section)
    {
        std::string s;
        // Appends the text of outputs[first] through outputs[first + count - 1].
        const auto range = [&] (int first, int count)
        {
            for (int i = first; i < first + count; ++i)
                s += written (root.outputs[i]);
        };

        switch (section)
        {
            case inputSources:
                // Only strips 0 to 15 have an input source here; return sources cover strips 0 to
                // 20.
                for (int i = 0; i < 16; ++i)
                    s += written (root.strips[i]->config->insrc);
                break;
            case returnSources:
                for (int i = 0; i < 21; ++i)
                    s += written (root.strips[i]->config->rtnsrc);
                break;
            // Index ranges within root.outputs: main is 0 to 1, aux 2 to 7, kesa 8 to 23 and usb
            // 24 to 41. These match the counts 2, 6, 16 and 18 that the saved file lists.
            case usbOutputs:  range (24, 18); break;
            case kesaOutputs: range (8, 16); break;
            case auxOutputs:  range (2, 6); break;
            default:          range (0, 2); break;
        }
        return s;
    }

    /** Everything but the routing and the channel and return configurations. */
    std::string restOf (const Croot& root)
    {
        std::string s;
        for (const Cnode* c = root.firstChildOrNull(); c != nullptr; c = c->nextSibling())
        {
            const std::string name = c->getName();
            // The routing, ch and rtn groups are skipped here. The strips are then added back
            // without their config, and with only the config's name and colour, so any change a
            // load makes to them would show.
            if (name != "routing" && name != "ch" && name != "rtn")
                s += written (c);
        }
        for (int i = 0; i < 21; ++i)
            for (const Cnode* c = root.strips[i]->firstChildOrNull(); c != nullptr; c = c->nextSibling())
                if (c != root.strips[i]->config)
                    s += written (c);
        for (int i = 0; i < 21; ++i)
            s += written (root.strips[i]->config->name) + written (root.strips[i]->config->color);
        return s + editorOnlyGroups (root);
    }

    void setScope (Clocal& local, const std::array<int, numSections>& on)
    {
        for (int i = 0; i < numSections; ++i)
            local.routing->recalscope[i]->setStep (on[(size_t) i]);
    }
}

TEST (RoutingSceneTest, ARoutingSceneHoldsTheSourcesAndTheOutputsInTableOrder)
{
    TempFolder temp;
    Trees t;
    Cpreset presets (*t.root, *t.local);
    const auto f = temp.file ("routing.scn");
    // The file is saved as routing.txt but is expected as routing.scn.
    ASSERT_EQ (presets.saveRoutingScene (temp.file ("routing.txt")), FileOutcome::done);
    EXPECT_TRUE (f.existsAsFile()) << "the extension becomes .scn";

    std::vector<std::string> expected;
    char line[64];
    // Expected order: 16 channel input sources, 16 channel return sources, the aux return, returns
    // 1 to 4, then the outputs main, aux, kesa and usb.
    for (int i = 1; i <= 16; ++i)
        expected.push_back ((std::snprintf (line, sizeof (line), "/ch/%02d/config/insrc", i), line));
    for (int i = 1; i <= 16; ++i)
        expected.push_back ((std::snprintf (line, sizeof (line), "/ch/%02d/config/rtnsrc", i), line));
    expected.push_back ("/rtn/aux/config/rtnsrc");
    for (int i = 1; i <= 4; ++i)
        expected.push_back ((std::snprintf (line, sizeof (line), "/rtn/%d/config/rtnsrc", i), line));
    const std::pair<const char*, int> outputs[] = { { "main", 2 }, { "aux", 6 }, { "kesa", 16 }, { "usb", 18 } };
    for (const auto& [group, count] : outputs)
        for (int i = 1; i <= count; ++i)
            expected.push_back ((std::snprintf (line, sizeof (line), "/routing/%s/%02d", group, i), line));

    const std::string text = readBytes (f);
    std::vector<std::string> addresses;
    size_t start = 0;
    for (size_t end; (end = text.find ('\n', start)) != std::string::npos; start = end + 1)
        addresses.push_back (text.substr (start, text.find (' ', start) - start));
    EXPECT_EQ (addresses, expected);
    // The text just written also stays in the Cpreset buffer.
    EXPECT_EQ (std::string (presets.getText(), (size_t) presets.getLength()), text) << "kept in the preset buffer";
    // The first line of a fresh tree, which is 25 bytes including its line feed.
    EXPECT_EQ (text.substr (0, 25), "/ch/01/config/insrc In01\n");
}

TEST (RoutingSceneTest, OnlyTheRecalledSectionsChange)
{
    TempFolder temp;
    Trees a;
    std::mt19937 rng (6);
    assignRandomly (a.root.get(), rng);
    Cpreset pa (*a.root, *a.local);
    const auto f = temp.file ("routing.scn");
    ASSERT_EQ (pa.saveRoutingScene (f), FileOutcome::done);

    const Trees fresh;
    // Every section must differ from a fresh tree, or a section that failed to load could not be
    // told from one left alone.
    for (int s = 0; s < numSections; ++s)
        ASSERT_NE (sectionText (*a.root, s), sectionText (*fresh.root, s)) << "the source differs in section " << s;

    // The scopes cover each section alone, a mix of three, none, and all six.
    const std::array<int, numSections> scopes[] = {
        { 1, 0, 0, 0, 0, 0 }, { 0, 1, 0, 0, 0, 0 }, { 0, 0, 1, 0, 0, 0 }, { 0, 0, 0, 1, 0, 0 },
        { 0, 0, 0, 0, 1, 0 }, { 0, 0, 0, 0, 0, 1 }, { 1, 0, 1, 0, 1, 0 }, { 0, 0, 0, 0, 0, 0 },
        { 1, 1, 1, 1, 1, 1 },
    };

    for (const auto& on : scopes)
    {
        Trees b;
        setScope (*b.local, on);
        const std::string rest = restOf (*b.root);
        Cpreset pb (*b.root, *b.local);
        ASSERT_EQ (pb.loadRoutingScene (f), FileOutcome::done);

        for (int s = 0; s < numSections; ++s)
            EXPECT_EQ (sectionText (*b.root, s), sectionText (on[(size_t) s] ? *a.root : *fresh.root, s))
                << "section " << s << " switch " << on[(size_t) s];
        // Nothing outside the routing changes, whatever the scope.
        EXPECT_EQ (restOf (*b.root), rest);
    }
}

TEST (RoutingSceneTest, WholeConfigurationLinesGiveOnlyTheirSources)
{
    Trees t;
    const std::string text =
        "/ch/03/config \"Kick In\" 5 In07 U09\n"
        "  ch/04/config \"Snare\" 6 #2 U11\n"                     // no '/': read from the root as well
        "/ch/05/config \"no sources\" 7\n"
        "rtn/aux/config \"Aux\" 3 U0304\n"
        "/rtn/2/config \"FX\" 4 U0910\n"
        "/ch/06/config/insrc/../../../-action/initall 1\n"
        "/routing/usb/01/../../../-action/initall 1\n"
        "/routing/usb/./kesa/01 U05 IN\n"                          // climbs into another section
        "routing/kesa/02 Ch03 IN\n"
        "/routing/main ON\n"
        "/ch/07/mix/on ON\n";

    struct Case { std::array<int, numSections> on; const char* expected; };
    // Worked through: with only input sources on, "/ch/03/config ... In07 U09" gives
    // "/ch/03/config/insrc In07". With return sources on, the same line gives rtnsrc U09, and the
    // aux return, which has one source, gives U0304. ch/05 has no sources and gives nothing. The
    // "/routing/usb/./kesa/01" line resolves to kesa/01, so usb alone gives "" and kesa gets both
    // kesa lines. Lines that climb out with "..", and the mix line, appear in no case.
    const Case cases[] = {
        { { 1, 0, 0, 0, 0, 0 }, "/ch/03/config/insrc In07\n/ch/04/config/insrc #2\n" },
        { { 0, 1, 0, 0, 0, 0 }, "/ch/03/config/rtnsrc U09\n/ch/04/config/rtnsrc U11\n"
                                "/rtn/aux/config/rtnsrc U0304\n/rtn/2/config/rtnsrc U0910\n" },
        // Sections go by the node a line names, not by how its path begins.
        { { 0, 0, 1, 0, 0, 0 }, "" },
        { { 0, 0, 0, 1, 0, 0 }, "/routing/kesa/01 U05 IN\n/routing/kesa/02 Ch03 IN\n" },
        { { 0, 0, 0, 0, 0, 1 }, "/routing/main ON\n" },
    };

    for (const auto& c : cases)
    {
        // The six switches, in the order of the Section enum.
        RoutingRecallScope scope { c.on[0] != 0, c.on[1] != 0, c.on[2] != 0, c.on[3] != 0, c.on[4] != 0, c.on[5] != 0 };
        EXPECT_EQ (selectRoutingSceneLines (*t.root, text.data(), (int) text.size(), scope), c.expected);
    }

    // Applied: the sources change, the names and colours do not.
    TempFolder temp;
    // Only the input and return source switches are on.
    setScope (*t.local, { 1, 1, 0, 0, 0, 0 });
    Cpreset presets (*t.root, *t.local);
    const std::string before = editorOnlyGroups (*t.root);
    ASSERT_EQ (presets.loadRoutingScene (temp.writeBytes ("configs.scn", text)), FileOutcome::done);
    EXPECT_EQ (t.param ("/ch/03/config/insrc")->getString(), "In07");
    EXPECT_EQ (t.param ("/ch/03/config/rtnsrc")->getString(), "U09");
    EXPECT_EQ (t.param ("/ch/04/config/insrc")->getString(), "In03");
    EXPECT_EQ (t.param ("/rtn/aux/config/rtnsrc")->getString(), "U0304");
    // The config line carried "Kick In" and 5, yet the name stays empty and the colour stays at
    // step 0.
    EXPECT_EQ (t.param ("/ch/03/config/name")->getString(), "");
    EXPECT_EQ (t.param ("/ch/03/config/color")->getStep(), 0);
    // A mix line belongs to no section, so it is not applied.
    EXPECT_EQ (t.param ("/ch/07/mix/on")->getStep(), 0);
    EXPECT_EQ (editorOnlyGroups (*t.root), before);
}
