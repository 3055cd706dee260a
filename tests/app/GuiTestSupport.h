#pragma once

// Helpers of the control tests: a record collector, a window that puts a
// control on the display, a mouse that sends events through that window's
// peer exactly as the windowing system would, and a pump for JUCE's posted
// messages (text editors report Return and Escape that way).

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/ChangeSink.h"
#include "model/Cparam.h"

#include <memory>
#include <vector>

namespace juce
{
    // JUCE's own message-loop step (defined by its Linux event loop).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace apptest
{
    inline const char* const onoff[] = { "OFF", "ON" };
    inline const char* const fiveWords[] = { "EXP2", "EXP3", "EXP4", "GATE", "DUCK" };

    /** Runs every message JUCE has posted so far. */
    inline void pumpMessages()
    {
        for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
        {
        }
    }

    /** Collects the records parameters post, in place of the change queue;
        notes the watched parameter's step at each record. */
    struct RecordingSink : ChangeSink
    {
        std::vector<ChangeRecord> records;
        std::vector<int> watchedSteps;
        Cparam* watched = nullptr;

        RecordingSink() { setChangeSink (this); }
        ~RecordingSink() override { setChangeSink (nullptr); }

        void postRecord (const ChangeRecord& r, bool) override
        {
            records.push_back (r);
            if (watched != nullptr && r.pointer == watched)
                watchedSteps.push_back (watched->getStep());
        }

        int count (char code, const void* pointer = nullptr) const
        {
            int n = 0;
            for (const auto& r : records)
                if (r.code == code && (pointer == nullptr || r.pointer == pointer))
                    ++n;
            return n;
        }

        void clear() { records.clear(); watchedSteps.clear(); }
    };

    /** A group with parameters, outside any mixer tree: records point at the
        parameter (kind mix, index 3). */
    struct LooseGroup
    {
        std::unique_ptr<Cnode> group { new Cnode ("mix", NodeKind::mix, 3) };

        template <typename P>
        Cparam* add (P* param) { return group->addChild (param); }

        Cparam* addFader() { return add (Cparam::newNumber ("fader", 3, 0.0f, 0.0f, 1024, "#f")); }
        Cparam* addLevel() { return add (Cparam::newNumber ("level", 3, 0.0f, 0.0f, 161, "#l", Unit::dB)); }
        Cparam* addOnOff() { return add (Cparam::newEnum ("on", 3, onoff)); }
        Cparam* addFiveWords() { return add (Cparam::newEnum ("mode", 3, fiveWords)); }
        Cparam* addPan() { return add (Cparam::newNumber ("pan", 3, -100.0f, 100.0f, 101, "%+.0f")); }
    };

    /** A desktop window holding one control at the given bounds. */
    class Host
    {
    public:
        Host (juce::Component& content, juce::Rectangle<int> contentBounds, int width = 320, int height = 340)
        {
            window.setBounds (0, 0, width, height);
            window.addAndMakeVisible (content);
            content.setBounds (contentBounds);
            window.addToDesktop (0);
            window.setVisible (true);
        }

        ~Host() { window.removeFromDesktop(); }

        juce::Component& getWindow() noexcept { return window; }
        juce::ComponentPeer& getPeer() { return *window.getPeer(); }

    private:
        juce::Component window;
    };

    /** Sends mouse events into a host window's peer. Positions are given in
        the coordinates of a component inside that window. Leaves the window
        when destroyed, so hover state never spills into the next test. */
    class Mouse
    {
    public:
        explicit Mouse (Host& h) : host (h) {}
        ~Mouse() { send ({ -50.0f, -50.0f }, {}); }

        juce::ModifierKeys modifiers;

        void moveTo (juce::Component& c, juce::Point<float> p) { send (toWindow (c, p), modifiers); }
        void press (juce::Component& c, juce::Point<float> p) { send (toWindow (c, p), modifiers.withFlags (juce::ModifierKeys::leftButtonModifier)); }
        void dragTo (juce::Component& c, juce::Point<float> p) { send (toWindow (c, p), modifiers.withFlags (juce::ModifierKeys::leftButtonModifier)); }
        void release (juce::Component& c, juce::Point<float> p) { send (toWindow (c, p), modifiers); }

        void click (juce::Component& c)
        {
            const auto centre = c.getLocalBounds().getCentre().toFloat();
            moveTo (c, centre);
            press (c, centre);
            release (c, centre);
        }

        /** Two clicks in quick succession: JUCE's double click. */
        void doubleClick (juce::Component& c, juce::Point<float> p)
        {
            moveTo (c, p);
            const auto at = toWindow (c, p);
            const auto down = modifiers.withFlags (juce::ModifierKeys::leftButtonModifier);
            for (int i = 0; i < 2; ++i)
            {
                send (at, down, quickGap);
                send (at, modifiers, quickGap);
            }
        }

        void wheel (juce::Component& c, juce::Point<float> p, float deltaY)
        {
            juce::MouseWheelDetails w { 0.0f, deltaY, false, false, false };
            host.getPeer().handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, toWindow (c, p), nextTime(), w);
        }

    private:
        juce::Point<float> toWindow (juce::Component& c, juce::Point<float> p)
        {
            return host.getWindow().getLocalPoint (&c, p);
        }

        void send (juce::Point<float> position, juce::ModifierKeys mods, int gapMs = separateGap)
        {
            // Keyboard modifiers reach mouse events through the global state the
            // windowing layer keeps, as they would from the real keyboard.
            juce::ModifierKeys::currentModifiers = mods;
            host.getPeer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                             juce::MouseInputSource::defaultPressure,
                                             juce::MouseInputSource::defaultOrientation, nextTime (gapMs));
        }

        static constexpr int separateGap = 500;   // far enough apart: never a double click
        static constexpr int quickGap = 40;

        juce::int64 nextTime (int gapMs = separateGap) { return time += gapMs; }

        Host& host;
        juce::int64 time = juce::Time::currentTimeMillis();
    };
}
