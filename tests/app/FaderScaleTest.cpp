#include <gtest/gtest.h>

#include "app/controls/Cfaderscale.h"

TEST (CfaderscaleTest, LabelSetsDivisionsAndSides)
{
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
        scale.setBounds (0, 0, 30, c.height);
        EXPECT_EQ (scale.getDivisions(), c.divisions);
        EXPECT_FLOAT_EQ (scale.getSpacing(), c.spacing);
        EXPECT_EQ (scale.getLabel (0), c.top);
        EXPECT_EQ (scale.getLabel (c.divisions), c.bottom);
        EXPECT_EQ (scale.labelsOnLeft(), c.left);
    }

    Cfaderscale gain (0);
    EXPECT_EQ (gain.getLabel (5), " ");   // unity gain: a blank label with the long tick
    Cfaderscale fader (6);
    EXPECT_EQ (fader.getLabel (2), "");
}

TEST (CfaderscaleTest, TicksAreDrawnAtTheSpacing)
{
    Cfaderscale scale (2);
    scale.setBounds (0, 0, 40, 130);
    const auto picture = scale.createComponentSnapshot (scale.getLocalBounds());

    // Ticks run from the left edge towards the right-hand labels, 1 px at 5 + k * 20.
    for (int k = 0; k <= 6; ++k)
    {
        EXPECT_GT (picture.getPixelAt (2, 5 + 20 * k).getAlpha(), 0) << "row " << k;
        EXPECT_EQ (picture.getPixelAt (2, 5 + 20 * k + 10).getAlpha(), 0) << "between rows " << k;
    }
}
