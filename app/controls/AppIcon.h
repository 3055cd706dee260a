#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The application's icon: desktop/vorna-edit.svg, compiled into the program
    at build time, so the window icon and the installed PNG sizes come from
    the one drawing. Message thread (the drawing is a component tree). */
namespace AppIcon
{
    /** The SVG text as it stands in desktop/vorna-edit.svg. */
    const char* svgText() noexcept;

    /** The icon drawn into a square ARGB image of size pixels (transparent
        where the drawing leaves it); an invalid image when size is not
        positive or the drawing cannot be read. */
    juce::Image render (int size);
}
