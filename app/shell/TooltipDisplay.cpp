/*
 * Shows tool tips for registered windows, driven by pointer events instead of polling. Enter and
 * move events go to pointerOver, which tracks the component under the pointer. It either starts
 * the one-shot wait or shows the tip at once when a tip was just on screen. Each tip is a
 * temporary desktop window owned by the tip pointer and hidden by deleting it. The fields target,
 * dismissed and lastTipGone carry the state between events.
 */
#include "app/shell/TooltipDisplay.h"

#include "app/shell/PointerWatch.h"

//==============================================================================
class TooltipDisplay::Tip : public juce::Component
{
public:
    Tip (const juce::String& tipText, juce::Point<int> at) : text (tipText)
    {
        setName ("tool tip");
        auto& lf = getLookAndFeel();
        const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (at);
        // With no display under the point, a 1000 by 1000 area centred on the pointer limits the
        // tip's bounds.
        const auto area = display != nullptr ? display->userArea : juce::Rectangle<int> (at.x - 500, at.y - 500, 1000, 1000);
        setBounds (lf.getTooltipBounds (text, at, area));
        setAlwaysOnTop (true);
        setOpaque (true);
        // The tip window ignores keys and clicks, so it never takes focus or stands between the
        // pointer and the control beneath it.
        addToDesktop (juce::ComponentPeer::windowHasDropShadow | juce::ComponentPeer::windowIsTemporary
                      | juce::ComponentPeer::windowIgnoresKeyPresses | juce::ComponentPeer::windowIgnoresMouseClicks);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override
    {
        getLookAndFeel().drawTooltip (g, text, getWidth(), getHeight());
    }

    const juce::String text;
};

//==============================================================================
TooltipDisplay::TooltipDisplay()
{
    PointerWatch::addListener (*this);
}

TooltipDisplay::~TooltipDisplay()
{
    PointerWatch::removeListener (*this);
    stopTimer();
    hide();
}

juce::String TooltipDisplay::getShownTip() const
{
    return tip != nullptr ? tip->text : juce::String();
}

//==============================================================================
void TooltipDisplay::mouseEnter (const juce::MouseEvent& e) { pointerOver (e.originalComponent); }
void TooltipDisplay::mouseMove (const juce::MouseEvent& e)  { pointerOver (e.originalComponent); }

void TooltipDisplay::mouseExit (const juce::MouseEvent& e)
{
    // Only leaving the current target counts; exits reported by other components are ignored.
    if (e.originalComponent == target.getComponent())
    {
        stopTimer();
        // The time is recorded only when a tip was showing, so followingTipMs measures from a
        // visible tip.
        if (tip != nullptr)
            lastTipGone = juce::Time::getMillisecondCounter();
        hide();
        target = nullptr;
    }
}

void TooltipDisplay::mouseDown (const juce::MouseEvent&) { dismiss(); }
void TooltipDisplay::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) { dismiss(); }

void TooltipDisplay::dismiss()
{
    stopTimer();
    hide();
    // Remembering the target keeps its tip away until the pointer moves onto a different
    // component, which clears dismissed.
    dismissed = target;
}

void TooltipDisplay::pointerOver (juce::Component* component)
{
    // Moves inside the same component return here without restarting the timer, so the wait counts
    // from entering the component.
    if (component == target.getComponent())
        return;

    // Example: a tip that left 300 ms ago gives 300 < 500, which counts as shown, so the next tip
    // appears without waiting.
    const bool tipWasShown = tip != nullptr
                          || juce::Time::getMillisecondCounter() - lastTipGone < (juce::uint32) followingTipMs;
    hide();
    target = component;
    // With no component, or one whose tip was dismissed, there is neither a tip nor a wait.
    if (component == nullptr || component == dismissed.getComponent())
    {
        stopTimer();
        return;
    }
    dismissed = nullptr;

    // Running along a row of controls, the next tip follows at once.
    if (tipWasShown && tipFor (*component).isNotEmpty())
    {
        stopTimer();
        show (*component);
        return;
    }
    if (tipFor (*component).isNotEmpty())
        startTimer (millisecondsBeforeTip);
    else
        stopTimer();
}

void TooltipDisplay::timerCallback()
{
    stopTimer();
    // The tip is shown only if the pointer still rests on the target when the wait ends.
    auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    if (target != nullptr && under == target.getComponent())
        show (*target);
}

//==============================================================================
void TooltipDisplay::show (juce::Component& component)
{
    const auto text = tipFor (component);
    if (text.isEmpty())
        return;
    const auto at = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
    // Assigning a new tip deletes any previous one.
    tip = std::make_unique<Tip> (text, at);
}

void TooltipDisplay::hide()
{
    tip.reset();
}

juce::String TooltipDisplay::tipFor (juce::Component& component)
{
    // While any mouse button is held, no component has a tip.
    if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return {};
    if (auto* client = dynamic_cast<juce::TooltipClient*> (&component))
        if (! component.isCurrentlyBlockedByAnotherModalComponent())
            return client->getTooltip();
    return {};
}
