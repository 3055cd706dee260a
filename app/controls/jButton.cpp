/*
 * Invisible button: it fires on the mouse press and paints nothing.
 */
#include "app/controls/jButton.h"

jButton::jButton()
    : juce::Button ("jButton")
{
    setTriggeredOnMouseDown (true);
}

void jButton::paintButton (juce::Graphics&, bool, bool)
{
}
