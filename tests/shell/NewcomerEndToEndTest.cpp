// A newcomer's first session, from the outside and with real input events
// only: the simulated mixer and the editor run as separate processes on an X
// server of the test's own; xdotool presses F9, picks the mixer in the
// Connection page's table, presses Connect, answers "Mixer -> PC", drags a
// fader; vorna-cli reads the fader back as a second client; the window's
// close button (WM_DELETE_WINDOW, as a window manager sends it) quits the
// editor, which leaves its state file behind.
//
// Click positions are the pages' own layout, relative to the X windows found
// by their titles. Every wait is on something the test can see (a window, a
// title, a pixel colour, an answer of the mixer), bounded.

#include "tests/shell/ShellTestSupport.h"

#include "tests/support/ChildProcess.h"

#include <cstdlib>
#include <map>
#include <thread>

#if defined (VORNA_SIM_PROGRAM) && defined (VORNA_EDIT_PROGRAM) && defined (VORNA_CLI_PROGRAM)

using namespace shelltest;

namespace
{
    using testsupport::ChildProcess;
    using testsupport::nowMs;

    const std::string helperScript = std::string (VORNA_SOURCE_DIR) + "/tests/shell/x11_client.py";
    const std::string python = "/usr/bin/python3";
    const std::string mixerName = "Stage Left";

    // The Setup window: its border (1) and title bar (26), the page set's
    // 2-pixel margin and tab bar (38, for the tab icons); the Connection page
    // below them.
    const juce::Point<int> connectPageInSetup { 1 + 2, 1 + 26 + 2 + 38 };
    // On the page: the device table at (15, 86), one pixel of outline, a
    // 28-pixel header, rows of 22; the "Connect" button at (480, 20) 100 x 25.
    const juce::Rectangle<int> firstRowOnPage { 15 + 1, 86 + 1 + 28, 288, 22 };
    const juce::Point<int> connectButtonOnPage { 480 + 50, 20 + 12 };
    const juce::String markedRowColour = "42f2e8";   // the accent lines of the marked row

    // The main window (no window manager: no frame): the mixer page's strips
    // 47 wide from y = 712 - 370; input 3's fader at (4, 107) in its strip,
    // its slider the middle 60 % of the fader's 40 x 200.
    const juce::Point<int> input3Fader { 47 * 2 + 4 + 20, 712 - 370 + 107 + 100 };

    std::string programInPath (const std::string& name)
    {
        const char* path = std::getenv ("PATH");
        for (const auto& folder : juce::StringArray::fromTokens (path != nullptr ? path : "", ":", ""))
        {
            const auto f = juce::File (folder).getChildFile (juce::String (name));
            if (folder.isNotEmpty() && f.existsAsFile())
                return f.getFullPathName().toStdString();
        }
        return {};
    }

    void sleepMs (int ms) { std::this_thread::sleep_for (std::chrono::milliseconds (ms)); }

    /** Runs until condition holds or timeoutMs passed; true when it held. */
    bool waitFor (const std::function<bool()>& condition, int timeoutMs, int gapMs = 100)
    {
        const auto deadline = nowMs() + timeoutMs;
        for (;;)
        {
            if (condition())
                return true;
            if (nowMs() > deadline)
                return false;
            sleepMs (gapMs);
        }
    }

    /** A bare X server on a free display, kept from resetting so that the
        atoms the helper creates stay when the helper leaves. */
    class XServer
    {
    public:
        XServer()
            : server (programInPath ("Xvfb"), { "-displayfd", "1", "-noreset", "-nolisten", "tcp",
                                                "-screen", "0", "1400x900x24" })
        {
            if (server.waitForOutput ("\n", 20000))
                display = ":" + juce::String (server.out()).trim().toStdString();
        }

        ~XServer()
        {
            server.signal (SIGTERM);
            server.wait (5000);
        }

        bool ready() const { return ! display.empty(); }
        std::string environment() const { return "DISPLAY=" + display; }

        struct Result { int status; juce::String out; };

        /** A tool run against this server to its end (killed after timeoutMs). */
        Result run (const std::string& program, std::vector<std::string> arguments, int timeoutMs = 15000) const
        {
            ChildProcess tool (program, std::move (arguments), { {}, { environment() }, false });
            const int status = tool.wait (timeoutMs);
            return { status, juce::String (tool.out() + tool.err()).trim() };
        }

        Result xdotool (std::vector<std::string> arguments) const { return run ("/usr/bin/xdotool", std::move (arguments)); }

        /** The window manager's part: tests/shell/x11_client.py COMMAND DISPLAY ARGUMENTS. */
        Result helper (const std::string& command, std::vector<std::string> arguments = {}) const
        {
            arguments.insert (arguments.begin(), { helperScript, command, display });
            return run (python, std::move (arguments));
        }

        /** The first visible window whose title matches the pattern, or empty. */
        juce::String findWindow (const juce::String& pattern) const
        {
            const auto r = xdotool ({ "search", "--onlyvisible", "--name", pattern.toStdString() });
            return r.status == 0 ? juce::StringArray::fromLines (r.out)[0].trim() : juce::String();
        }

        juce::String windowName (const juce::String& window) const
        {
            return xdotool ({ "getwindowname", window.toStdString() }).out;
        }

        juce::Rectangle<int> geometry (const juce::String& window) const
        {
            std::map<juce::String, int> v;
            for (const auto& line : juce::StringArray::fromLines (xdotool ({ "getwindowgeometry", "--shell", window.toStdString() }).out))
                v[line.upToFirstOccurrenceOf ("=", false, false)] = line.fromFirstOccurrenceOf ("=", false, false).getIntValue();
            return { v["X"], v["Y"], v["WIDTH"], v["HEIGHT"] };
        }

        bool click (const juce::String& window, juce::Point<int> at) const
        {
            return xdotool ({ "mousemove", "--window", window.toStdString(), std::to_string (at.x), std::to_string (at.y),
                              "click", "1" }).status == 0;
        }

        std::string display;

    private:
        ChildProcess server;
    };

    /** vorna-cli, the second client; its standard output, or "failed: ...". */
    juce::String runCli (std::vector<std::string> arguments)
    {
        arguments.insert (arguments.begin(), { "--mixer", "127.0.0.1" });
        ChildProcess cli (VORNA_CLI_PROGRAM, arguments);
        if (cli.wait (20000) != 0)
            return "failed: " + juce::String (cli.out() + cli.err());
        return juce::String (cli.out()).trim();
    }

    /** Input 3's fader as the mixer has it ("-oo", "-20.8"), or empty. */
    juce::String faderOnMixer()
    {
        const auto answer = runCli ({ "get", "/ch/03/mix/fader" });
        return answer.startsWith ("failed") ? juce::String() : answer.fromLastOccurrenceOf (" ", false, false);
    }
}

TEST (NewcomerEndToEnd, F9ConnectDragAFaderAndQuitWithTheCloseButton)
{
    if (programInPath ("Xvfb").empty() || ! juce::File ("/usr/bin/xdotool").existsAsFile()
        || ! juce::File (python).existsAsFile())
        GTEST_SKIP() << "needs Xvfb, xdotool and python3 with python3-xlib";

    XServer x;
    ASSERT_TRUE (x.ready()) << "Xvfb gave no display number";
    if (x.helper ("intern").status != 0)
        GTEST_SKIP() << "python3-xlib is missing: " << x.helper ("intern").out;

    SimulatedMixer sim ({ "--name", mixerName });
    ASSERT_TRUE (sim.ready);
    const auto faderBefore = faderOnMixer();
    ASSERT_FALSE (faderBefore.isEmpty());

    const auto data = juce::File::createTempFile ("vorna-e2e-data");
    ASSERT_TRUE (data.createDirectory());
    struct Remove { juce::File f; ~Remove() { f.deleteRecursively(); } } removeData { data };

    ChildProcess editor (VORNA_EDIT_PROGRAM, { "--discovery", "127.0.0.1" },
                         { {}, { x.environment(), "VORNA_CONFIG_DIR=" + data.getFullPathName().toStdString() }, true });
    const auto editorLog = [&] { return juce::String (editor.out()); };

    // The main window, focused (no window manager: the test gives the focus).
    juce::String mainWindow;
    ASSERT_TRUE (waitFor ([&] { mainWindow = x.findWindow ("^Vorna Edit"); return mainWindow.isNotEmpty(); }, 30000))
        << editorLog();
    // The window may show before the toolkit has given it its size.
    EXPECT_TRUE (waitFor ([&] { const auto b = x.geometry (mainWindow); return b.getWidth() == 1154 && b.getHeight() == 712; }, 10000))
        << x.geometry (mainWindow).toString();

    // F9 opens the Setup window. Keys pressed before the editor has bound
    // them go nowhere, so F9 again while no Setup window shows.
    juce::String setup;
    ASSERT_TRUE (waitFor ([&]
    {
        x.xdotool ({ "windowfocus", mainWindow.toStdString() });
        x.xdotool ({ "key", "F9" });
        return waitFor ([&] { setup = x.findWindow ("^Setup$"); return setup.isNotEmpty(); }, 3000);
    }, 30000)) << "F9 opened no Setup window";
    EXPECT_EQ (x.geometry (setup).getWidth(), 600);
    EXPECT_EQ (x.geometry (setup).getHeight(), 406);

    // The mixer shows in the table once it answered discovery: click its row
    // until the row is marked.
    const auto row = firstRowOnPage + connectPageInSetup;
    ASSERT_TRUE (waitFor ([&]
    {
        x.click (setup, row.getCentre());
        return waitFor ([&]
        {
            return x.helper ("findcolour", { setup.toStdString(), std::to_string (row.getX()), std::to_string (row.getY()),
                               std::to_string (row.getWidth()), std::to_string (row.getHeight()),
                               markedRowColour.toStdString() }).status == 0;
        }, 1000);
    }, 30000)) << "the mixer's row never got marked\n" << editorLog();

    // Connect; the editor asks the direction. The button is enabled through
    // the change queue, a moment after the row is marked: a click that came
    // too early is repeated, but never once the connection is under way.
    juce::String question;
    const auto notConnected = [&] { return x.windowName (mainWindow).contains ("Not Connected"); };
    for (int attempt = 0; attempt < 3 && question.isEmpty() && notConnected(); ++attempt)
    {
        ASSERT_TRUE (x.click (setup, connectButtonOnPage + connectPageInSetup));
        waitFor ([&] { question = x.findWindow ("^Synchronize \\(recommended\\)$"); return question.isNotEmpty(); }, 8000);
    }
    if (question.isEmpty())
        waitFor ([&] { question = x.findWindow ("^Synchronize \\(recommended\\)$"); return question.isNotEmpty(); }, 10000);
    ASSERT_TRUE (question.isNotEmpty()) << "no direction question\n" << editorLog();

    // Its buttons stand in a row ending at 95 % of its height, "Mixer -> PC" first.
    const auto box = x.geometry (question);
    const int buttonRow = box.getHeight() * 95 / 100 - 14;
    const auto firstButton = x.helper ("firstchange", { question.toStdString(), std::to_string (buttonRow), "8",
                                         std::to_string (box.getWidth() / 2) });
    ASSERT_EQ (firstButton.status, 0) << "no button found on the question's button row";
    ASSERT_TRUE (x.click (question, { firstButton.out.getIntValue() + 15, buttonRow }));

    // Connected: the title names the mixer; the pull ends with its progress window.
    const juce::String title = "Vorna Edit [" + mixerName + ", IP: 127.0.0.1]";
    EXPECT_TRUE (waitFor ([&] { return x.windowName (mainWindow) == title; }, 30000))
        << x.windowName (mainWindow) << "\n" << editorLog();
    // A click that reached the question before it could take it (a busy
    // machine) leaves it standing: the user clicks again.
    const auto questionStart = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (waitFor ([&]
    {
        const auto standing = x.findWindow ("^Synchronize \\(recommended\\)$");
        if (standing == question && juce::Time::getMillisecondCounter() - questionStart > 5000)
            x.click (question, { firstButton.out.getIntValue() + 15, buttonRow });
        return x.findWindow ("^Transferring parameters").isEmpty() && x.findWindow ("^Synchronize").isEmpty();
    }, 60000))
        << "the synchronisation did not end; windows: question "
        << x.findWindow ("^Synchronize").quoted() << ", progress " << x.findWindow ("^Transferring parameters").quoted()
        << "\n" << editorLog();

    // Input 3's fader dragged up with the mouse: the mixer follows.
    const auto fader = std::to_string (input3Fader.x);
    const auto from = input3Fader.y;
    x.xdotool ({ "mousemove", "--window", mainWindow.toStdString(), fader, std::to_string (from) });
    x.xdotool ({ "mousedown", "1" });
    for (int step = 1; step <= 6; ++step)
        x.xdotool ({ "mousemove", "--window", mainWindow.toStdString(), fader, std::to_string (from - 10 * step) });
    x.xdotool ({ "mouseup", "1" });

    juce::String faderAfter;
    EXPECT_TRUE (waitFor ([&] { faderAfter = faderOnMixer(); return faderAfter.isNotEmpty() && faderAfter != faderBefore; },
                          15000, 300))
        << "fader still " << faderBefore;

    // The close button: the editor quits by itself and writes its state file.
    const auto stateFile = data.getChildFile ("Vorna-Edit").getChildFile ("VornaEdit.init");
    const auto mainBounds = x.geometry (mainWindow);
    const auto closed = x.helper ("close", { mainWindow.toStdString() });
    ASSERT_EQ (closed.status, 0) << closed.out;
    EXPECT_EQ (editor.wait (30000), 0) << editorLog();

    const auto lines = juce::StringArray::fromLines (stateFile.loadFileAsString());
    juce::String mainLine, mixLine;
    for (const auto& line : lines)
    {
        if (line.startsWith ("-localprefs/windows/main "))
            mainLine = line;
        if (line.startsWith ("ch/03/mix "))
            mixLine = line;
    }
    const auto place = juce::String (mainBounds.getX()) + " " + juce::String (mainBounds.getY());
    EXPECT_TRUE (mainLine.contains ("\"" + place + " 1154 712\"")) << mainLine << " / window " << mainBounds.toString();
    EXPECT_TRUE (mixLine.contains (" " + faderAfter + " ")) << mixLine << " / mixer " << faderAfter;
}

#endif
