#pragma once

// Mouse and key events delivered to a shown window through its peer, as the
// windowing system delivers them: the window's own hit-testing, modal state
// and focus decide which component gets them.

#include "tests/shell/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace shelltest
{
    class PeerInput
    {
    public:
        /** The input of the window that shows the component; nothing once that
            window has gone. */
        explicit PeerInput (juce::Component& anyChild) : peer (*anyChild.getPeer()) {}
        ~PeerInput() { send ({ -50.0f, -50.0f }, {}, 500); }

        /** Press and release at a point of a component (its centre by default). */
        void click (juce::Component& c, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier,
                    juce::ModifierKeys keys = {})
        {
            clickAt (c, c.getLocalBounds().getCentre(), button, keys);
        }

        void clickAt (juce::Component& c, juce::Point<int> at,
                      juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys keys = {})
        {
            const auto p = peer.getComponent().getLocalPoint (&c, at).toFloat();
            send (p, keys, 500);
            // Nothing runs between press and release: the desktop's mouse timer
            // would otherwise move the mouse to the real pointer's place.
            send (p, keys.withFlags (button.getRawFlags()), 10, false);
            send (p, keys, 10);
        }

        void press (const juce::KeyPress& key)
        {
            if (juce::ComponentPeer::isValidPeer (&peer))
                peer.handleKeyPress (key);
            guitest::pumpFor (5);
        }

        /** Each character as a key without modifiers, into the component that
            has the focus when typing starts. */
        void type (const juce::String& text)
        {
            juce::Component::SafePointer<juce::Component> target (juce::Component::getCurrentlyFocusedComponent());
            for (auto ch : text)
            {
                // With no window manager the X input focus falls back to the root
                // window when another window of the process closes; a window
                // manager keeps it on the window being typed into.
                if (target != nullptr && ! target->hasKeyboardFocus (false))
                    target->grabKeyboardFocus();
                press (juce::KeyPress ((int) ch, {}, ch));
            }
        }

    private:
        void send (juce::Point<float> position, juce::ModifierKeys mods, int gapMs, bool pumpAfter = true)
        {
            // A click may close the window (a call-out box, a menu).
            if (! juce::ComponentPeer::isValidPeer (&peer))
                return;
            juce::ModifierKeys::currentModifiers = mods;
            static juce::int64 time = juce::Time::currentTimeMillis() + 200000;
            peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                   juce::MouseInputSource::defaultPressure,
                                   juce::MouseInputSource::defaultOrientation, time += gapMs);
            if (pumpAfter)
                guitest::pumpFor (5);
        }

        juce::ComponentPeer& peer;
    };
}
