#pragma once

#include "app/meters/gMeter.h"

#include "model/ChangeRecord.h"

/** The main and monitor/solo meters of the "Mon" window: two stereo level
    meters with their scales, titled "Mon/Solo" and "Main".

    Fed by the records of meter stream 1 (values 36/37 main, 38/39 monitor/
    solo), which runs for the whole connection; repaints when the main bus's
    or an effect send's `mix/on` changes. One exists, made and owned by the
    main component; the "Mon" window shows it without owning it.

    GUI thread only. Owns its meters; the tree is not owned. */
class MainSoloMeter : public juce::Component
{
public:
    static constexpr int contentWidth = 128;
    static constexpr int contentHeight = 244;

    MainSoloMeter();

    void handleChange (const ChangeRecord& record);

    /** Both meters to rest; the window opening shows them fresh. */
    void refreshMeters();

    gMeter& getMain() noexcept { return main; }
    gMeter& getMonSolo() noexcept { return monSolo; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    bool isWatchedSwitch (const ChangeRecord& record) const;

    gMeter monSolo { 0 };
    gMeter main { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainSoloMeter)
};
