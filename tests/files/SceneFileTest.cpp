/*
 * Tests whole-scene files, either saved and loaded through Cpreset or applied straight away with
 * applySceneFile. Presets wraps a Cpreset with the effect-list pause set to 0 so that loads return
 * quickly. withWindowsLineEnds puts a '\r' before every '\n'. expectSameValues compares two
 * subtrees parameter by parameter, and accepts a different step when the shown text is the same.
 * The tests cover round trips, CRLF line ends, names with blanks and 8-bit bytes, lines aimed at
 * editor-only groups, malformed files, and the effect-list requests made after a load.
 */
#include "tests/files/FilesTestSupport.h"

#include "files/SceneFiles.h"

#include "model/Cfxunit.h"

using namespace filestest;

namespace
{
    /** A Cpreset on the trees, without the pause after a scene load. */
    struct Presets
    {
        explicit Presets (const Trees& t) : presets (*t.root, *t.local) { presets.setEffectListPause (0); }
        Cpreset presets;
    };

    // Each "\n" becomes "\r\n"; any '\r' already in the text is copied as it is.
    std::string withWindowsLineEnds (const std::string& text)
    {
        std::string out;
        for (char c : text)
        {
            if (c == '\n')
                out += '\r';
            out += c;
        }
        return out;
    }

    /** Each parameter of b holds a's value, or a step that a's text cannot tell apart. */
    void expectSameValues (Cnode* a, Cnode* b)
    {
        // Both subtrees are collected in the same walk order, so the counts must match before
        // parameters are paired by index.
        std::vector<Cparam*> pa, pb;
        collectParams (a, pa);
        collectParams (b, pb);
        ASSERT_EQ (pa.size(), pb.size());

        for (size_t i = 0; i < pa.size(); ++i)
        {
            // Strings must match exactly. For other types, a differing step passes when shown()
            // renders both the same, because the file holds only that text.
            if (pa[i]->getType() == ParamType::String)
            {
                EXPECT_EQ (pa[i]->getString(), pb[i]->getString()) << pa[i]->getPath();
            }
            else if (pa[i]->getStep() != pb[i]->getStep())
            {
                EXPECT_EQ (shown (pa[i]), shown (pb[i])) << pa[i]->getPath();
            }
        }
    }

    // Every path prefix listed here must be absent from a saved scene.
    const char* const editorOnlyPrefixes[] = { "/-prefs", "/-stat", "/-snap", "/-action", "/-localprefs" };
}

TEST (SceneFileTest, ASceneSavedLoadedAndSavedAgainIsTheSameFile)
{
    TempFolder temp;

    for (unsigned seed : { 11u, 12u })
    {
        std::mt19937 rng (seed);
        Trees a;
        assignRandomly (a.root.get(), rng);
        Presets pa (a);

        // A value whose text shows a neighbouring step settles once read back,
        // as it would after any load: read the tree's own scene once first.
        const auto first = temp.file ("first.scn");
        // Save, load, save: after the first load every value sits on the step its own text reads
        // back as, so saving again gives a fixed point.
        ASSERT_EQ (pa.presets.saveScene (first), FileOutcome::done);
        ASSERT_EQ (pa.presets.loadScene (first), FileOutcome::done);
        ASSERT_EQ (pa.presets.saveScene (first), FileOutcome::done);

        // A fresh tree loads the settled file and saves it again; the two files must then be byte
        // for byte the same.
        Trees b;
        Presets pb (b);
        const std::string untouched = editorOnlyGroups (*b.root);
        ASSERT_EQ (pb.presets.loadScene (first), FileOutcome::done);
        const auto second = temp.file ("second.scn");
        ASSERT_EQ (pb.presets.saveScene (second), FileOutcome::done);

        const std::string text = readBytes (first);
        // The scene must exceed 10000 bytes, a floor that rules out a nearly empty file.
        ASSERT_GT (text.size(), 10000u);
        EXPECT_EQ (readBytes (second), text) << "seed " << seed;
        // Compared: the first top-level group, then every strip, every effect unit, and the
        // routing, headamp and dca groups.
        expectSameValues (a.root->firstChildOrNull(), b.root->firstChildOrNull());
        for (int i = 0; i < Cchannel::numStrips; ++i)
            expectSameValues (a.root->strips[i], b.root->strips[i]);
        for (int i = 0; i < Croot::numFxUnits; ++i)
            expectSameValues (a.root->fxunits[i], b.root->fxunits[i]);
        expectSameValues (a.root->findNode ("routing"), b.root->findNode ("routing"));
        expectSameValues (a.root->findNode ("headamp"), b.root->findNode ("headamp"));
        expectSameValues (a.root->findNode ("dca"), b.root->findNode ("dca"));

        // The whole tree but the editor-only groups, which the scene leaves alone.
        EXPECT_NE (text.find ("\n/headamp/24 "), std::string::npos) << "the last group fits";
        // The search includes a leading "\n", so only prefixes at the start of a line count.
        for (const char* prefix : editorOnlyPrefixes)
            EXPECT_EQ (text.find (std::string ("\n") + prefix), std::string::npos) << prefix;
        EXPECT_EQ (editorOnlyGroups (*b.root), untouched);
    }
}

TEST (SceneFileTest, WindowsLineEndsLoadAsLineFeeds)
{
    TempFolder temp;
    std::mt19937 rng (5);
    Trees a;
    assignRandomly (a.root.get(), rng);
    Presets pa (a);
    const auto original = temp.file ("unix.scn");
    ASSERT_EQ (pa.presets.saveScene (original), FileOutcome::done);
    ASSERT_EQ (pa.presets.loadScene (original), FileOutcome::done);   // settle, as above
    ASSERT_EQ (pa.presets.saveScene (original), FileOutcome::done);

    // The same bytes with CRLF line ends.
    const auto windows = temp.writeBytes ("windows.scn", withWindowsLineEnds (readBytes (original)));

    Trees b, c;
    Presets pb (b), pc (c);
    ASSERT_EQ (pb.presets.loadScene (original), FileOutcome::done);
    ASSERT_EQ (pc.presets.loadScene (windows), FileOutcome::done);
    // Both trees must match, and written() of the root must equal the saved file's bytes.
    EXPECT_EQ (written (c.root.get()), written (b.root.get()));
    EXPECT_EQ (written (c.root.get()), readBytes (original));

    // Applied at once instead of as a job: the same tree.
    Trees d;
    bool all = false;
    // The third argument is set to whether every line was applied.
    ASSERT_TRUE (applySceneFile (windows, *d.root, &all));
    EXPECT_TRUE (all);
    EXPECT_EQ (written (d.root.get()), written (b.root.get()));
}

TEST (SceneFileTest, NamesWithBlanksAndEightBitBytesSurviveByteForByte)
{
    TempFolder temp;
    Trees a;
    // The names include leading, trailing and double blanks, 8-bit bytes, slashes, a backslash,
    // '#', '%' and an empty name.
    const std::string names[] = { "Kick In", "  two  blanks ", "\x80\x93\x94\xe9\xff", "a/b\\c#%", "" };
    for (int i = 0; i < (int) std::size (names); ++i)
        a.root->strips[i]->config->name->setString (names[i].data(), (int) names[i].size());

    Presets pa (a);
    const auto f = temp.file ("names.scn");
    ASSERT_EQ (pa.presets.saveScene (f), FileOutcome::done);
    // The 8-bit bytes are written raw between the quotes.
    EXPECT_NE (readBytes (f).find ("/ch/03/config \"\x80\x93\x94\xe9\xff\" "), std::string::npos);

    Trees b;
    Presets pb (b);
    ASSERT_EQ (pb.presets.loadScene (f), FileOutcome::done);
    for (int i = 0; i < (int) std::size (names); ++i)
        EXPECT_EQ (b.root->strips[i]->config->name->getString(), names[i]) << i;
}

TEST (SceneFileTest, SceneLinesForEditorOnlyGroupsNeverAct)
{
    TempFolder temp;
    Trees t;
    Presets p (t);
    const std::string before = editorOnlyGroups (*t.root);

    // These lines reach the editor-only groups in several ways: directly, by climbing with "..",
    // by setting "/-prefs" as the context for a relative "lan/mode", and by a bare "/" line with
    // values. Only the last line is expected to act.
    const auto f = temp.writeBytes ("shared.scn",
                                    "/-action/initall 1\n"
                                    "/-prefs/lan/mode 1\n"
                                    "/-snap/delete 3\n"
                                    "/-snap/load 3\n"
                                    "/ch/01/../-snap/delete 3\n"
                                    "/-prefs\n"
                                    "lan/mode 1\n"
                                    "/ 1 1 1 1\n"
                                    "/ch/01/mix/fader -10\n");
    // Installed before the load, so the text job ('X') and the change records are captured rather
    // than queued.
    QueueStandIn queue;
    ASSERT_EQ (p.presets.loadScene (f), FileOutcome::done);
    // drain counts the jobs started from position 0; the load posts exactly one.
    EXPECT_EQ (queue.drain(), 1) << "one text job";

    EXPECT_EQ (editorOnlyGroups (*t.root), before);
    EXPECT_EQ (t.param ("/ch/01/mix/fader")->getStep(), 512);
    // Exactly one 'N' record is posted, and it is for the fader.
    ASSERT_EQ (queue.count ('N'), 1);
    EXPECT_EQ (queue.records[0].pointer, t.param ("/ch/01/mix/fader"));

    Trees u;
    bool all = true;
    ASSERT_TRUE (applySceneFile (f, *u.root, &all));
    // applySceneFile still returns true, but the refused lines clear the flag.
    EXPECT_FALSE (all) << "refused lines count as failed";
    EXPECT_EQ (editorOnlyGroups (*u.root), before);
    EXPECT_EQ (u.param ("/ch/01/mix/fader")->getStep(), 512);
    // A file that is not there makes applySceneFile return false.
    EXPECT_FALSE (applySceneFile (temp.file ("gone.scn"), *u.root));
}

TEST (SceneFileTest, DamagedFilesLoadWhatTheyCan)
{
    TempFolder temp;
    Trees t;
    Presets p (t);
    const std::string before = editorOnlyGroups (*t.root);

    std::string damaged;
    // Malformed input, one case per line: NULs before a valid line, invalid UTF-8, a 5000-byte
    // line, an unterminated quote, a value pushed far along by blanks, a NUL inside "ON", 600
    // digits, and no final line feed.
    damaged += std::string ("\0\0\0/ch/01/mix/fader -10\n", 25);
    damaged += "garbage \xff\xfe\xc3\x28 \xed\xa0\x80 tokens\n";
    damaged += std::string (5000, 'y') + "\n";
    damaged += "/ch/02/mix/on ON\n";
    damaged += "/ch/03/config/name \"unterminated\n";
    damaged += "/ch/04/mix" + std::string (3000, ' ') + "ON\n";   // the value lands on a line of its own
    damaged += std::string ("/ch/05/mix/on O\0N\n", 18);
    damaged += "/ch/06/mix/fader " + std::string (600, '9') + "\n";
    damaged += "/ch/07/mix/on ON";                                  // no final line feed
    const auto f = temp.writeBytes ("damaged.scn", damaged);

    ASSERT_EQ (p.presets.loadScene (f), FileOutcome::done);
    // The leading NULs do not stop the fader line from applying.
    EXPECT_EQ (t.param ("/ch/01/mix/fader")->getStep(), 512);
    EXPECT_EQ (t.param ("/ch/02/mix/on")->getStep(), 1);
    // The unterminated quote takes the rest of the line as the name.
    EXPECT_EQ (t.param ("/ch/03/config/name")->getString(), "unterminated");
    EXPECT_EQ (t.param ("/ch/04/mix/on")->getStep(), 0);
    // "O\0N" does not read as ON, so the step stays at 0.
    EXPECT_EQ (t.param ("/ch/05/mix/on")->getStep(), 0);
    // The last line applies even though no line feed ends it.
    EXPECT_EQ (t.param ("/ch/07/mix/on")->getStep(), 1);
    EXPECT_EQ (editorOnlyGroups (*t.root), before);

    // Random bytes of every kind: bounded work, no crash, no editor-only change.
    std::mt19937 rng (3);
    // 200 rounds of random bytes, each up to 3000 long, with up to 20 path or quote pieces
    // inserted at random places.
    for (int round = 0; round < 200; ++round)
    {
        std::string noise ((size_t) std::uniform_int_distribution<int> (0, 3000) (rng), ' ');
        for (auto& c : noise)
            c = static_cast<char> (std::uniform_int_distribution<int> (0, 255) (rng));
        const std::string pieces[] = { "/ch/01/mix ", "/-action/", "/fx/1/par ", "/", " \"", "../", "\n" };
        // The emptiness check keeps noise.size() - 1 from wrapping around when the noise string
        // has length 0.
        for (int k = 0; k < 20 && ! noise.empty(); ++k)
        {
            const auto& piece = pieces[std::uniform_int_distribution<int> (0, 6) (rng)];
            noise.insert (std::uniform_int_distribution<size_t> (0, noise.size() - 1) (rng), piece);
        }
        // Every load of noise must still report done.
        ASSERT_EQ (p.presets.loadScene (temp.writeBytes ("noise.scn", noise)), FileOutcome::done);
    }
    EXPECT_EQ (editorOnlyGroups (*t.root), before);
}

TEST (SceneFileTest, ASceneLoadRequestsTheFourEffectListsAfterItsPause)
{
    TempFolder temp;
    Trees t;
    Cpreset presets (*t.root, *t.local);
    std::vector<std::string> requested;
    // Records each node path the Cpreset requests.
    presets.setNodeRequester ([&requested] (const char* a) { requested.push_back (a); });

    const auto f = temp.writeBytes ("fx.scn", "/fx/1 HALL OFF\n");
    // This Cpreset keeps its default pause, so the load must take at least 495 ms before it makes
    // its requests.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    ASSERT_EQ (presets.loadScene (f), FileOutcome::done);
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 495.0) << "the pause comes before the requests";
    // One request per effect unit's parameter list, in unit order 1 to 4.
    EXPECT_EQ (requested, (std::vector<std::string> { "/fx/1/par", "/fx/2/par", "/fx/3/par", "/fx/4/par" }));

    // A chooser that was cancelled, or a file that is gone, requests nothing.
    requested.clear();
    // The pause is set to 0 so the two loads below return at once.
    presets.setEffectListPause (0);
    EXPECT_EQ (presets.loadScene (juce::File()), FileOutcome::cancelled);
    EXPECT_EQ (presets.loadScene (temp.file ("gone.scn")), FileOutcome::missing);
    EXPECT_TRUE (requested.empty());
}
