#pragma once

#include "app/controls/xRotary.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;

/** What a four-digit 7-segment readout shows: an integer (its magnitude), the
    lit decimal point (1-3, 0: none; point p sits right of digit p - 1) and a
    sign flag that puts the sign image into the first digit. */
struct SevenSegmentReading
{
    int value = 0;
    int point = 0;
    bool negative = false;

    static constexpr int blank = 10, sign = 11;

    /** value rounded to the given decimals (0-3). The digits carry the
        magnitude, so nothing indexes outside the digit images; what does not
        fit four digits (three with a sign) loses decimals first, then shows
        in thousands (20000 as 20.00), then stops at 9999 (999). */
    static SevenSegmentReading of (double value, int decimals) noexcept;

    /** The parameter's value with its format's decimals; false (out left as
        it was) for an Enum, whose words a readout cannot show. */
    static bool ofParameter (const Cparam& p, SevenSegmentReading& out) noexcept;

    /** The decimals a display format asks for ("%.1f" 1, "%+.0f" 0, "%d" 0). */
    static int decimalsOf (const char* format) noexcept;

    /** The image of digit i (0-3): 0-9, blank or sign. Leading zeros before
        the units digit (the one before the point, or the last) are blank. */
    int glyph (int i) const noexcept;

    bool operator== (const SevenSegmentReading& o) const noexcept { return value == o.value && point == o.point && negative == o.negative; }
};

/** Four digit images 12 px apart and three decimal points between them, drawn
    in code in one colour. Repaints only when the reading changes. */
class SevenSegmentDisplay : public juce::Component
{
public:
    static constexpr int width = 48, height = 20;

    explicit SevenSegmentDisplay (juce::Colour litColour);

    void setReading (const SevenSegmentReading& r);
    /** Shows p's value; an Enum leaves the readout as it is. */
    void showParameter (const Cparam* p);
    const SevenSegmentReading& getReading() const noexcept { return reading; }
    /** The digits as text: "-" for the sign, " " for a blank, "." after a lit point. */
    juce::String getText() const;

    void paint (juce::Graphics& g) override;

private:
    juce::Colour lit;
    SevenSegmentReading reading;
};

/** The dual effects' green readout. */
class Cgreen7seg : public SevenSegmentDisplay
{
public:
    Cgreen7seg() : SevenSegmentDisplay (juce::Colour (0xff3cff5a)) { setName ("Cgreen7seg"); }
};

/** The modulation delay's readout. */
class Cmoddel7seg : public SevenSegmentDisplay
{
public:
    Cmoddel7seg() : SevenSegmentDisplay (juce::Colour (0xffff5030)) { setName ("Cmoddel7seg"); }
};

/** A value control drawn as digits: dragged like a knob (an invisible rotary
    on top takes the mouse), showing its parameter's value. */
class Cval7seg : public juce::Component
{
public:
    static constexpr int width = SevenSegmentDisplay::width + 8, height = SevenSegmentDisplay::height + 8;

    Cval7seg();

    void setParam (Cparam* p);
    Cparam* getParam() const noexcept { return knob.getParam(); }
    /** Moves the rotary to the step and the digits to the value. */
    void update();

    const SevenSegmentDisplay& getDisplay() const noexcept { return display; }
    xRotary& getKnob() noexcept { return knob; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    SevenSegmentDisplay display;
    xRotary knob;
};
