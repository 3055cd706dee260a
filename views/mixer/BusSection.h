#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/ChangeRecord.h"
#include "views/mixer/BusMasterViews.h"
#include "views/mixer/ChannelStrip.h"

class FaderSection;

/** The six buses and the main bus side by side (the Buses window), 351 x 467:
    per column the EQ, dynamics, reduction and pan views over the column's
    strip; the main column stands 18 pixels apart. A plain click on a column's
    EQ or dynamics view selects its channel and shows the mixer page's "EQ" or
    "Comp" tab; a Ctrl or right click toggles the view's on switch.

    Made anew at each opening of its window; the mixer page is not owned.
    GUI thread only. */
class BusSection : public juce::Component
{
public:
    static constexpr int numColumns = 7;
    static constexpr int mainGap = 18;
    static constexpr int sectionWidth = 351;
    static constexpr int sectionHeight = 467;

    explicit BusSection (FaderSection& mixerPage);

    /** Strip channel of column c: buses 21-26, then the main bus 31. */
    static int channelOfColumn (int c) noexcept { return c < numColumns - 1 ? 21 + c : 31; }
    static int columnX (int c) noexcept { return 47 * c + 2 + (c == numColumns - 1 ? mainGap : 0); }

    void handleChange (const ChangeRecord& record);

    BusMasterViews& getViews (int c) noexcept { return *columns[(size_t) c].views; }
    ChannelStrip& getStrip (int c) noexcept { return *columns[(size_t) c].strip; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    struct Column
    {
        std::unique_ptr<BusMasterViews> views;
        std::unique_ptr<ChannelStrip> strip;
    };

    void showMeters (const ChangeRecord& record);

    FaderSection& mixerPage;
    std::array<Column, numColumns> columns;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BusSection)
};
