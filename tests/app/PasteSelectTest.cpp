// The paste chooser on the display: its captions, "Select All", the scope
// toggles and "Paste", clicked with real mouse events, in a window and in the
// call-out box it is shown in; a picture of the box.

#include "tests/app/GuiTestSupport.h"
#include "tests/files/FilesTestSupport.h"

#include "app/controls/Cpasteselect.h"
#include "files/StripCopyState.h"

using namespace filestest;

namespace
{
    /** Trees of their own, the preset buffer and the copy state. */
    struct PasteFixture
    {
        // Members are built in declaration order, so t must come first: presets dereferences
        // t.root and t.local, and copies is built on presets.
        Trees t;
        Cpreset presets { *t.root, *t.local };
        StripCopyState copies { presets };
        QueueStandIn queue;

        // Returns the k-th paste-scope parameter from the local tree's channel. It can be const
        // and still hand out a writable reference because t reaches the trees through pointers.
        Cparam& scope (int k) const { return *t.local->chan->pastescope[k]; }

        std::vector<int> scopes() const
        {
            // Holds the steps in scope-index order, so a whole set can be compared against one
            // vector literal: {0, 0, 0, 1, 0, 1} means only scopes 3 and 5 are on.
            std::vector<int> steps;
            for (int k = 0; k < StripCopyPaste::numScopes; ++k)
                steps.push_back (scope (k).getStep());
            return steps;
        }
    };

    juce::File outputFolder()
    {
        // The PNG from the call-out test is written beside the running test executable.
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
    }

    juce::CallOutBox* findCallOut()
    {
        // Scans the desktop's top-level components and returns the first CallOutBox. A null result
        // is how the Paste test sees that the box has closed.
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)))
                return box;
        return nullptr;
    }

    bool pumpUntil (std::function<bool()> done, int timeoutMs = 3000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (! done())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            apptest::pumpMessages();
            juce::Thread::sleep (5);
        }
        return true;
    }

    /** A click on a component of any window, through that window's peer. */
    void clickThroughPeer (juce::Component& c)
    {
        // The component must be on screen, since getPeer is dereferenced. The target point is the
        // component's centre, converted into the peer component's coordinates.
        auto& peer = *c.getPeer();
        const auto at = peer.getComponent().getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
        // Static, so event times keep rising across calls. Each event is 500 ms after the last,
        // and the first lies well ahead of the real clock, so no two events share a time.
        static juce::int64 time = juce::Time::currentTimeMillis() + 200000;
        // A move with no button, a press with the left button, then a release. The peer infers
        // down and up from the change in modifiers. currentModifiers is set too, so code that
        // queries it sees the same state.
        for (auto mods : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
        {
            juce::ModifierKeys::currentModifiers = mods;
            peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                   juce::MouseInputSource::defaultPressure,
                                   juce::MouseInputSource::defaultOrientation, time += 500);
        }
        // Lets anything the click posted, such as closing the box, start running.
        apptest::pumpMessages();
    }
}

TEST (PasteSelectTest, SelectAllOnThenOffClearsAllSixScopesAndEachToggleIsBound)
{
    PasteFixture f;
    // The copy is taken from strip 2 and the selection then moves to strip 6. The captions number
    // strips from one, so they read Chn 03 and Chn 07.
    f.t.select (2);
    f.copies.copy();
    f.t.select (6);
    f.scope (StripCopyPaste::gate).setStep (1);

    Cpasteselect panel (f.copies, 2);
    EXPECT_EQ (panel.getWidth(), 100);
    EXPECT_EQ (panel.getHeight(), 224);
    EXPECT_EQ (panel.getFromText(), "FROM: Chn 03");
    EXPECT_EQ (panel.getToText(), "TO: Chn 07");
    for (int k = 0; k < StripCopyPaste::numScopes; ++k)
        EXPECT_EQ (panel.getScopeButton (k).getButtonText(), StripCopyPaste::scopeName (k));
    EXPECT_TRUE (panel.getScopeButton (StripCopyPaste::gate).getToggleState()) << "shows its scope at once";

    apptest::Host host (panel, { 10, 10, 100, 224 }, 140, 260);
    apptest::Mouse mouse (host);

    // Select All turns on all six scopes, including Gate, which was already on. A second click
    // clears every one and every toggle.
    mouse.click (panel.getSelectAllButton());
    EXPECT_EQ (f.scopes(), (std::vector<int> { 1, 1, 1, 1, 1, 1 }));
    EXPECT_TRUE (panel.getSelectAllButton().getToggleState());
    mouse.click (panel.getSelectAllButton());
    EXPECT_EQ (f.scopes(), (std::vector<int> { 0, 0, 0, 0, 0, 0 }));
    for (int k = 0; k < StripCopyPaste::numScopes; ++k)
        EXPECT_FALSE (panel.getScopeButton (k).getToggleState()) << k;

    mouse.click (panel.getScopeButton (StripCopyPaste::eq));
    mouse.click (panel.getScopeButton (StripCopyPaste::sendsOut));
    EXPECT_EQ (f.scopes(), (std::vector<int> { 0, 0, 0, 1, 0, 1 }));

    // The target is read when painting: another selection shows at once.
    f.t.select (31);
    // Index 31 is captioned LR, not as a numbered channel.
    EXPECT_EQ (panel.getToText(), "TO: LR");
}

TEST (PasteSelectTest, PasteInTheCallOutBoxPastesOntoTheSelectedStripAndCloses)
{
    PasteFixture f;
    auto& source = *f.t.root->strips[2]->config;
    const char kick[] = "Kick";
    // The length is the byte count of the name, so no terminator is needed.
    source.name->setString (kick, 4);
    source.color->setStep (2);
    source.insrc->setStep (7);
    f.t.select (2);
    f.copies.copy();
    f.t.select (6);
    auto& target = *f.t.root->strips[6]->config;
    const int ownSource = target.insrc->getStep();

    // Config and Gate, as the user leaves them.
    for (int k = 0; k < StripCopyPaste::numScopes; ++k)
        f.scope (k).setStep (k == StripCopyPaste::config || k == StripCopyPaste::gate ? 1 : 0);

    // The anchor window gives the test a real desktop. The call-out box is launched at a screen
    // rectangle with no parent component.
    juce::Component anchor;
    apptest::Host host (anchor, { 0, 0, 40, 40 }, 400, 400);
    auto panel = std::make_unique<Cpasteselect> (f.copies, f.copies.getCopiedStrip());
    auto* chooser = panel.get();
    juce::CallOutBox::launchAsynchronously (std::move (panel), { 120, 88, 36, 36 }, nullptr);
    // ASSERT rather than EXPECT, because box is dereferenced below.
    ASSERT_TRUE (pumpUntil ([] { auto* b = findCallOut(); return b != nullptr && b->isShowing(); }));
    auto* box = findCallOut();
    pumpUntil ([&] { return false; }, 200);   // the box's first paint

    juce::Image picture = box->createComponentSnapshot (box->getLocalBounds());
    const auto file = outputFolder().getChildFile ("paste-select.png");
    // Deleted first so that a file left by an earlier run cannot pass for this one. The inner
    // block closes the stream before the test goes on.
    file.deleteFile();
    {
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        ASSERT_TRUE (out.openedOk() && png.writeImageToStream (picture, out));
    }

    // The box is a separate top-level window, so the click is routed through its own peer rather
    // than through a host.
    clickThroughPeer (chooser->getPasteButton());
    // The box closes asynchronously, so the test polls until no CallOutBox is left on the desktop.
    EXPECT_TRUE (pumpUntil ([] { return findCallOut() == nullptr; })) << "the box closes after Paste";
    f.queue.drain();

    EXPECT_EQ (target.name->getString(), "Kick");
    EXPECT_EQ (target.color->getStep(), 2);
    EXPECT_EQ (target.insrc->getStep(), ownSource);
}
