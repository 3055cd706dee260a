#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/channel/ChannelPage.h"
#include "views/channel/ChannelSideFields.h"
#include "views/channel/Cdyngraph.h"
#include "views/channel/CenvCurve.h"
#include "views/channel/CtimeCurve.h"
#include "app/controls/Cfaderscale.h"
#include "app/controls/mFader.h"
#include "app/controls/rButton.h"
#include "app/controls/xButton.h"
#include "app/controls/xCombobox.h"
#include "app/controls/xFader.h"
#include "app/controls/xTextbox.h"
#include "app/meters/gMeter.h"

#include <array>

class Cchannel;
class Cparam;
class Cscfilter;

/** What the "Gate" and "Comp" tabs share: the side strips, the on switch,
    four preset buttons, the threshold fader with its level meter, the
    reduction meter, the transfer curve, the gain envelope, the side-chain
    filter (switch, type, frequency and its curve), the key source box and the
    attack, hold and release faders.

    The derived page names its processor's parameters and adds its own
    controls. A preset question acts on the channel selected when it was
    asked, whatever is selected when it is answered.

    GUI thread only. Owns its children; parameters are not owned. */
class DynamicsPage : public ChannelPage,
                     public juce::Button::Listener
{
public:
    static constexpr juce::uint32 curveOnColour = 0xff2e79ff;
    static constexpr juce::uint32 curveOffColour = 0xff808080;
    static constexpr juce::uint32 filterOnColour = 0xff42f2e8;
    static constexpr juce::uint32 filterOffColour = 0xff808080;
    static constexpr juce::uint32 captionColour = 0xffaaaaaa;
    static constexpr int numPresets = 4;
    static constexpr int numKeySources = 23;

    /** A vertical fader with its scale and value box; the box follows the
        fader's binding and visibility. */
    struct FaderColumn
    {
        explicit FaderColumn (int scaleType) : scale (scaleType) {}

        void bind (Cparam* p);
        void show (bool shown);
        void update();
        bool isShown() const { return fader.isVisible(); }

        xFader fader { xFader::vertical };
        Cfaderscale scale;
        xTextbox box;
    };

    /** What tells the two pages apart in the shared part. */
    struct Setup
    {
        const char* name;                 // the tab's page name
        const char* onText;               // the on switch's text
        const char* presetNames[numPresets];
        const char* questionTitle;
        const char* channelKeyPrefix;     // "Chan " or "Chn "
        int envelopeKind;                 // CtimeCurve::gate or ::compressor
        int thresholdType;                // mFader type
        int reductionType;                // gMeter type
        int reductionEntry;               // stream-0 entry of the reduction
        int levelEntry;                   // stream-0 entry of the threshold meter
        bool gate;                        // built-in gate presets, else compressor presets
    };

    ~DynamicsPage() override;

    void setChannel (int index) override;
    void handleChange (const ChangeRecord& record) override;
    int getChannel() const noexcept { return index; }

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** "Load gate preset? " or "Load compressor preset? " (the blank belongs to it). */
    const juce::String& getQuestionTitle() const noexcept { return questionTitle; }

    // The children, for the owner's tests and screenshots.
    ChannelInputField& getInputField() noexcept { return inputField; }
    ChannelOutputField& getOutputField() noexcept { return outputField; }
    xButton& getOnButton() noexcept { return onButton; }
    xButton& getPresetButton (int k) noexcept { return presets[(size_t) juce::jlimit (0, numPresets - 1, k)]; }
    mFader& getThreshold() noexcept { return threshold; }
    xTextbox& getThresholdBox() noexcept { return thresholdBox; }
    gMeter& getReduction() noexcept { return reduction; }
    Cdyngraph& getTransferCurve() noexcept { return transfer; }
    CtimeCurve& getEnvelope() noexcept { return envelope; }
    CenvCurve& getFilterCurve() noexcept { return filterCurve; }
    xButton& getFilterOn() noexcept { return filterOn; }
    xCombobox& getKeySource() noexcept { return keySource; }
    FaderColumn& getAttack() noexcept { return attack; }
    FaderColumn& getHold() noexcept { return hold; }
    FaderColumn& getRelease() noexcept { return release; }
    FaderColumn& getFilterType() noexcept { return filterType; }
    FaderColumn& getFilterFrequency() noexcept { return filterFrequency; }

protected:
    /** The parameters of the processor that the shared controls show. */
    struct Parts
    {
        Cparam* on = nullptr;
        Cparam* thr = nullptr;
        Cparam* attack = nullptr;
        Cparam* hold = nullptr;
        Cparam* release = nullptr;
        Cparam* keysrc = nullptr;
        Cscfilter* filter = nullptr;
    };

    explicit DynamicsPage (const Setup& setup);

    Cchannel* channel() const noexcept;

    /** Whether a channel has this processor. */
    virtual bool hasProcessor (int channelIndex) const = 0;
    /** The processor's shared parameters for the bound channel (it has one). */
    virtual Parts parts() const = 0;
    /** Binds the derived page's own controls, after the shared ones. */
    virtual void bindOwn() = 0;
    /** Recomputes the transfer curve of the bound channel (colour is set apart). */
    virtual void computeCurve() = 0;
    /** Whether a change of p reshapes the transfer curve. */
    virtual bool reshapesCurve (const void* p) const = 0;
    /** The derived page's own handling of a parameter change; true when it rebound the page. */
    virtual bool handleOwnChange (const void* p) = 0;
    virtual void paintCaptions (juce::Graphics& g) = 0;
    virtual void layoutOwn() = 0;

    /** Caption in the pages' font and colour, left-aligned in its box. */
    static void caption (juce::Graphics& g, const char* text, int x, int y, int w, int h = 18);

    void refreshCurve();
    void refreshFilter();
    void askPreset (int preset);

    int index = 0;

    ChannelInputField inputField;
    ChannelOutputField outputField;
    xButton onButton;
    std::array<xButton, numPresets> presets;
    mFader threshold;
    xTextbox thresholdBox;
    gMeter reduction;
    Cdyngraph transfer;
    CtimeCurve envelope;
    CenvCurve filterCurve;
    xButton filterOn;
    xCombobox keySource;
    FaderColumn attack { 9 };
    FaderColumn hold { 9 };
    FaderColumn release { 9 };
    FaderColumn filterType { 9 };
    FaderColumn filterFrequency { 9 };

    static void styleBox (xTextbox& box);
    void addColumn (FaderColumn& column);

private:
    const juce::String questionTitle;
    const int reductionEntry;
    const int levelEntry;
    const bool gatePresets;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicsPage)
};
