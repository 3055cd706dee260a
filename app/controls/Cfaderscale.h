#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The painted scale beside a fader: tick labels at equal spacing, one tick
    line per label, a longer tick at the blank (unity) label.

    type 0-8 choose a label set and side (0 gain, 1 trim, 2 and 7 +-18 dB,
    3 frequencies, 4 0-60, 5 0-5, 6 fader dB, 8 +-12 dB, 11 the line
    preamps' -12 ... +20 dB gain); 9 and 10 draw the tick lines only.
    GUI thread only. */
class Cfaderscale : public juce::Component
{
public:
    enum { lineGain = 11, ownLabels = -1 };

    explicit Cfaderscale (int type);
    /** The form with its own labels (top to bottom, 20 px wide, right of the
        ticks) over the given divisions; rows past the list stay blank. */
    Cfaderscale (const juce::StringArray& labels, int divisions);
    /** Another label set (a page whose fader changes range). */
    void setType (int newType);
    /** Another own label list (a page whose fader changes range). */
    void setLabels (const juce::StringArray& newLabels);

    int getType() const noexcept { return type; }
    int getDivisions() const noexcept { return divisions; }
    float getSpacing() const noexcept { return spacing; }
    /** The label of row k (0 = top); empty for types without labels. */
    juce::String getLabel (int row) const;
    bool labelsOnLeft() const noexcept;

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int labelHeight = 11;

private:
    int labelWidth() const noexcept;
    int blankRow() const;

    int type;
    int divisions;
    juce::StringArray ownList;   // the labels of the ownLabels form
    float spacing = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfaderscale)
};
