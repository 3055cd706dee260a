// The RTA window against the simulated mixer on loopback, driven with keys
// and clicks on the shown windows: Shift+F6 opens it and subscribes the
// spectrum (the mixer's log), the bars move; source, tap and detector chosen
// in the window reach the mixer (read back by vorna-cli as a second client),
// and that client's source change shows in the caption and the list; a bell
// on channel 1 raises the bars around 1 kHz; the compact switch and its size
// regime; closing unsubscribes; a disconnect empties the display. Pictures of
// the window with bars, with the spectrograph and compact.

#include "tests/shell/ShellConnectSupport.h"
#include "tests/shell/PeerMouse.h"

#include "views/rta/RtaPage.h"

#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/Cprefs.h"
#include "model/Cstate.h"
#include "model/StripEq.h"
#include "model/StripMix.h"

using namespace shelltest;

namespace
{
    Crtasetup& rta() { return *getLocalRoot()->rta; }

    /** The log's lines holding every one of the texts. */
    int linesWith (const juce::String& log, std::initializer_list<const char*> texts)
    {
        juce::StringArray lines;
        lines.addLines (log);
        int n = 0;
        for (const auto& l : lines)
        {
            bool all = true;
            for (const char* t : texts)
                all = all && l.contains (t);
            n += all ? 1 : 0;
        }
        return n;
    }

    juce::String lineStarting (const juce::String& text, const juce::String& start)
    {
        juce::StringArray lines;
        lines.addLines (text);
        for (const auto& l : lines)
            if (l.startsWith (start + " "))
                return l;
        return {};
    }

    /** The mean of the page's buffer over columns first ... last, in dB. */
    double meanLevel (RtaPage& page, int first, int last)
    {
        double sum = 0.0;
        for (int i = first; i <= last; ++i)
            sum += page.getBuffer()[i] / 256.0;
        return sum / (last - first + 1);
    }

    /** The columns around 1 kHz over those around 80 Hz, which a bell at
        1 kHz leaves alone: the programme's own level moves both. Several
        updates, averaged. */
    double settledRise (RtaPage& page)
    {
        double sum = 0.0;
        for (int k = 0; k < 8; ++k)
        {
            pumpFor (120);
            sum += meanLevel (page, 54, 58) - meanLevel (page, 18, 22);
        }
        return sum / 8.0;
    }

    int barsAround (RtaPage& page, int first = 54, int last = 58)
    {
        int sum = 0;
        for (int i = first; i <= last; ++i)
            sum += page.getCurve().getBarHeight (i);
        return sum;
    }

    /** The bars around 1 kHz over those around 80 Hz. */
    int barsRise (RtaPage& page) { return barsAround (page) - barsAround (page, 18, 22); }

    /** Moves the focused source list to an item with arrow keys on its window. */
    bool chooseSource (RtaPage& page, int item)
    {
        auto& list = page.getSourceList();
        list.grabKeyboardFocus();
        if (! pumpUntil ([&] { return list.hasKeyboardFocus (true); }, 3000))
            return false;
        const int from = juce::jmax (0, list.getSelectedItemIndex());
        const auto key = item > from ? juce::KeyPress::downKey : juce::KeyPress::upKey;
        for (int k = 0; k < std::abs (item - from); ++k)
            list.getPeer()->handleKeyPress (juce::KeyPress (key));
        return pumpUntil ([&] { return rta().source->getStep() == item; }, 5000);
    }
}

TEST (RtaEndToEnd, WindowSteersTheMixersAnalyserAndShowsItsSpectrum)
{
    ChildProgram sim (VORNA_SIM_PROGRAM, { "--verbose" });
    ASSERT_TRUE (sim.waitForOutput ("listening"));

    PrivateDataFolder data;
    Editor editor;
    ASSERT_TRUE (editor.waitForStartup());
    Answers answers;
    ASSERT_TRUE (connectAndPull (editor, answers));
    auto& content = editor.content();
    auto& page = content.getRtaPage();
    auto& root = *getMixerRoot();

    // Channel 1 playing at 0 dB.
    auto& mix = *root.strips[0]->mix;
    mix.on->setStep (1);
    mix.fader->setStep ((mix.fader->getMaxStep() * 3) / 4);

    // Shift+F6 on the main window.
    const auto logAtOpen = sim.output().length();
    editor.getWindow().toFront (true);
    {
        PeerMouse keys (editor.getWindow());
        keys.press (juce::KeyPress (juce::KeyPress::F6Key, juce::ModifierKeys::shiftModifier, 0));
    }
    ASSERT_TRUE (pumpUntil ([&] { return editor.windows().isOpen (WindowIndex::rta); }, 5000));
    auto* window = editor.windows().getWindow (WindowIndex::rta);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getName(), "RTA");
    ASSERT_TRUE (sim.waitForOutput ("meters/4 ,b", 10000)) << sim.output().substring (logAtOpen).getLastCharacters (2000);
    EXPECT_GE (linesWith (sim.output().substring (logAtOpen), { "/batchsubscribe", "meters/4" }), 1);

    // The bars move.
    ASSERT_TRUE (pumpUntil ([&] { return barsAround (page) > 0; }, 10000));
    const int firstBars = barsAround (page);
    EXPECT_TRUE (pumpUntil ([&] { return barsAround (page) != firstBars; }, 10000)) << "the bars stand still";
    EXPECT_TRUE (writeWindowPng (*window, "rta-window-bars.png"));

    // "Chan 05", "Post" and "RMS" in the window reach the mixer.
    ASSERT_TRUE (chooseSource (page, 5));
    PeerMouse mouse (*window);
    mouse.click (*page.getTapButtons().getButton (1));
    mouse.click (*page.getDetectorButtons().getButton (1));
    ASSERT_TRUE (pumpUntil ([&] { return root.state->rta->source->getStep() == 4 && root.state->rta->pos->getStep() == 1
                                         && root.prefs->rta->det->getStep() == 1; }, 5000));
    pumpFor (300);
    const auto got = runCli ({ "get", "/-stat/rta", "/-prefs/rta" });
    const auto statLine = lineStarting (got, "/-stat/rta");
    const auto prefsLine = lineStarting (got, "/-prefs/rta");
    EXPECT_TRUE (statLine.contains ("Ch05") && statLine.contains ("POST")) << got;
    EXPECT_TRUE (prefsLine.contains ("RMS")) << got;

    // The second client's source shows in the caption and the list.
    const auto set = runCli ({ "set", "/-stat/rta/source", "MON" });
    EXPECT_FALSE (set.startsWith ("failed")) << set;
    EXPECT_TRUE (pumpUntil ([&] { return CrtaCurve::getCaption().joinIntoString ("|") == "Monitor"
                                         && page.getSourceList().getSelectedItemIndex() == 33; }, 10000))
        << CrtaCurve::getCaption().joinIntoString ("|") << ", list " << page.getSourceList().getSelectedItemIndex();

    // "Chan 01" at Post with a fixed gain: a +12 dB bell at 1 kHz raises the bars around column 56.
    ASSERT_TRUE (chooseSource (page, 1));
    ASSERT_TRUE (pumpUntil ([&] { return root.state->rta->source->getStep() == 0; }, 5000));
    mouse.click (page.getAutoGain());
    ASSERT_TRUE (pumpUntil ([&] { return rta().autogain->getStep() == 0; }, 3000));
    rta().range->setStep (0);
    // No gain: the channel's bars stay below the top edge, so a rise shows.
    page.getFader (RtaPage::gainFader).setValue (0.0, juce::sendNotificationSync);
    ASSERT_EQ (page.getCurve().getGain(), 0);
    auto& band = *root.strips[0]->eq->bands[1];
    root.strips[0]->eq->on->setStep (1);
    band.type->setStep (2);
    band.f->setValue (1000.0f);
    band.g->setValue (0.0f);
    pumpFor (300);
    const double flat = settledRise (page);
    const int flatBars = barsRise (page);
    band.g->setValue (12.0f);
    ASSERT_TRUE (pumpUntil ([&] { return meanLevel (page, 54, 58) - meanLevel (page, 18, 22) > flat + 6.0; }, 5000)) << "flat " << flat;
    const double raised = settledRise (page);
    EXPECT_GT (raised - flat, 8.0);
    EXPECT_GT (barsRise (page), flatBars);

    // The spectrograph, as a picture.
    mouse.click (page.getSpectrographButton());
    ASSERT_TRUE (pumpUntil ([&] { return rta().mode->getStep() == 1; }, 3000));
    pumpFor (2000);
    EXPECT_TRUE (page.getCurve().isSpectrograph());
    EXPECT_TRUE (writeWindowPng (*window, "rta-window-spectrograph.png"));
    mouse.click (page.getSpectrographButton());
    ASSERT_TRUE (pumpUntil ([&] { return rta().mode->getStep() == 0; }, 3000));

    // Compact: the window takes the remembered compact size and back.
    mouse.click (page.getCompactSwitch());
    ASSERT_TRUE (pumpUntil ([&] { return ! page.getSourceList().isVisible(); }, 3000));
    EXPECT_EQ (window->getConstrainer()->getMinimumWidth(), 300);
    window->setSize (430, 220);
    pumpFor (600);
    EXPECT_TRUE (writeWindowPng (*window, "rta-window-compact.png"));
    mouse.click (page.getCompactSwitch());
    ASSERT_TRUE (pumpUntil ([&] { return page.getSourceList().isVisible(); }, 3000));
    EXPECT_EQ (window->getConstrainer()->getMinimumWidth(), 620);
    EXPECT_EQ (window->getWidth(), 780);
    EXPECT_EQ (window->getHeight(), 424);
    mouse.click (page.getCompactSwitch());
    ASSERT_TRUE (pumpUntil ([&] { return window->getWidth() == 430 && window->getHeight() == 220; }, 3000))
        << window->getWidth() << " x " << window->getHeight();
    mouse.click (page.getCompactSwitch());
    ASSERT_TRUE (pumpUntil ([&] { return window->getWidth() == 780; }, 3000));

    // Escape closes the window: the spectrum stream goes.
    const auto logAtClose = sim.output().length();
    mouse.press (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (pumpUntil ([&] { return ! editor.windows().isOpen (WindowIndex::rta); }, 3000));
    EXPECT_TRUE (pumpUntil ([&] { return linesWith (sim.output().substring (logAtClose), { "/unsubscribe", "meters/4" }) > 0; }, 5000))
        << sim.output().substring (logAtClose).getLastCharacters (2000);

    // Open again, then the disconnect empties the display.
    editor.getWindow().toFront (true);
    {
        PeerMouse keys (editor.getWindow());
        keys.press (juce::KeyPress (juce::KeyPress::F6Key, juce::ModifierKeys::shiftModifier, 0));
    }
    ASSERT_TRUE (pumpUntil ([&] { return editor.windows().isOpen (WindowIndex::rta); }, 5000));
    ASSERT_TRUE (pumpUntil ([&] { return barsAround (page) > 0; }, 10000));
    content.getController().disconnect();
    EXPECT_TRUE (pumpUntil ([&]
    {
        for (int i = 0; i < CrtaCurve::numColumns; ++i)
            if (page.getCurve().getBarHeight (i) > 0)
                return false;
        return true;
    }, 5000));

    editor.windows().closeWindow (WindowIndex::rta);
    content.getController().setConnectionEvents (&content.getMixerFinder());
    rta().autogain->setStep (1);
    rta().gain->setStep (0);
    rta().source->setStep (-1);
    rta().pos->setStep (0);
}

TEST (RtaBeforeConnecting, WindowOpenedOfflineGetsTheSpectrumWhenThePullEnds)
{
    ChildProgram sim (VORNA_SIM_PROGRAM, { "--verbose" });
    ASSERT_TRUE (sim.waitForOutput ("listening"));

    PrivateDataFolder data;
    Editor editor;
    ASSERT_TRUE (editor.waitForStartup());
    editor.windows().openWindow (WindowIndex::rta);   // as the start-up restore does
    pumpFor (100);
    EXPECT_FALSE (sim.output().contains ("/batchsubscribe"));

    Answers answers;
    ASSERT_TRUE (connectAndPull (editor, answers));
    EXPECT_TRUE (sim.waitForOutput ("meters/4 ,b", 15000)) << sim.output().getLastCharacters (3000);

    auto& content = editor.content();
    editor.windows().closeWindow (WindowIndex::rta);
    content.getController().setConnectionEvents (&content.getMixerFinder());
}
