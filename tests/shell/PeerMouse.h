#pragma once

// Mouse and key events sent into a shown window through its peer, as the
// windowing system would deliver them. Message thread only.

#include "tests/shell/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace shelltest
{
    class PeerMouse
    {
    public:
        /** The window of anyChild, which must be on the desktop. */
        explicit PeerMouse (juce::Component& anyChild) : window (anyChild.getTopLevelComponent()) {}
        ~PeerMouse() { send ({ -50.0f, -50.0f }, {}, 500); }

        /** A left click at a point of c (its centre by default). */
        void click (juce::Component& c, juce::Point<int> at)
        {
            const auto p = toPeer (c, at);
            const auto down = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
            send (p, {}, 500);
            // Nothing runs between press and release: the desktop's mouse
            // timer would otherwise move the mouse to the real pointer's place
            // in between now and then, and the button would see no click.
            send (p, down, 10, false);
            send (p, {}, 10);
        }

        void click (juce::Component& c) { click (c, c.getLocalBounds().getCentre()); }

        /** A key pressed on the window. */
        void press (const juce::KeyPress& key)
        {
            if (auto* peer = getPeer())
                peer->handleKeyPress (key);
            guitest::pumpFor (20);
        }

        juce::Point<float> toPeer (juce::Component& c, juce::Point<int> at)
        {
            return window != nullptr ? window->getLocalPoint (&c, at).toFloat() : juce::Point<float>();
        }

    private:
        void send (juce::Point<float> position, juce::ModifierKeys mods, int gapMs, bool pumpAfter = true)
        {
            juce::ModifierKeys::currentModifiers = mods;
            static juce::int64 time = juce::Time::currentTimeMillis() + 200000;
            auto* peer = getPeer();
            if (peer == nullptr)
                return;
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                   juce::MouseInputSource::defaultPressure,
                                   juce::MouseInputSource::defaultOrientation, time += gapMs);
            if (pumpAfter)
                guitest::pumpFor (5);
        }

        // A click may close the window (a drop-down list does): then nothing more is sent.
        juce::ComponentPeer* getPeer() const { return window != nullptr ? window->getPeer() : nullptr; }

        juce::Component::SafePointer<juce::Component> window;
    };
}
