#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/controls/Cfaderscale.h"
#include "app/controls/iButton.h"
#include "app/controls/rButton.h"
#include "app/controls/tButton.h"
#include "app/controls/xButton.h"
#include "app/controls/xFader.h"
#include "app/controls/xTextbox.h"
#include "model/ChangeRecord.h"
#include "views/rta/CrtaCurve.h"

#include <cstdint>
#include <functional>

class Cparam;
class Crtasetup;

/** The RTA window's page: the mixer's analyser as bars or spectrograph, with
    its source, tap, detector, decay, peak hold, range and gain, and the
    switches of the two EQ overlays.

    Two layouts, chosen by "/-localprefs/rtacompact": full (every control) and
    compact (the curve and the compact switch only). The window calls start()
    when it opens and stop() when the user closes it.

    The page steers the analyser ("/-stat/rta/source", "/-stat/rta/pos") from
    its list and tap, but follows the selected channel only while its window
    is open: closed, it would take the analyser from an EQ overlay.

    GUI thread only. The page lives as long as the main component. */
class RtaPage : public juce::Component,
                public juce::Slider::Listener,
                public juce::ComboBox::Listener
{
public:
    static constexpr int numSources = 34;

    RtaPage();
    ~RtaPage() override;

    /** The window opened: fresh buffer, layout, controls, stream 4 subscribed. */
    void start();
    /** The user closed the window: stream 4 unsubscribed, the selected
        channel posted again so the channel page in front takes the analyser back. */
    void stop();

    void handleChange (const ChangeRecord& record);
    /** setScale on the curve from the range, automatic gain and manual gain. */
    void applyScale();

    /** Shows in the list the source the mixer analyses (no change sent). */
    void showSource();
    /** Writes the list's source (or the selected channel) into "/-stat/rta/source". */
    void steerSource();

    /** Called when the compact switch changed, so the window can take its size regime. */
    std::function<void()> onCompactChanged;

    bool isCompact() const;

    //==============================================================================
    void sliderValueChanged (juce::Slider* slider) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    // The parts, for the window and the tests.
    CrtaCurve& getCurve() noexcept { return curve; }
    const int16_t* getBuffer() const noexcept { return buffer; }
    juce::ComboBox& getSourceList() noexcept { return sourceList; }
    iButton& getCompactSwitch() noexcept { return compactSwitch; }
    tButton& getSoloPriority() noexcept { return soloPriority; }
    tButton& getAutoGain() noexcept { return autoGainButton; }
    xButton& getSpectrographButton() noexcept { return spectrographButton; }
    rButton& getRangeButtons() noexcept { return rangeButtons; }
    rButton& getTapButtons() noexcept { return tapButtons; }
    rButton& getDetectorButtons() noexcept { return detectorButtons; }
    xFader& getFader (int k) noexcept { return faders[k]; }
    xTextbox& getBox (int k) noexcept { return boxes[k]; }
    Cfaderscale& getScale (int k) noexcept { return *scales[k]; }
    tButton& getEqSwitch (int k) noexcept { return *eqSwitches[k]; }

    enum FaderIndex { decayFader = 0, holdFader, gainFader, overlayFader, numFaders };
    enum EqSwitch { peqMode = 0, peqPre, geqMode, geqPost, useRtaSource, numEqSwitches };

    /** The frequency labels painted under the curve, and their x positions, for a layout. */
    static juce::StringArray frequencyLabels (bool compact, int curveWidth, juce::Array<int>* positions = nullptr);

private:
    void layoutCurve();
    void refreshControls();
    void refreshEqSwitches();
    void bindGainFader();
    void clearImageAndRepaint();

    Crtasetup& settings;
    Cparam* compactParam;

    int16_t buffer[CrtaCurve::numColumns];
    CrtaCurve curve;
    iButton compactSwitch;
    juce::ComboBox sourceList { "rta source" };
    tButton soloPriority { "Solo Priority" };
    xTextbox boxes[numFaders];
    xFader faders[numFaders];
    std::unique_ptr<Cfaderscale> scales[numFaders];
    tButton autoGainButton { "Auto Gain" };
    xButton spectrographButton;
    std::unique_ptr<tButton> eqSwitches[numEqSwitches];
    rButton rangeButtons;
    rButton tapButtons;
    rButton detectorButtons;

    bool windowOpen = false;
    bool shownCompact = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RtaPage)
};
