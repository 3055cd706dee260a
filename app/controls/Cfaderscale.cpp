/*
 * Paints the label column and tick marks beside a fader. The labels come either from a built-in
 * table indexed by type or from a caller's own list. The type also picks the label side, the
 * column width and the number of divisions. resized derives the row spacing from the height and
 * the division count. paint draws one label and one tick for each of the divisions + 1 rows, with
 * a longer tick at the row whose label is a single space.
 */
#include "app/controls/Cfaderscale.h"

namespace
{
    constexpr int numTypes = 12;
    constexpr int lineGainType = Cfaderscale::lineGain;
    constexpr int maxLabels = 9;
    constexpr int defaultLabelWidth = 15;
    constexpr int ownLabelWidth = 20;
    constexpr juce::uint32 labelColour = 0xffaaaaaa;
    constexpr juce::uint32 tickColour = 0xff848688;

    struct ScaleLabels
    {
        const char* labels[maxLabels];
        bool left;
        int width;
    };

    // The row index is the type. Labels not listed are null and show blank, so types 9 and 10 draw
    // ticks only.
    const ScaleLabels scaleTypes[numTypes] = {
        { { "60", "48", "36", "24", "12", " ", "-12" }, true, defaultLabelWidth },
        { { "18", "12", "6", " ", "-6 ", "-12" }, true, defaultLabelWidth },
        { { "18", "12", "+6", " ", "-6", "-12", "-18" }, false, defaultLabelWidth },
        { { " ", "230 Hz", "140 Hz", "90 Hz", "60 Hz", "40 Hz", "20 Hz" }, false, 30 },
        { { "60", "50", "40", "30", "20", "10", " 0" }, false, defaultLabelWidth },
        { { "5", "4", "3", "2", "1", "0" }, false, 6 },
        { { "10", "5", "", "-5", "-10", "-20", "-30", "-50", "-oo" }, true, defaultLabelWidth },
        { { "18", "12", "+6", " ", "-6", "-12", "-18" }, true, defaultLabelWidth },
        { { "+12", "+8", "+4", "0", "-4", "-8", "-12" }, false, defaultLabelWidth },
        { {}, false, defaultLabelWidth },
        { {}, false, defaultLabelWidth },
        // The line preamps' -12 ... +20 dB over five divisions: each label is
        // the gain at its tick.
        { { "20", "13.6", "7.2", "0.8", "-5.6", "-12" }, true, 20 },
    };

    const ScaleLabels& labelsOf (int type)
    {
        // An out-of-range type is clamped to the nearest table row, so a bad type never reads past
        // the table.
        return scaleTypes[juce::jlimit (0, numTypes - 1, type)];
    }

    int divisionsOf (int type) noexcept
    {
        // Types 1, 5 and lineGain get 5 divisions, type 6 gets 8 (its nine labels fill maxLabels),
        // and every other type gets 6. Rows are divisions + 1.
        return (type == 1 || type == 5 || type == lineGainType) ? 5 : (type == 6 ? 8 : 6);
    }
}

Cfaderscale::Cfaderscale (int scaleType)
    : type (scaleType), divisions (divisionsOf (scaleType))
{
    setInterceptsMouseClicks (false, false);
}

Cfaderscale::Cfaderscale (const juce::StringArray& labels, int numDivisions)
    : type (ownLabels), divisions (juce::jmax (1, numDivisions)), ownList (labels)
{
    setInterceptsMouseClicks (false, false);
}

void Cfaderscale::setLabels (const juce::StringArray& newLabels)
{
    type = ownLabels;
    ownList = newLabels;
    repaint();
}

void Cfaderscale::setType (int newType)
{
    // The ownLabels form is entered only through setLabels. An unchanged type returns early and
    // skips the relayout.
    if (newType == type || newType == ownLabels)
        return;
    type = newType;
    divisions = divisionsOf (type);
    // Called because the spacing depends on the new division count.
    resized();
    repaint();
}

juce::String Cfaderscale::getLabel (int row) const
{
    if (type == ownLabels)
        return row >= 0 && row <= divisions ? ownList[row] : juce::String();   // past the list: blank

    // The maxLabels bound keeps the lookup inside the fixed label array, even for a type with more
    // rows.
    if (row < 0 || row > divisions || row >= maxLabels)
        return {};

    const char* label = labelsOf (type).labels[row];
    return label != nullptr ? juce::String (label) : juce::String();
}

bool Cfaderscale::labelsOnLeft() const noexcept { return type != ownLabels && labelsOf (type).left; }
int Cfaderscale::labelWidth() const noexcept { return type == ownLabels ? ownLabelWidth : labelsOf (type).width; }

int Cfaderscale::blankRow() const
{
    // The unity row of the gain and trim scales is a single blank.
    if (type == ownLabels)
        return -1;
    // Returns the first row whose label is exactly " ". For example, type 0 gives row 5 and type 1
    // gives row 3. Type 6 uses "" and so has no unity row.
    for (int k = 0; k <= divisions && k < maxLabels; ++k)
        if (getLabel (k) == " ")
            return k;
    return -1;
}

void Cfaderscale::resized()
{
    // Ten pixels are kept aside. For example, height 110 with 5 divisions gives spacing 20, and
    // the last tick sits at 5 + 5 × 20 = 105.
    spacing = float (getHeight() - 10) / float (divisions);
}

void Cfaderscale::paint (juce::Graphics& g)
{
    const bool left = labelsOnLeft();
    const int width = labelWidth();
    const int labelX = left ? 0 : getWidth() - width;
    const int unity = blankRow();

    g.setFont (juce::Font ("Arial", 10.0f, juce::Font::plain));

    for (int k = 0; k <= divisions; ++k)
    {
        const int rowY = static_cast<int> (float (k) * spacing);
        // Each tick sits 5 px below the top of its label, near the middle of the 11 px label box.
        const int tickY = static_cast<int> (5.0f + float (k) * spacing);

        g.setColour (juce::Colour (labelColour));
        g.drawFittedText (getLabel (k), labelX, rowY, width, labelHeight, juce::Justification::centredRight, 1, 0.5f);

        // Ticks run from the label column to the fader; the unity tick is longer.
        int tickStart = left ? width + 1 : 0;
        int tickEnd = left ? getWidth() : getWidth() - width - 1;
        // Types 0 and lineGain use fixed tick starts (4 px for unity, 16 px otherwise) instead of
        // starting after the label column.
        if (type == 0 || type == lineGainType)
            tickStart = (k == unity) ? 4 : 16;
        else if (k == unity && left)
            tickStart -= 4;
        else if (k == unity)
            tickEnd += 4;

        g.setColour (juce::Colour (tickColour));
        // The width is clamped to zero so a component narrower than its label column draws nothing
        // instead of a negative rectangle.
        g.fillRect (tickStart, tickY, juce::jmax (0, tickEnd - tickStart), 1);
    }
}
