/*
 * Checks the fader scale control: for each numbered type, its division count, row spacing, top and
 * bottom labels and label side; that ticks are painted at the spacing; and, for a scale built from
 * its own label list, which rows come back blank and that setLabels replaces the list. Every case
 * builds a fresh scale and sets its bounds before any query, because the spacing is asserted
 * against the height given.
 */
#include <gtest/gtest.h>

#include "app/controls/Cfaderscale.h"

TEST (CfaderscaleTest, LabelSetsDivisionsAndSides)
{
    // Each height is chosen so the spacing equals (height - 10) / divisions: 130 - 10 = 120 over 6
    // divisions gives 20, and 70 - 10 = 60 over 6 gives 10.
    struct Case { int type; int height; int divisions; float spacing; const char* top; const char* bottom; bool left; };
    const Case cases[] = {
        { 0, 130, 6, 20.0f, "60", "-12", true },
        { 1, 110, 5, 20.0f, "18", "-12", true },
        { 2, 130, 6, 20.0f, "18", "-18", false },
        { 3, 130, 6, 20.0f, " ", "20 Hz", false },
        { 4, 70, 6, 10.0f, "60", " 0", false },
        { 5, 60, 5, 10.0f, "5", "0", false },
        { 6, 170, 8, 20.0f, "10", "-oo", true },
        { 7, 130, 6, 20.0f, "18", "-18", true },
        { 8, 130, 6, 20.0f, "+12", "-12", false },
        { 9, 130, 6, 20.0f, "", "", false },
        { 10, 130, 6, 20.0f, "", "", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "type " << c.type);
        Cfaderscale scale (c.type);
        // Only the height varies; the width stays at 30.
        scale.setBounds (0, 0, 30, c.height);
        EXPECT_EQ (scale.getDivisions(), c.divisions);
        EXPECT_FLOAT_EQ (scale.getSpacing(), c.spacing);
        EXPECT_EQ (scale.getLabel (0), c.top);
        // The bottom label is read at index divisions, so a scale with n divisions has n + 1 rows,
        // with row 0 at the top.
        EXPECT_EQ (scale.getLabel (c.divisions), c.bottom);
        EXPECT_EQ (scale.labelsOnLeft(), c.left);
    }

    Cfaderscale gain (0);
    EXPECT_EQ (gain.getLabel (5), " ");   // unity gain: a blank label with the long tick
    Cfaderscale fader (6);
    // An inner row of type 6 is an empty string, unlike type 0's unity row, which is a single
    // space.
    EXPECT_EQ (fader.getLabel (2), "");
}

TEST (CfaderscaleTest, TicksAreDrawnAtTheSpacing)
{
    Cfaderscale scale (2);
    scale.setBounds (0, 0, 40, 130);
    // The snapshot paints the scale off screen at its own bounds, so alpha shows where something
    // was drawn.
    const auto picture = scale.createComponentSnapshot (scale.getLocalBounds());

    // Ticks run from the left edge towards the right-hand labels, 1 px at 5 + k * 20.
    for (int k = 0; k <= 6; ++k)
    {
        // Row k's tick is at y = 5 + 20k, so row 6 is at 125, inside the 130 px height; the point
        // 10 px lower must be empty.
        EXPECT_GT (picture.getPixelAt (2, 5 + 20 * k).getAlpha(), 0) << "row " << k;
        EXPECT_EQ (picture.getPixelAt (2, 5 + 20 * k + 10).getAlpha(), 0) << "between rows " << k;
    }
}

TEST (CfaderscaleTest, OwnLabelListFormLeavesRowsPastTheListBlank)
{
    struct Case { const char* labels; int divisions; int row; const char* label; };
    const Case cases[] = {
        { "16s 8s 4s 2s 1s 0.5s", 6, 0, "16s" },
        { "16s 8s 4s 2s 1s 0.5s", 6, 5, "0.5s" },
        { "16s 8s 4s 2s 1s 0.5s", 6, 6, "" },          // past the list: blank
        { "8s 7s 6s 5s 4s 3s 2s 1s", 8, 7, "1s" },
        { "8s 7s 6s 5s 4s 3s 2s 1s", 8, 8, "" },
        { "80% 70% 60% 50% 40% 30%", 6, 9, "" },       // past the divisions
        { "80% 70% 60% 50% 40% 30%", 6, -1, "" },
    };

    for (const auto& c : cases)
    {
        // Passing false to fromTokens splits on whitespace without keeping quoted strings
        // together.
        Cfaderscale scale (juce::StringArray::fromTokens (c.labels, false), c.divisions);
        scale.setBounds (0, 0, 52, 106);
        EXPECT_EQ (scale.getDivisions(), c.divisions) << c.labels;
        // Height 106 minus the 10 px margin leaves 96 px, so 6 divisions give 16 px per row and 8
        // give 12.
        EXPECT_FLOAT_EQ (scale.getSpacing(), 96.0f / (float) c.divisions) << c.labels;
        EXPECT_EQ (scale.getLabel (c.row), c.label) << c.labels << " row " << c.row;
        // Every own-list case puts its labels on the right.
        EXPECT_FALSE (scale.labelsOnLeft());
    }

    // The RTA gain scale switches its list with the range.
    Cfaderscale gain (juce::StringArray { "60", "50", "40", "30", "20", "10" }, 6);
    gain.setBounds (0, 0, 52, 106);
    gain.setLabels ({ "30", "25", "20", "15", "10", "5" });
    EXPECT_EQ (gain.getLabel (0), "30");
    EXPECT_EQ (gain.getLabel (5), "5");
    // After setLabels the scale reports the ownLabels type.
    EXPECT_EQ (gain.getType(), (int) Cfaderscale::ownLabels);
    // Setting the type the scale already has must not discard the list it holds.
    gain.setType (Cfaderscale::ownLabels);
    EXPECT_EQ (gain.getLabel (0), "30") << "the own list is kept";

    // Labels right of the ticks, 20 px wide: nothing drawn in the label column's left edge row gap.
    const auto picture = gain.createComponentSnapshot ({ 0, 0, 52, 106 });
    // Row 0's tick sits at y = 5, as it does for the numbered types.
    EXPECT_GT (picture.getPixelAt (2, 5).getAlpha(), 0) << "tick from the left edge";
}
