// vorna-cli as a program: offline commands, and pull, push, get, set, watch
// and scene files against the simulated mixer, each a child process on loopback.

#include "tests/link/OscComTestSupport.h"

#include <oscpack/osc/OscOutboundPacketStream.h>

#include <cctype>

using namespace comtest;

namespace
{
    const std::string mixer = "127.0.0.1";

    /** A mixing state of the model family with count random values, as a
        state file of the simulated mixer and as the scene it stands for. */
    std::string randomScene (int family, int count, unsigned seed)
    {
        Croot root;
        loadFactoryDefaults (root, family);
        setRandomValues (root, count, seed);
        return sceneOf (root);
    }

    void writeFile (const std::string& path, const std::string& text)
    {
        std::ofstream (path, std::ios::binary) << text;
    }

    /** The line of text that starts with prefix (empty when there is none). */
    std::string lineStartingWith (const std::string& text, const std::string& prefix)
    {
        for (const auto& line : linesOf (text))
            if (line.rfind (prefix, 0) == 0)
                return line;
        return {};
    }

    std::string withLineReplaced (const std::string& text, const std::string& prefix, const std::string& replacement)
    {
        std::string result;
        for (const auto& line : linesOf (text))
            if (line.rfind (prefix, 0) != 0)
                result += line + "\n";
            else if (! replacement.empty())
                result += replacement + "\n";
        return result;
    }

    /** Removes a file when the test ends. */
    struct TemporaryFile
    {
        explicit TemporaryFile (const std::string& what) : path (ChildProgram::temporaryPath (what)) {}
        ~TemporaryFile() { std::remove (path.c_str()); }
        std::string read() const { return ChildProgram::readFile (path); }
        const std::string path;
    };
}

TEST (CliOfflineTest, NodesAndFactoryScene)
{
    const auto nodes = runCli ({ "nodes" });
    ASSERT_EQ (nodes.status, 0) << nodes.err;
    const auto lines = linesOf (nodes.out);
    ASSERT_EQ (lines.size(), 693u);
    EXPECT_EQ (lines.front(), "/config/chlink");
    EXPECT_EQ (lines.back(), "/fx/4/par");

    for (const auto& [model, family] : std::vector<std::pair<std::string, int>> { { "DK18", 1 }, { "DK12", 3 } })
    {
        const auto factory = runCli ({ "--model", model, "factory" });
        ASSERT_EQ (factory.status, 0) << factory.err;
        EXPECT_EQ (linesOf (factory.out).front(), "/config/chlink OFF OFF OFF OFF OFF OFF OFF OFF");
        EXPECT_EQ (factory.out.find ("/-"), std::string::npos);   // no preferences, status or snapshots

        Croot root;
        loadFactoryDefaults (root, family);
        EXPECT_EQ (factory.out, sceneOf (root)) << model;
    }
}

TEST (CliOfflineTest, TextAppliesLinesWithOfflineCouplingAndPrintsEachNode)
{
    // Linking channels 1 and 2 makes the fader move on channel 2 as well.
    const auto result = runCli ({ "text" }, "/config/chlink ON\n"
                                            "/ch/01/mix/fader -10\n"
                                            "/ch/02/mix/fader\n"
                                            "/ch/03/mix/on OFF\n");
    ASSERT_EQ (result.status, 0) << result.err;
    EXPECT_EQ (linesOf (result.out), (std::vector<std::string> {
                                         "/config/chlink ON OFF OFF OFF OFF OFF OFF OFF",
                                         "/ch/01/mix/fader -10.0",
                                         "/ch/02/mix/fader -10.0",
                                         "/ch/03/mix/on OFF" }));

    // Every bad line is reported with its number; the others still apply.
    const auto bad = runCli ({ "text" }, "/ch/01/mix/fader loud\n"
                                         "/ch/01/mix/fader -10\n"
                                         "/nowhere 1\n"
                                         "/ch/02/mix/on OFF\n"
                                         "/ch/02/mix/on\tmaybe\n");
    EXPECT_EQ (bad.status, 1);
    EXPECT_EQ (bad.err, "vorna-cli: stdin:1: cannot apply \"/ch/01/mix/fader loud\"\n"
                        "vorna-cli: stdin:3: cannot apply \"/nowhere 1\"\n"
                        "vorna-cli: stdin:5: cannot apply \"maybe\"\n");
    EXPECT_EQ (linesOf (bad.out), (std::vector<std::string> { "/ch/01/mix/fader -10.0", "/ch/02/mix/on OFF", "/ch/02/mix/on OFF" }));
}

TEST (CliOfflineTest, SceneSaveWritesTheFactoryScene)
{
    for (const std::string model : { "DK18", "PQ12" })
    {
        const auto factory = runCli ({ "--model", model, "factory" });
        ASSERT_EQ (factory.status, 0) << factory.err;

        // Once with the path as given, once relative to the working directory.
        TemporaryFile scene ("scn");
        const auto relative = juce::File (scene.path).getRelativePathFrom (juce::File::getCurrentWorkingDirectory()).toStdString();

        for (const auto& path : { scene.path, relative })
        {
            std::remove (scene.path.c_str());
            const auto saved = runCli ({ "--model", model, "scene", "save", path });
            ASSERT_EQ (saved.status, 0) << saved.err;
            EXPECT_TRUE (saved.out.empty() && saved.err.empty()) << saved.out << saved.err;
            EXPECT_EQ (scene.read(), factory.out) << model << " " << path;
            EXPECT_EQ (scene.read().find ("/-"), std::string::npos);
        }
    }
}

TEST (CliOfflineTest, SceneLoadTakesTheFilesValuesAndSkipsTheRest)
{
    const auto factory = runCli ({ "factory" });
    ASSERT_EQ (factory.status, 0) << factory.err;

    // Windows line ends, lines that name nothing, the editor's own preferences,
    // bytes above 0x7f, and an effect type change (its parameters follow, as
    // offline coupling gives the new type its defaults).
    TemporaryFile scene ("scn");
    writeFile (scene.path, "/ch/01/mix OFF -10\r\n"
                           "this names nothing\r\n"
                           "/-prefs/name Hacked\r\n"
                           "/ch/02/config \"Snare\" 3\r\n"
                           "/ch/99/mix/fader 0\r\n"
                           "\x01\xff\xfe/ch/03/mix \xff\r\n"
                           "/fx/1 HALL OFF\r\n"
                           "/ch/04/mix/fader");

    // The skipped lines are reported with their numbers and make the status 1.
    const auto loaded = runCli ({ "scene", "load", scene.path });
    EXPECT_EQ (loaded.status, 1);
    const auto at = "vorna-cli: " + scene.path + ":";
    EXPECT_EQ (loaded.err, at + "2: cannot apply \"this names nothing\"\n"
                           + at + "3: cannot apply \"/-prefs/name Hacked\"\n"
                           + at + "5: cannot apply \"/ch/99/mix/fader 0\"\n"
                           + at + "6: cannot apply \"\\xff\\xfe/ch/03/mix \\xff\"\n");

    auto expected = withLineReplaced (factory.out, "/ch/01/mix ", "/ch/01/mix OFF -10.0 ON +0");
    expected = withLineReplaced (expected, "/ch/02/config ", "/ch/02/config \"Snare\" 3 In02 U02");
    expected = withLineReplaced (expected, "/fx/1 ", "/fx/1 HALL OFF");
    const auto hallDefaults = lineStartingWith (factory.out, "/fx/2/par ");   // unit 2 starts as HALL
    ASSERT_FALSE (hallDefaults.empty());
    expected = withLineReplaced (expected, "/fx/1/par ", "/fx/1/par " + hallDefaults.substr (10));
    EXPECT_EQ (loaded.out, expected);

    const auto missing = runCli ({ "scene", "load", "/nonexistent/scene.scn" });
    EXPECT_EQ (missing.status, 1);
    EXPECT_EQ (missing.err, "vorna-cli: cannot read /nonexistent/scene.scn\n");
    EXPECT_TRUE (missing.out.empty());
}

TEST (CliOfflineTest, OptionsMayFollowTheCommand)
{
    const auto before = runCli ({ "--model", "DK16", "factory" });
    ASSERT_EQ (before.status, 0) << before.err;

    const auto version = runCli ({ "--version" });
    ASSERT_EQ (version.status, 0);
    EXPECT_EQ (version.out.rfind ("vorna-cli ", 0), 0u) << version.out;
    EXPECT_EQ (linesOf (version.out).size(), 1u) << version.out;
    EXPECT_TRUE (version.out.size() > 10 && std::isdigit (static_cast<unsigned char> (version.out[10]))) << version.out;

    struct Case { std::vector<std::string> arguments; std::string out; };
    const Case cases[] = {
        { { "factory", "--model", "DK16" }, before.out },
        { { "factory", "-q", "--model", "DK16", "--timeout", "2" }, before.out },
        { { "nodes", "--version" }, version.out },
        { { "--model", "DK16", "--", "factory" }, before.out },
    };
    for (const auto& c : cases)
    {
        const auto result = runCli (c.arguments);
        EXPECT_EQ (result.status, 0) << c.arguments[0] << " " << c.arguments[1] << ": " << result.err;
        EXPECT_EQ (result.out, c.out) << c.arguments[0] << " " << c.arguments[1];
    }

    for (const auto& arguments : std::vector<std::vector<std::string>> { { "--help" }, { "factory", "--help" } })
    {
        const auto help = runCli (arguments);
        EXPECT_EQ (help.status, 0);
        EXPECT_EQ (help.out.rfind ("usage: vorna-cli [options] COMMAND [ARGUMENTS]\n", 0), 0u) << help.out;
        EXPECT_NE (help.out.find ("--version"), std::string::npos);
    }
}

TEST (CliOfflineTest, CommandLineMistakesFailWithOneMessage)
{
    struct Case { std::vector<std::string> arguments; const char* message; };
    const Case cases[] = {
        { {}, "vorna-cli: no command given\n" },
        { { "pull", "x.scn" }, "vorna-cli: pull needs --mixer HOST\n" },
        { { "--mixer", mixer, "get" }, "vorna-cli: get needs an argument\n" },
        { { "--model", "XR18", "factory" }, "vorna-cli: unknown model \"XR18\" (DT18, DK18, DK16, DK12, PQ18 or PQ12)\n" },
        { { "--timeout", "0", "nodes" }, "vorna-cli: --timeout needs a number of seconds from 1 to 3600, not \"0\"\n" },
        { { "--window", "65", "nodes" }, "vorna-cli: --window needs a number of requests from 1 to 64, not \"65\"\n" },
        { { "dance" }, "vorna-cli: unknown command \"dance\"\n" },
        { { "scene" }, "vorna-cli: scene needs \"save FILE\" or \"load FILE\"\n" },
        { { "scene", "copy", "x.scn" }, "vorna-cli: scene needs \"save FILE\" or \"load FILE\"\n" },
        { { "scene", "load" }, "vorna-cli: scene load takes one file name\n" },
        { { "--mixer", mixer, "scene", "save", "x.scn", "y.scn" }, "vorna-cli: scene save takes one file name\n" },
        { { "factory", "--model" }, "vorna-cli: missing value after --model\n" },
        { { "factory", "--quite" }, "vorna-cli: unknown option --quite\n" },
        { { "--", "factory", "--model", "DK16" }, "vorna-cli: factory takes no arguments\n" },
        { { "factory", "--model", "XR18" }, "vorna-cli: unknown model \"XR18\" (DT18, DK18, DK16, DK12, PQ18 or PQ12)\n" },
        { { "get", "/ch/01/mix" }, "vorna-cli: get needs --mixer HOST\n" },
        { { "update", "fw.update" }, "vorna-cli: update needs --mixer HOST\n" },
        { { "--mixer", mixer, "update", "a.update", "b.update" }, "vorna-cli: update takes one file name\n" },
    };

    for (const auto& c : cases)
    {
        const auto result = runCli (c.arguments);
        EXPECT_EQ (result.status, 1) << c.message;
        EXPECT_EQ (result.err.substr (0, result.err.find ('\n') + 1), c.message);
    }
}

//==============================================================================
TEST (CliMixerTest, PullWritesTheSimulatedMixersOwnTree)
{
    // Also over a network that is not loopback: answers held, lost, reordered,
    // with up to --window requests outstanding.
    struct Case { std::vector<std::string> simOptions; std::vector<std::string> cliOptions; };
    const Case cases[] = {
        { {}, {} },
        { { "--reply", "node" }, {} },
        { { "--drop", "0.05", "--seed", "11" }, {} },
        { { "--drop", "0.05", "--seed", "11" }, { "--window", "1" } },
        { { "--latency", "2", "--drop", "0.05", "--seed", "5" }, {} },
        { { "--latency", "2", "--jitter", "1", "--drop", "0.05", "--seed", "6" }, {} },
        { { "--latency", "2", "--drop", "0.05", "--seed", "7", "--reply", "node" }, {} },
        { { "--latency", "2", "--jitter", "1", "--drop", "0.05", "--seed", "8", "--reply", "mixed" }, { "--window", "64" } },
    };

    unsigned seed = 1;
    for (const auto& c : cases)
    {
        std::string name;
        for (const auto& o : c.simOptions)
            name += o + " ";
        for (const auto& o : c.cliOptions)
            name += "cli " + o + " ";
        SCOPED_TRACE (name.empty() ? std::string ("osc replies") : name);

        TemporaryFile state ("state");
        TemporaryFile pulled ("scn");

        // Unit 1 holds unit 2's type and settings: its parameter list means
        // something else under the editor's factory type, so it must not be
        // applied before the type is.
        auto text = randomScene (1, 300, seed++);
        const auto unit2 = lineStartingWith (text, "/fx/2 ");
        const auto unit2Par = lineStartingWith (text, "/fx/2/par ");
        ASSERT_FALSE (unit2.empty() || unit2Par.empty());
        text = withLineReplaced (text, "/fx/1 ", "/fx/1 " + unit2.substr (6));
        text = withLineReplaced (text, "/fx/1/par ", "/fx/1/par " + unit2Par.substr (10));
        writeFile (state.path, "# random mixing state\n" + text);

        auto options = c.simOptions;
        options.insert (options.end(), { "--model", "DK18", "--state", state.path });
        SimProcess sim (options);
        ASSERT_TRUE (sim.ready);

        auto arguments = c.cliOptions;
        arguments.insert (arguments.end(), { "--mixer", mixer, "pull", pulled.path });
        const auto result = runCli (arguments);
        ASSERT_EQ (result.status, 0) << result.err;
        EXPECT_NE (result.err.find ("pull 100%"), std::string::npos) << result.err;

        // The simulated mixer writes its own tree to the state file as it ends.
        ASSERT_EQ (sim.stop(), 0);
        const auto own = mixingStateOf (state.read());
        EXPECT_EQ (linesOf (own).size(), 693u);
        EXPECT_NE (lineStartingWith (own, "/fx/1 "), lineStartingWith (runCli ({ "--model", "DK18", "factory" }).out, "/fx/1 "));
        EXPECT_EQ (pulled.read(), own);
    }
}

TEST (CliMixerTest, PushedSceneIsPulledBackUnchanged)
{
    TemporaryFile scene ("scn");
    TemporaryFile pulled ("scn");
    const auto text = randomScene (2, 300, 42);
    writeFile (scene.path, text);

    SimProcess sim ({ "--model", "DK16" });
    ASSERT_TRUE (sim.ready);

    const auto push = runCli ({ "--mixer", mixer, "push", scene.path });
    ASSERT_EQ (push.status, 0) << push.err;
    EXPECT_NE (push.err.find ("push 100%"), std::string::npos) << push.err;

    const auto pull = runCli ({ "--mixer", mixer, "-q", "pull", "-" });
    ASSERT_EQ (pull.status, 0) << pull.err;
    EXPECT_TRUE (pull.err.empty()) << pull.err;
    EXPECT_EQ (pull.out, text);
}

TEST (CliMixerTest, PushKeepsTheEffectSettingsOfANewType)
{
    // The mixer's unit 1 holds another type; the scene has HALL with its own
    // settings. When "/fx/1" arrives the mixer loads HALL's defaults and
    // reports them: the parameters pushed after it must still be the scene's.
    const auto factory = runCli ({ "--model", "DK18", "factory" });
    ASSERT_EQ (factory.status, 0) << factory.err;
    const auto hallDefaults = lineStartingWith (factory.out, "/fx/2/par ");   // unit 2 starts as HALL
    ASSERT_FALSE (hallDefaults.empty());
    ASSERT_EQ (lineStartingWith (factory.out, "/fx/1 ").rfind ("/fx/1 HALL", 0), std::string::npos);

    const auto rest = hallDefaults.substr (hallDefaults.find (' ', 10));   // after the pre-delay
    const auto hallParameters = "/fx/1/par 100" + rest;
    const auto text = withLineReplaced (withLineReplaced (factory.out, "/fx/1 ", "/fx/1 HALL OFF"), "/fx/1/par ", hallParameters);
    TemporaryFile scene ("scn");
    writeFile (scene.path, text);

    SimProcess sim ({ "--model", "DK18" });
    ASSERT_TRUE (sim.ready);
    const auto push = runCli ({ "--mixer", mixer, "-q", "push", scene.path });
    ASSERT_EQ (push.status, 0) << push.err;

    const auto pull = runCli ({ "--mixer", mixer, "-q", "pull", "-" });
    ASSERT_EQ (pull.status, 0) << pull.err;
    EXPECT_EQ (lineStartingWith (pull.out, "/fx/1 "), "/fx/1 HALL OFF");
    EXPECT_EQ (lineStartingWith (pull.out, "/fx/1/par "), hallParameters);
}

TEST (CliMixerTest, SetThenGetReadsTheMixersValues)
{
    SimProcess sim ({ "--model", "DK18" });
    ASSERT_TRUE (sim.ready);

    // Options after the command; values that start with '-' stay values.
    const auto set = runCli ({ "set", "/ch/01/mix/fader", "-10", "/ch/02/config/name", "Kick drum",
                               "/ch/03/mix", "OFF", "-20", "/ch/04/mix/fader", "-oo", "--mixer", mixer, "-q" });
    ASSERT_EQ (set.status, 0) << set.err;

    const auto get = runCli ({ "--mixer", mixer, "-q", "get", "/ch/01/mix/fader", "/ch/02/config/name", "/ch/03/mix/on",
                               "/ch/03/mix/fader" });
    ASSERT_EQ (get.status, 0) << get.err;
    EXPECT_EQ (linesOf (get.out), (std::vector<std::string> {
                                      "/ch/01/mix/fader -10.0",
                                      "/ch/02/config/name \"Kick drum\"",
                                      "/ch/03/mix/on OFF",
                                      "/ch/03/mix/fader -20.0" }));

    // A group prints only the line the mixer answered, not the groups below it.
    const auto group = runCli ({ "--mixer", mixer, "-q", "get", "/ch/03/mix" });
    ASSERT_EQ (group.status, 0) << group.err;
    EXPECT_EQ (group.out, "/ch/03/mix OFF -20.0 ON +0\n");

    struct Case { const char* address; const char* message; };
    const Case refused[] = {
        { "/ch/17/mix", "vorna-cli: unknown mixer address \"/ch/17/mix\"\n" },
        { "/ch/01", "vorna-cli: \"/ch/01\" holds no values of its own; name a node below it\n" },
    };
    for (const auto& c : refused)
    {
        const auto result = runCli ({ "--mixer", mixer, "get", c.address });
        EXPECT_EQ (result.status, 1) << c.address;
        EXPECT_EQ (result.err, c.message);
    }
}

TEST (CliMixerTest, SetParsesAnEffectValueByTheTypeOnTheMixer)
{
    SimProcess sim ({ "--model", "DK18" });
    ASSERT_TRUE (sim.ready);

    // Unit 2 starts as a hall; another client made it a stereo delay. A
    // later "set" alone must read the delay's time as milliseconds, not as
    // the hall's second parameter.
    ASSERT_EQ (runCli ({ "--mixer", mixer, "-q", "set", "/fx/2/type", "DLY" }).status, 0);
    const auto set = runCli ({ "--mixer", mixer, "-q", "set", "/fx/2/par/02", "740" });
    ASSERT_EQ (set.status, 0) << set.err;
    EXPECT_EQ (set.out, "/fx/2/par/02 740\n");

    const auto get = runCli ({ "--mixer", mixer, "-q", "get", "/fx/2/par/02" });
    ASSERT_EQ (get.status, 0) << get.err;
    EXPECT_EQ (get.out, "/fx/2/par/02 740\n");
}

TEST (CliMixerTest, LoadingASavedSceneSendsOnlyWhatChangedAndRereadsTheEffects)
{
    // The simulated mixer logs every datagram on standard error.
    ChildProgram sim (VORNA_SIM_PROGRAM, { "--model", "DK18", "--verbose" });
    ASSERT_TRUE (sim.waitForOutput ("listening"));

    TemporaryFile saved ("scn");
    const auto save = runCli ({ "--mixer", mixer, "-q", "scene", "save", saved.path });
    ASSERT_EQ (save.status, 0) << save.err;
    const auto pull = runCli ({ "--mixer", mixer, "-q", "pull", "-" });
    ASSERT_EQ (pull.status, 0) << pull.err;
    EXPECT_EQ (saved.read(), pull.out);

    const auto set = runCli ({ "--mixer", mixer, "-q", "set", "/ch/01/mix/fader", "-20", "/ch/02/config/name", "Changed" });
    ASSERT_EQ (set.status, 0) << set.err;

    // The saved scene with a new effect type on unit 1 and without the unit's
    // parameter list, so the mixer's own values for the new type must be read
    // back; and a line that names nothing.
    TemporaryFile scene ("scn");
    const auto text = withLineReplaced (withLineReplaced (saved.read(), "/fx/1 ", "/fx/1 HALL OFF"), "/fx/1/par ", "");
    const auto lineCount = std::to_string (linesOf (text).size());

    // With lines that cannot be applied, each is listed and nothing is sent.
    writeFile (scene.path, text + "/nowhere 1\n/-prefs/name Hacked\n");
    const auto refused = runCli ({ "--mixer", mixer, "scene", "load", scene.path });
    EXPECT_EQ (refused.status, 1);
    const auto at = "vorna-cli: " + scene.path + ":";
    EXPECT_EQ (refused.err, at + std::to_string (std::stoi (lineCount) + 1) + ": cannot apply \"/nowhere 1\"\n"
                            + at + std::to_string (std::stoi (lineCount) + 2) + ": cannot apply \"/-prefs/name Hacked\"\n"
                            + "vorna-cli: " + scene.path + ": 2 lines cannot be applied; nothing was sent\n");
    const auto unchanged = runCli ({ "--mixer", mixer, "-q", "get", "/ch/01/mix/fader", "/ch/02/config/name" });
    ASSERT_EQ (unchanged.status, 0) << unchanged.err;
    EXPECT_EQ (unchanged.out, "/ch/01/mix/fader -20.0\n/ch/02/config/name \"Changed\"\n");

    writeFile (scene.path, text);
    const auto load = runCli ({ "--mixer", mixer, "scene", "load", scene.path });
    ASSERT_EQ (load.status, 0) << load.err;
    EXPECT_TRUE (load.out.empty()) << load.out;

    // The factory values are back, and unit 1 holds the new type's defaults,
    // shown with HALL's definitions although only the list is asked for.
    const auto get = runCli ({ "--mixer", mixer, "-q", "get", "/ch/01/mix/fader", "/ch/02/config/name", "/fx/1/par", "/fx/1" });
    ASSERT_EQ (get.status, 0) << get.err;
    const auto hallDefaults = lineStartingWith (saved.read(), "/fx/2/par ");   // unit 2 starts as HALL
    EXPECT_EQ (linesOf (get.out), (std::vector<std::string> {
                                      "/ch/01/mix/fader   -oo",
                                      "/ch/02/config/name \"\"",
                                      "/fx/1/par " + hallDefaults.substr (10),
                                      "/fx/1 HALL OFF" }));

    // What the loading client sent: the three values that differ, then the
    // four effect lists requested after the type change, each answered.
    struct Logged { std::string direction, peer, address, tags; };
    std::vector<Logged> log;
    for (const auto& line : linesOf (sim.err()))
    {
        Logged l;
        std::istringstream (line) >> l.direction >> l.peer >> l.address >> l.tags;
        log.push_back (l);
    }

    std::string client;   // the only one that set the effect type
    for (const auto& l : log)
        if (l.direction == "<-" && l.address == "/fx/1/type" && l.tags.size() > 1)
            client = l.peer;
    ASSERT_FALSE (client.empty());

    std::vector<std::string> sets, afterType;
    bool typeSeen = false;
    for (const auto& [direction, peer, address, tags] : log)
    {
        if (peer != client)
            continue;

        const bool isParameter = address.rfind ("/-", 0) != 0 && address.find ('/', 1) != std::string::npos;
        if (direction == "<-" && tags.size() > 1 && isParameter)
            sets.push_back (address);
        // The mixer also reports the new type's parameters one by one (the
        // client is registered for change reports): those are not requests.
        const bool report = direction == "->" && address.find ("/par/") != std::string::npos;
        if (typeSeen && address.rfind ("/fx/", 0) == 0 && ! report)
            afterType.push_back (direction + " " + address + (tags.size() > 1 ? " values" : ""));
        typeSeen = typeSeen || address == "/fx/1/type";
    }

    EXPECT_EQ (sets, (std::vector<std::string> { "/ch/01/mix/fader", "/ch/02/config/name", "/fx/1/type" }));
    EXPECT_EQ (afterType, (std::vector<std::string> {
                              "<- /fx/1/par", "-> /fx/1/par values", "<- /fx/2/par", "-> /fx/2/par values",
                              "<- /fx/3/par", "-> /fx/3/par values", "<- /fx/4/par", "-> /fx/4/par values" }));

    const auto missing = runCli ({ "--mixer", mixer, "-q", "scene", "load", "/nonexistent/scene.scn" });
    EXPECT_EQ (missing.status, 1);
    EXPECT_EQ (missing.err, "vorna-cli: cannot read /nonexistent/scene.scn\n");
}

TEST (CliMixerTest, WatchPrintsChangesMadeByAnotherClient)
{
    SimProcess sim ({ "--model", "DK18" });
    ASSERT_TRUE (sim.ready);

    ChildProgram watch (VORNA_CLI_PROGRAM, { "--mixer", mixer, "watch" });
    const auto deadline = nowMs() + 10000;
    while (watch.err().find ("watching") == std::string::npos && nowMs() < deadline)
        juce::Thread::sleep (10);
    ASSERT_NE (watch.err().find ("watching"), std::string::npos) << watch.err();

    // Another client moves a fader on the mixer.
    juce::DatagramSocket client (false);
    ASSERT_TRUE (client.bindToPort (0, "127.0.0.1"));
    const auto set = oscMessage ("/ch/05/mix/fader", [] (osc::OutboundPacketStream& s) { s << 1.0f; });
    juce::Thread::sleep (100);   // the watcher's registration is on its way
    client.write (mixer, 10024, set.data(), static_cast<int> (set.size()));

    EXPECT_TRUE (watch.waitForOutput ("/ch/05/mix/fader +10.0\n")) << watch.out();

    watch.signal (SIGINT);
    EXPECT_EQ (watch.wait (10000), 0) << watch.err();
}

TEST (CliMixerTest, FailuresEndWithOneClearMessage)
{
    // Nobody answers.
    const auto silent = runCli ({ "--mixer", mixer, "--timeout", "1", "get", "/ch/01/mix" });
    EXPECT_EQ (silent.status, 1);
    EXPECT_EQ (silent.err, "vorna-cli: no answer from the mixer at 127.0.0.1 after 1 seconds\n");

    // Addresses that would reach more than one host are refused before anything is sent.
    for (const char* address : { "255.255.255.255", "127.255.255.255", "224.0.0.1", "0.0.0.0" })
    {
        const auto refused = runCli ({ "--mixer", address, "--timeout", "1", "get", "/ch/01/mix" });
        EXPECT_EQ (refused.status, 1) << address;
        EXPECT_EQ (refused.err, std::string ("vorna-cli: not a mixer address: ") + address
                                    + " (broadcast, multicast and 0.0.0.0 are refused)\n") << address;
    }

    {
        SimProcess old ({ "--model", "DK18", "--firmware", "1.08" });
        ASSERT_TRUE (old.ready);
        const auto result = runCli ({ "--mixer", mixer, "pull", "-" });
        EXPECT_EQ (result.status, 1);
        EXPECT_EQ (result.err, "vorna-cli: incompatible mixer firmware 1.08 (version 1.09 or later is needed)\n");
        EXPECT_TRUE (result.out.empty());
    }

    SimProcess sim ({ "--model", "DK18" });
    ASSERT_TRUE (sim.ready);
    TemporaryFile scene ("scn");
    writeFile (scene.path, "/ch/01/mix/fader -10\n\n/ch/01/nowhere 1\n/ch/02/mix/fader loud\n/-prefs/name Hacked\n");
    const auto bad = runCli ({ "--mixer", mixer, "-q", "push", scene.path });
    EXPECT_EQ (bad.status, 1);
    EXPECT_EQ (bad.err, "vorna-cli: " + scene.path + ":3: cannot apply \"/ch/01/nowhere 1\"\n"
                        "vorna-cli: " + scene.path + ":4: cannot apply \"/ch/02/mix/fader loud\"\n"
                        "vorna-cli: " + scene.path + ":5: cannot apply \"/-prefs/name Hacked\"\n"
                        "vorna-cli: " + scene.path + ": 3 lines cannot be applied; nothing was sent\n");
    const auto fader = runCli ({ "--mixer", mixer, "-q", "get", "/ch/01/mix/fader" });
    EXPECT_EQ (fader.out, "/ch/01/mix/fader   -oo\n") << fader.err;   // the good first line was not pushed either

    const auto missing = runCli ({ "--mixer", mixer, "-q", "push", "/nonexistent/scene.scn" });
    EXPECT_EQ (missing.status, 1);
    EXPECT_EQ (missing.err, "vorna-cli: cannot read /nonexistent/scene.scn\n");
}
