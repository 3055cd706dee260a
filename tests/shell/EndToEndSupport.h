#pragma once

// What every page's end-to-end test stands on: the simulated mixer on
// loopback, the editor's main window connected to it and synchronised
// Mixer -> PC, questions answered with the mouse, and vorna-cli as the second
// client reading node lines back. Message thread only.

#include "tests/shell/PeerInput.h"
#include "tests/shell/ShellConnectSupport.h"

#include "app/shell/GuiPrompter.h"

#include "model/Cparam.h"

#include <string>
#include <vector>

namespace shelltest
{
    /** Clicks an answer of an open question with the mouse; true once the
        question has closed. */
    inline bool answerWithMouse (const juce::String& title, const juce::String& buttonText)
    {
        if (! pumpUntil ([&] { return GuiPrompter::findQuestion (title) != nullptr; }, 5000))
            return false;
        auto* window = GuiPrompter::findQuestion (title);
        for (auto* child : window->getChildren())
            if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->getButtonText() == buttonText)
            {
                PeerInput (*b).click (*b);
                const bool closed = pumpUntil ([&] { return GuiPrompter::findQuestion (title) == nullptr; }, 5000);
                pumpFor (50);   // the records of what the answer changed
                return closed;
            }
        return false;
    }

    /** A parameter's value as the editor formats it, without padding. */
    inline juce::String shownText (Cparam& p)
    {
        char text[64] {};
        p.formatValue (text, (int) sizeof (text));
        return juce::String (text).trim();
    }

#if defined (VORNA_SIM_PROGRAM) && defined (VORNA_CLI_PROGRAM)
    /** The words after the address on the line of a vorna-cli "get" answer
        that names it (quoted words kept whole, quotes removed); empty when
        no line names it. */
    inline juce::StringArray cliWords (const juce::String& address)
    {
        juce::StringArray lines;
        lines.addLines (runCli ({ "get", address.toStdString() }));
        for (auto& l : lines)
        {
            juce::StringArray words;
            words.addTokens (l, " ", "\"");
            words.removeEmptyStrings();
            for (auto& w : words)
                w = w.unquoted();
            if (! words.isEmpty() && words[0] == address)
            {
                words.remove (0);
                return words;
            }
        }
        return {};
    }

    /** The simulated mixer (with the given options) and the editor's shown
        main window, connected and synchronised Mixer -> PC, in front, with no
        question open. */
    class ConnectedEditorTest : public ::testing::Test
    {
    protected:
        explicit ConnectedEditorTest (std::vector<std::string> simOptions = {})
            : sim (VORNA_SIM_PROGRAM, simOptions)
        {
        }

        /** Runs before connecting (a test's clock or file chooser). */
        virtual void beforeConnecting() {}

        void SetUp() override
        {
            ASSERT_TRUE (sim.waitForOutput ("listening"));
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            beforeConnecting();
            ASSERT_TRUE (connectAndPull (editor, answers));
            const auto remembered = "Connect to " + answers.model;
            pumpFor (200);
            if (GuiPrompter::findQuestion (remembered) != nullptr)
                GuiPrompter::pressButton (remembered, "Cancel");
            auto& modals = *juce::ModalComponentManager::getInstance();
            ASSERT_TRUE (pumpUntil ([&] { return modals.getNumModalComponents() == 0; }, 5000));
            editor.getWindow().toFront (true);
            pumpFor (50);
        }

        /** Waits until vorna-cli reads the wanted words for an address. */
        bool mixerReads (const juce::String& address, const juce::StringArray& wanted, int timeoutMs = 10000)
        {
            return pumpUntil ([&] { return cliWords (address) == wanted; }, timeoutMs);
        }

        ChildProgram sim;
        PrivateDataFolder data;
        Editor editor;
        Answers answers;
    };
#endif
}
