#pragma once

#include "app/controls/jButton.h"

/** An invisible click area that remembers the modifier keys and mouse button
    of its last click, so that its owner can tell a plain click from a Ctrl or
    right click. Fires on the mouse press, like jButton; owners set onClick
    (a right click reaches onClick too, which a plain Button would ignore).

    GUI thread only. */
class ClickArea : public jButton
{
public:
    ClickArea() = default;

    /** Ctrl (or Command) held, or the right mouse button, at the last click. */
    bool wasEditClick() const noexcept
    {
        return lastModifiers.isCtrlDown() || lastModifiers.isCommandDown() || lastModifiers.isPopupMenu();
    }

    void mouseDown (const juce::MouseEvent& e) override
    {
        lastModifiers = e.mods;
        if (e.mods.isPopupMenu())
        {
            if (onClick)
                onClick();
            return;
        }
        jButton::mouseDown (e);
    }

    /** A click made by code (tests, key commands) with chosen modifiers. */
    void clickWith (juce::ModifierKeys modifiers)
    {
        lastModifiers = modifiers;
        if (onClick)
            onClick();
    }

protected:
    void clicked (const juce::ModifierKeys& modifiers) override { lastModifiers = modifiers; }

private:
    juce::ModifierKeys lastModifiers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClickArea)
};
