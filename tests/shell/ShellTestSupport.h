#pragma once

// Helpers of the shell tests: a private data folder per test, a main window
// built and shut down the way the application does it, a pump for JUCE's
// messages, and child processes (the simulated mixer, the editor itself).

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/shell/ChildProgram.h"
#include "tests/shell/MessagePump.h"
#include "tests/shell/PrivateDataFolder.h"

#include "app/shell/MainApplication.h"
#include "app/shell/MainContentComponent.h"
#include "app/shell/MainStateFile.h"
#include "app/shell/MainWindow.h"
#include "app/shell/WindowRegistry.h"

#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/Model.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace shelltest
{
    using guitest::pumpUntil;
    using guitest::pumpFor;

    using guitest::ChildProgram;
    using guitest::PrivateDataFolder;

    /** The editor's main window, built and shut down as the application does. */
    class Editor
    {
    public:
        Editor()
        {
            window = std::make_unique<TaviApplication::MainWindow>();
            window->onQuitRequested = [] {};
        }

        ~Editor() { quit(); }

        /** Waits for the asynchronous start-up step (commands, keys, window restore). */
        bool waitForStartup() { return pumpUntil ([this] { return window->isStartupComplete(); }); }

        /** The application's shut-down: state text, state file, window, command manager. */
        void quit()
        {
            if (window != nullptr)
                TaviApplication::closeMainWindow (window);
        }

        TaviApplication::MainWindow& getWindow() { return *window; }
        MainContentComponent& content() { return window->getContent(); }
        WindowRegistry& windows() { return content().getWindows(); }

    private:
        std::unique_ptr<TaviApplication::MainWindow> window;
    };

    inline Clocalprefs& prefs() { buildModel(); return *getMixerRoot()->localprefs; }

    inline void setOpenFlag (int index, int value) { WindowRegistry::setOpenFlag (index, value); }

    /** The front-most desktop window that is not a temporary one (a value
        bubble or a tooltip, which come and go with the mouse). */
    inline juce::Component* frontWindow()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = desktop.getNumComponents(); --i >= 0;)
        {
            auto* c = desktop.getComponent (i);
            auto* peer = c->getPeer();
            if (peer == nullptr || (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) == 0)
                return c;
        }
        return nullptr;
    }

    /** Brings a window to the front and waits until it stays there: a window
        opened just before may come to the front late (when the display maps
        it), and a window under another gets no clicks where they overlap. */
    inline bool raiseWindow (juce::Component& window)
    {
        auto since = juce::Time::getMillisecondCounter();
        return pumpUntil ([&]
        {
            const auto now = juce::Time::getMillisecondCounter();
            if (frontWindow() != &window)
            {
                since = now;
                window.toFront (true);
            }
            return now - since >= 150;
        }, 5000);
    }

    /** The front-most call-out box on the screen, or nullptr. */
    inline juce::CallOutBox* findCallOut()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* box = dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)); box != nullptr && box->isVisible())
                return box;
        return nullptr;
    }

    /** The content of a given class in the front-most call-out box, or nullptr. */
    template <typename Content>
    Content* callOutContent()
    {
        if (auto* box = findCallOut())
            for (auto* child : box->getChildren())
                if (auto* c = dynamic_cast<Content*> (child))
                    return c;
        return nullptr;
    }

    inline juce::File buildFolder()
    {
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
    }

    inline bool writePng (juce::Component& c, const juce::String& name)
    {
        const auto file = buildFolder().getChildFile (name);
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        return out.openedOk() && png.writeImageToStream (c.createComponentSnapshot (c.getLocalBounds()), out);
    }

    /** The window as it looks on screen: a title bar with the window's name
        (the native one is drawn by the window manager and not part of any
        component snapshot) over a snapshot of the content. */
    inline bool writeWindowPng (juce::DocumentWindow& window, const juce::String& name)
    {
        auto* content = window.getContentComponent();
        if (content == nullptr)
            return false;

        constexpr int titleHeight = 28;
        juce::Image image (juce::Image::ARGB, content->getWidth(), content->getHeight() + titleHeight, true);
        {
            juce::Graphics g (image);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2c2c2c), 0.0f, 0.0f, juce::Colour (0xff111111), 0.0f, (float) titleHeight, false));
            g.fillRect (0, 0, image.getWidth(), titleHeight);
            g.setColour (window.findColour (juce::DocumentWindow::textColourId));
            g.setFont (juce::Font ((float) titleHeight * 0.6f, juce::Font::bold));
            g.drawText (window.getName(), 0, 0, image.getWidth(), titleHeight, juce::Justification::centred);
            g.drawImageAt (content->createComponentSnapshot (content->getLocalBounds()), 0, titleHeight);
        }

        const auto file = buildFolder().getChildFile (name);
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        return out.openedOk() && png.writeImageToStream (image, out);
    }

#ifdef VORNA_CLI_PROGRAM
    /** vorna-cli as the second client of the simulated mixer on loopback, run
        to its end: its output (without progress lines), or "failed: " and
        what it said. */
    inline juce::String runCli (const std::vector<std::string>& arguments)
    {
        std::vector<std::string> all { "--quiet", "--mixer", "127.0.0.1" };
        all.insert (all.end(), arguments.begin(), arguments.end());
        ChildProgram cli (VORNA_CLI_PROGRAM, all);
        if (cli.wait (20000) != 0)
            return "failed: " + cli.output();
        return cli.output().trim();
    }
#endif

#ifdef VORNA_SIM_PROGRAM
    /** vorna-mixer-sim on loopback, ready once it says it is listening. */
    class SimulatedMixer
    {
    public:
        explicit SimulatedMixer (std::vector<std::string> arguments = {})
            : program (VORNA_SIM_PROGRAM, arguments)
        {
            ready = program.waitForOutput ("listening");
        }

        ~SimulatedMixer()
        {
            program.signal (SIGTERM);
            program.wait (5000);
        }

        bool ready = false;

    private:
        ChildProgram program;
    };
#endif
}
