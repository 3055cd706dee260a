#pragma once

#include "app/controls/Cfaderscale.h"
#include "app/controls/FxButton.h"
#include "app/controls/FxFader.h"
#include "app/controls/FxRotary.h"
#include "app/controls/gButton.h"
#include "app/controls/iButton.h"
#include "app/controls/jButton.h"
#include "app/controls/jRotary.h"
#include "app/controls/mFader.h"
#include "app/controls/rButton.h"
#include "app/controls/tButton.h"
#include "app/controls/xButton.h"
#include "app/controls/xCombobox.h"
#include "app/controls/xFader.h"
#include "app/controls/xTextbox.h"

#include "model/ChangeRecord.h"

#include <functional>
#include <vector>

class Croot;
class Clocal;

/** One of each parameter-bound control, bound to real parameters of a mixer
    tree (strips 1 and 5, a bus graphic EQ) and the editor-local tree, laid out
    with captions. Used by the gallery program and by the control tests.

    handleChange() is what a page does with the change records it receives:
    it updates the controls bound to the record's parameter.

    GUI thread only. The trees are not owned and must outlive the gallery. */
class ControlGallery : public juce::Component
{
public:
    ControlGallery (Croot& mixerRoot, Clocal& localRoot);
    ~ControlGallery() override;

    /** A bound control: its parameter and how to re-read it. */
    struct Binding
    {
        juce::Component* control;
        Cparam* param;
        std::function<void()> update;
    };

    const std::vector<Binding>& getBindings() const noexcept { return bindings; }

    /** Updates every control bound to the record's parameter. */
    void handleChange (const ChangeRecord& record);

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int galleryWidth = 880;
    static constexpr int galleryHeight = 360;

    // The controls, public so tests can drive them.
    xFader channelFader { xFader::vertical };
    Cfaderscale channelScale { 6 };
    xFader panFader { xFader::horizontal };
    mFader stripFader { mFader::channelFader };
    mFader gateThreshold { mFader::thresholdWide };
    FxRotary panKnob;
    FxRotary rangeKnob;
    FxFader geqFader { 2, 60 };
    FxFader wideFader { 8, 60 };
    xButton onButton;
    gButton gateButton { "G" };
    iButton eqButton;
    FxButton dynButton;
    tButton invertButton { "Invert" };
    jButton hotSpot;
    rButton gateModes;
    xCombobox ratioBox;
    xCombobox channelBox;
    xButton fineButton;
    tButton selectOnMoveButton { "Select on fader move" };
    xTextbox nameBox;
    xTextbox attackBox;
    jRotary plainRotary;
    Cfaderscale trimScale { 1 };
    Cfaderscale geqScale { 8 };

private:
    void bindAll (Croot& mixerRoot, Clocal& localRoot);
    void addCaption (juce::Component& control, const juce::String& text);

    template <typename Control>
    void track (Control& control, Cparam* param)
    {
        bindings.push_back ({ &control, param, [&control] { control.update(); } });
    }

    std::vector<Binding> bindings;
    Cparam* finePreference = nullptr;   // not owned; a change re-lays out the strip fader
    juce::OwnedArray<juce::Label> captions;
    std::vector<std::pair<juce::Component*, juce::Label*>> captionOf;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlGallery)
};
