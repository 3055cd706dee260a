#pragma once

// Mouse and key events delivered to a shown window through its peer, as the
// windowing system delivers them: the window's own hit-testing, modal state
// and focus decide which component gets them.

#include "tests/shell/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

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

        /** The pointer moved over a point of a component (its centre by default), no button held. */
        void hover (juce::Component& c, std::optional<juce::Point<int>> at = {})
        {
            send (peer.getComponent().getLocalPoint (&c, at.value_or (c.getLocalBounds().getCentre())).toFloat(), {}, 50);
        }

        void doubleClick (juce::Component& c)
        {
            const auto p = peer.getComponent().getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
            const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
            send (p, {}, 500);
            send (p, left, 10, false);
            send (p, {}, 10, false);
            send (p, left, 10, false);
            send (p, {}, 10);
        }

        /** Presses at a point of a component (its centre by default), moves by
            each offset in turn from there with the left button held, one move
            every 16 ms, and lets go. */
        void drag (juce::Component& c, const std::vector<juce::Point<int>>& offsets,
                   std::optional<juce::Point<int>> from = {})
        {
            const auto start = peer.getComponent().getLocalPoint (&c, from.value_or (c.getLocalBounds().getCentre())).toFloat();
            const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
            send (start, {}, 500);
            send (start, left, 10);
            auto last = start;
            for (auto o : offsets)
            {
                last = start + o.toFloat();
                send (last, left, 16);
            }
            send (last, {}, 10);
        }

        /** One wheel notch over a component's centre (up when up). */
        void wheel (juce::Component& c, bool up)
        {
            const auto p = peer.getComponent().getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
            send (p, {}, 500);
            if (! juce::ComponentPeer::isValidPeer (&peer))
                return;
            juce::MouseWheelDetails w {};
            w.deltaY = up ? 0.25f : -0.25f;
            peer.handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, p, time += 50, w);
            guitest::pumpFor (20);
        }

        void press (const juce::KeyPress& key)
        {
            if (juce::ComponentPeer::isValidPeer (&peer))
                peer.handleKeyPress (key);
            guitest::pumpFor (5);
        }

        /** Each character as a key without modifiers, into the component that
            has the focus when typing starts. False when the focus had left it
            on the way (a text box may have taken its text as entered then). */
        bool type (const juce::String& text)
        {
            juce::Component::SafePointer<juce::Component> target (juce::Component::getCurrentlyFocusedComponent());
            bool keptFocus = true;
            for (auto ch : text)
            {
                // With no window manager the X input focus falls back to the root
                // window when another window of the process closes; a window
                // manager keeps it on the window being typed into.
                if (target != nullptr && ! target->hasKeyboardFocus (false))
                {
                    keptFocus = false;
                    target->grabKeyboardFocus();
                }
                press (juce::KeyPress ((int) ch, {}, ch));
            }
            return keptFocus && (target == nullptr || target->hasKeyboardFocus (false));
        }

    private:
        void send (juce::Point<float> position, juce::ModifierKeys mods, int gapMs, bool pumpAfter = true)
        {
            // A click may close the window (a call-out box, a menu).
            if (! juce::ComponentPeer::isValidPeer (&peer))
                return;
            juce::ModifierKeys::currentModifiers = mods;
            peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                   juce::MouseInputSource::defaultPressure,
                                   juce::MouseInputSource::defaultOrientation, time += gapMs);
            if (pumpAfter)
                guitest::pumpFor (5);
        }

        juce::ComponentPeer& peer;
        static inline juce::int64 time = juce::Time::currentTimeMillis() + 200000;
    };
}
