/*
 * Answers every shape question about the routing grid from fixed tables and the model family, with
 * families 0 and 1 counted as large. Page sizes, labels and headings depend on the page index and
 * the family. markerColumn and sourceForColumn convert in opposite directions between a source
 * value and its grid column. They share two special cases: the isDk12 input page, whose values
 * 12-15 have no column, and the stereo rows of USB Returns, where one value covers two columns.
 * columnAt and rowAt map pixels to cells for hit testing.
 */
#include "views/routing/RoutingTable.h"

namespace RoutingTable
{
    namespace
    {
        const char* const pageNames[numPages] = { "Input", "USB Returns", "USB Sends", "Strabo", "Aux Out", "Main Out" };

        // The output sources as their columns show them: "01"..."16", then these.
        const char* const outputLabels[22] = { "L", "R", "1L", "1R", "2L", "2R", "3L", "3R", "4L", "4R",
                                               "1", "2", "3", "4", "5", "6", "1", "2", "3", "4", "L", "R" };
        // The 16 channel columns plus the 22 outputLabels make 38 plain sources. The full set adds
        // 18 USB columns, giving 56.
        constexpr int numPlainOutputSources = 38;
        constexpr int numAllOutputSources = 56;

        const char* const mainLabels[11] = { "Main L/R", "Monitor", "USB 1/2", "USB 3/4", "USB 5/6", "USB 7/8",
                                             "USB 9/10", "USB 11/12", "USB 13/14", "USB 15/16", "USB 17/18" };

        const char* const returnRowLabels[5] = { "Aux L/R", "FX1 L/R", "FX2 L/R", "FX3 L/R", "FX4 L/R" };

        const char* const tapNames[numTaps] = { "Analog", "Analog + Mute", "Input", "Input + Mute", "Pre EQ",
                                                "Pre EQ + Mute", "Post EQ", "Post EQ + Mute", "Pre Fader",
                                                "Pre Fader + Mute", "Post Fader" };

        const juce::uint32 markerColours[8] = { 0xffe72d2e, 0xff35e72d, 0xfffcf300, 0xff0060ff,
                                                0xffed27ac, 0xff2de0e7, 0xff42f2e8, 0xffa6f3f7 };

        bool large (int modelFamily) noexcept { return modelFamily == 0 || modelFamily == 1; }
        bool isDk12 (int page, int modelFamily) noexcept { return page == input && modelFamily == 3; }
        // Rows 16-20 of USB Returns are the stereo pairs that returnRowLabels names.
        bool stereoReturn (int page, int row) noexcept { return page == usbReturns && row >= 16; }

        juce::String twoDigits (int n) { return juce::String (n).paddedLeft ('0', 2); }

        /** The analog columns of the input page. */
        int analogInputs (int modelFamily) noexcept
        {
            // Families 0-2 have 16 analog columns; every other family has 12.
            return large (modelFamily) || modelFamily == 2 ? 16 : 12;
        }
    }

    juce::String pageName (int page)
    {
        return page >= 0 && page < numPages ? pageNames[page] : "";
    }

    bool hasPage (int page, int modelFamily) noexcept
    {
        // Input, Aux Out and Main Out exist for every family. Pages 1-3 exist only for families 0
        // and 1.
        return page == input || page == auxOut || page == mainOut
               || (large (modelFamily) && page > input && page < auxOut);
    }

    int numRows (int page, int modelFamily) noexcept
    {
        switch (page)
        {
            case input:      return 16;
            case usbReturns: return 21;
            case usbSends:   return 18;
            case strabo:     return 16;
            // Families 0-1 have 6 aux rows, family 2 has 4, and the rest have 2.
            case auxOut:     return large (modelFamily) ? 6 : (modelFamily == 2 ? 4 : 2);
            case mainOut:    return 2;
            default:         return 0;
        }
    }

    int numColumns (int page, int modelFamily) noexcept
    {
        switch (page)
        {
            // On an isDk12 page there are 12 analog columns plus L, R and Off, 15 in all; every
            // other family gets 19.
            case input:      return isDk12 (page, modelFamily) ? 15 : 19;
            case usbReturns: return 18;
            case usbSends:   return numPlainOutputSources;
            case strabo:     return numAllOutputSources;
            case auxOut:     return large (modelFamily) ? numAllOutputSources : numPlainOutputSources;
            case mainOut:    return large (modelFamily) ? 11 : 2;
            default:         return 0;
        }
    }

    int headerCells (int page) noexcept
    {
        return page == mainOut ? 3 : 2;
    }

    juce::String columnLabel (int page, int modelFamily, int column)
    {
        if (column < 0 || column >= numColumns (page, modelFamily))
            return {};

        switch (page)
        {
            case input:
            {
                const int analog = analogInputs (modelFamily);
                if (column < analog)
                    return twoDigits (column + 1);
                if (large (modelFamily))
                    return column < 18 ? twoDigits (column + 1) : "Off";
                // The two columns after the analog group are L and R, and the rest are Off. With
                // 12 analog columns that gives 12 L, 13 R and 14 Off.
                return column == analog ? "L" : (column == analog + 1 ? "R" : "Off");
            }
            case usbReturns:
                return twoDigits (column + 1);
            case mainOut:
                return mainLabels[column];
            default:
                // On output-source pages, columns 0-15 read "01"-"16" and columns 16-37 come from
                // outputLabels. From column 38 the USB columns count again from "01", so column 40
                // reads "03".
                if (column < 16)
                    return twoDigits (column + 1);
                if (column < numPlainOutputSources)
                    return outputLabels[column - 16];
                return twoDigits (column - numPlainOutputSources + 1);
        }
    }

    juce::String rowLabel (int page, int row)
    {
        switch (page)
        {
            case input:      return "Channel " + juce::String (row + 1);
            case usbReturns: return row < 16 ? "Channel " + juce::String (row + 1)
                                             : juce::String (returnRowLabels[juce::jlimit (0, 4, row - 16)]);
            case usbSends:   return "USB " + juce::String (row + 1);
            case strabo:     return "Strabo " + juce::String (row + 1);
            case auxOut:     return "Aux " + juce::String (row + 1);
            case mainOut:    return row == 0 ? "Main" : "Phones";
            default:         return {};
        }
    }

    std::vector<Heading> headings (int page, int modelFamily)
    {
        switch (page)
        {
            case input:
            {
                const int analog = analogInputs (modelFamily);
                // The second heading covers the two columns right after the analog group. It reads
                // "Line" on large families and "USB" elsewhere.
                return { { "Analog Input", 0, analog }, { large (modelFamily) ? "Line" : "USB", analog, 2 } };
            }
            case usbReturns:
                return { { "USB Input", 0, 18 } };
            case mainOut:
                return {};
            default:
            {
                std::vector<Heading> h { { "Channel", 0, 16 }, { "Aux In", 16, 2 }, { "FX", 18, 8 },
                                         { "Bus", 26, 6 }, { "Effect", 32, 4 }, { "Main", 36, 2 } };
                // Only 56-column pages get the USB heading, over columns 38-55.
                if (numColumns (page, modelFamily) == numAllOutputSources)
                    h.push_back ({ "USB", numPlainOutputSources, 18 });
                return h;
            }
        }
    }

    int markerColumn (int page, int modelFamily, int row, int value) noexcept
    {
        int column = value;
        // On an isDk12 page, values 12-15 all mark column 14 (Off), and value 17 marks 17 - 4 = 13
        // (R).
        if (isDk12 (page, modelFamily) && value >= 12)
            column = value < 16 ? 14 : value - 4;   // analog 13-16 do not exist: "Off"
        else if (stereoReturn (page, row))
            column = 2 * value;

        // The whole span must fit within the page. On USB Returns, stereo value 9 would need
        // columns 18-19 of 18, so it gets -1.
        if (value < 0 || column + markerSpan (page, row) > numColumns (page, modelFamily))
            return -1;
        return column;
    }

    int markerSpan (int page, int row) noexcept
    {
        return stereoReturn (page, row) ? 2 : 1;
    }

    int sourceForColumn (int page, int modelFamily, int row, int column) noexcept
    {
        // This reverses markerColumn. On an isDk12 page, column 13 gives source 17 and column 14
        // gives 18.
        if (isDk12 (page, modelFamily) && column >= 12)
            return column + 4;
        // Both columns of a pair give the same value, so 6 and 7 both give 3.
        if (stereoReturn (page, row))
            return column / 2;
        return column;
    }

    int columnAt (int x, int width, int columns) noexcept
    {
        if (x < 0 || x >= width || width <= 0 || columns <= 0)
            return -1;
        // The product is taken in 64 bits so it cannot overflow. For example, x = 400 in a 799 px
        // grid of 38 columns gives 400 * 38 / 799 = 19.
        return (int) ((juce::int64) x * columns / width);
    }

    int rowAt (int y, int height, int headerHeight, int rows) noexcept
    {
        const int body = height - headerHeight;
        if (y < headerHeight || body <= 0 || rows <= 0 || y >= height)
            return -1;   // the header (also its last pixel line) patches nothing
        // For example, with a 42 px header, 16 rows and height 379, the body is 337 px, so y = 100
        // gives 58 * 16 / 337 = 2.
        return (int) ((juce::int64) (y - headerHeight) * rows / body);
    }

    juce::Colour markerColour (int value) noexcept
    {
        // Values are clamped to 0-15 and share colours in pairs, so 4 and 5 both use entry 2.
        return juce::Colour (markerColours[juce::jlimit (0, 15, value) / 2]);
    }

    juce::String tapName (int tap)
    {
        // A tap outside 0-10 gets an empty name.
        return tap >= 0 && tap < numTaps ? tapNames[tap] : "";
    }
}
