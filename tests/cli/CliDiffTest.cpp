// vorna-cli diff: two scene files, or a file and the simulated mixer's state,
// compared node by node; exit status as diff's.

#include "tests/link/OscComTestSupport.h"

#include "model/NodeText.h"

using namespace comtest;

namespace
{
    // The simulated mixer runs on this machine, so every test that talks to it passes this
    // loopback address as --mixer.
    const std::string mixer = "127.0.0.1";

    /** A scene file that goes away when the test ends. */
    struct SceneFile
    {
        explicit SceneFile (const std::string& text) : path (ChildProgram::temporaryPath ("scn"))
        {
            // Binary mode writes the text byte for byte, so the "\r\n" line ends of the second
            // test reach vorna-cli unchanged.
            std::ofstream (path, std::ios::binary) << text;
        }
        // The file is deleted when the object goes out of scope, so a SceneFile must outlive every
        // runCli call that reads its path.
        ~SceneFile() { std::remove (path.c_str()); }
        const std::string path;
    };

    /** The factory scene of a model family with lines applied, and the line
        of each address given, as that scene writes it. */
    struct EditedScene
    {
        // Family picks the factory tree: the tests pair 1 with DK18, 2 with DK16 and 3 with PQ12.
        EditedScene (int family, const std::vector<std::string>& lines)
        {
            Croot root;
            loadFactoryDefaults (root, family);
            Cnode* context = &root;
            // Lines apply in order and may move context, so a later relative address resolves
            // against it; a line that fails to apply fails the test and names the line.
            for (const auto& line : lines)
                EXPECT_TRUE (applyTextLine (line.c_str(), &root, context)) << line;
            // Text is what sceneOf writes, so lineOf yields lines in the writer's own form, which
            // diff prints, not in the form the input lines were given.
            text = sceneOf (root);
        }

        std::string lineOf (const std::string& address) const
        {
            for (const auto& line : linesOf (text))
                if (line.rfind (address + " ", 0) == 0)
                    return line;
            return {};
        }

        std::string text;
    };
}

TEST (CliDiffTest, OneFaderAndOneNameGiveTwoPairsInTreeOrder)
{
    const EditedScene before (1, {});
    const EditedScene after (1, { "/ch/07/config \"Snare top\"", "/ch/02/mix/fader -12" });
    const SceneFile a (before.text), b (after.text);

    const auto result = runCli ({ "diff", a.path, b.path });
    // Like diff, status 1 means the sides differ and 0 means they are equal; each changed node
    // gives a "-" line then a "+" line.
    EXPECT_EQ (result.status, 1) << result.err;
    EXPECT_TRUE (result.err.empty()) << result.err;
    // Channel 2 comes before channel 7 although the edits were given the other way round, because
    // output follows tree order, not edit order.
    EXPECT_EQ (linesOf (result.out), (std::vector<std::string> {
                                         "-" + before.lineOf ("/ch/02/mix"),
                                         "+" + after.lineOf ("/ch/02/mix"),
                                         "-" + before.lineOf ("/ch/07/config"),
                                         "+" + after.lineOf ("/ch/07/config") }));
    // The name is written quoted, so the changed config line is told apart from the factory one.
    EXPECT_NE (after.lineOf ("/ch/07/config").find ("\"Snare top\""), std::string::npos);

    // The other way round, the signs swap; a file against itself is equal.
    const auto reversed = runCli ({ "diff", b.path, a.path });
    EXPECT_EQ (reversed.status, 1);
    EXPECT_EQ (linesOf (reversed.out).front(), "-" + after.lineOf ("/ch/02/mix"));
    const auto same = runCli ({ "diff", a.path, a.path });
    EXPECT_EQ (same.status, 0) << same.err;
    EXPECT_TRUE (same.out.empty()) << same.out;
}

TEST (CliDiffTest, FilesAreComparedAsTheyLoadIntoTheChosenFactoryTree)
{
    // A file of one line stands for the factory scene of --model with that
    // line; written in another form (context line, relative address) it is
    // the same scene.
    const SceneFile oneLine ("/ch/01/mix/fader -10\n");
    // A context line "/ch/01", then the relative "mix/fader -10.0", with CRLF ends, loads to the
    // same tree as the single absolute line.
    const SceneFile sameInOtherForm ("/ch/01\r\nmix/fader -10.0\r\n");
    const auto equal = runCli ({ "diff", oneLine.path, sameInOtherForm.path });
    EXPECT_EQ (equal.status, 0) << equal.out << equal.err;

    for (const auto& [model, family] : std::vector<std::pair<std::string, int>> { { "DK18", 1 }, { "PQ12", 3 } })
    {
        const SceneFile factory (EditedScene (family, {}).text);
        const auto result = runCli ({ "--model", model, "diff", factory.path, oneLine.path });
        // The one-line file loads into the factory tree of --model, so against that model's
        // factory scene only /ch/01/mix differs, giving exactly two lines.
        EXPECT_EQ (result.status, 1) << model << result.err;
        EXPECT_EQ (linesOf (result.out).size(), 2u) << model << result.out;
        EXPECT_EQ (linesOf (result.out).back(), "+" + EditedScene (family, { "/ch/01/mix/fader -10" }).lineOf ("/ch/01/mix"));
    }
}

TEST (CliDiffTest, TroubleEndsWithStatusTwo)
{
    const SceneFile good ("/ch/01/mix/fader -10\n");
    const SceneFile bad ("/ch/01/mix/fader -10\n/ch/01/mix/fader loud\n/-prefs/name X\n");
    const std::string missing = ChildProgram::temporaryPath ("missing");

    struct Case { std::vector<std::string> arguments; std::string firstError; };
    const Case cases[] = {
        { { "diff", good.path, missing }, "vorna-cli: cannot read " + missing },
        { { "diff", good.path, bad.path }, "vorna-cli: " + bad.path + ":2: cannot apply \"/ch/01/mix/fader loud\"" },
        { { "diff", good.path }, "vorna-cli: diff compares two sides: scene files or \"mixer\"" },
        { { "diff", good.path, good.path, good.path }, "vorna-cli: diff compares two sides: scene files or \"mixer\"" },
        { { "diff", "mixer", good.path }, "vorna-cli: diff with \"mixer\" needs --mixer HOST" },
        { { "--mixer", "no.such.host.invalid", "diff", "mixer", good.path }, "vorna-cli: cannot resolve the mixer address" },
    };
    for (const auto& c : cases)
    {
        const auto result = runCli (c.arguments);
        // Status 2 marks trouble, kept apart from 1 for "differ"; only the start of stderr is
        // checked because more lines may follow.
        EXPECT_EQ (result.status, 2) << c.firstError;
        EXPECT_EQ (result.err.rfind (c.firstError, 0), 0u) << result.err;
        EXPECT_TRUE (result.out.empty()) << result.out;
    }

    // Both bad lines of the file are listed (the '-' group one included).
    const auto listed = runCli ({ "diff", bad.path, good.path });
    EXPECT_NE (listed.err.find (bad.path + ":3: cannot apply"), std::string::npos) << listed.err;
}

TEST (CliDiffTest, APushedSceneEqualsTheMixerUntilAnotherClientChangesIt)
{
    SimProcess sim ({ "--model", "DK16" });
    ASSERT_TRUE (sim.ready);

    Croot root;
    loadFactoryDefaults (root, 2);
    // Three hundred random values, seed 47, on the family 2 tree that matches the DK16 mixer
    // started above.
    setRandomValues (root, 300, 47);
    const SceneFile scene (sceneOf (root));

    const auto push = runCli ({ "--mixer", mixer, "-q", "push", scene.path });
    ASSERT_EQ (push.status, 0) << push.err;

    const auto equal = runCli ({ "--mixer", mixer, "-q", "diff", scene.path, "mixer" });
    EXPECT_EQ (equal.status, 0) << equal.out << equal.err;
    EXPECT_TRUE (equal.out.empty()) << equal.out;

    // A separate "set" run changes the mixer behind the pushed file, as another client would.
    const auto set = runCli ({ "--mixer", mixer, "set", "/ch/05/mix/on", "OFF", "/ch/05/mix/fader", "-30" });
    ASSERT_EQ (set.status, 0) << set.err;

    const auto changed = runCli ({ "--mixer", mixer, "-q", "diff", scene.path, "mixer" });
    EXPECT_EQ (changed.status, 1) << changed.err;
    const auto lines = linesOf (changed.out);
    ASSERT_EQ (lines.size(), 2u) << changed.out;
    EXPECT_EQ (lines[0].rfind ("-/ch/05/mix ", 0), 0u) << lines[0];
    // Only the prefix is checked: the on switch and fader show the new values, and the rest of the
    // group line is left to the scene.
    EXPECT_EQ (lines[1].rfind ("+/ch/05/mix OFF -30.0 ", 0), 0u) << lines[1];
}
