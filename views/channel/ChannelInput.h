#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/channel/ChannelPage.h"
#include "views/channel/ChannelSideFields.h"
#include "app/controls/Cfaderscale.h"
#include "app/controls/iButton.h"
#include "app/controls/xCombobox.h"
#include "app/controls/xFader.h"
#include "app/controls/xTextbox.h"

class Cchannel;
class Cparam;

/** The "Input" tab: the input stage of the selected input channel or return
    between the input and output strips - where the signal comes from (analog
    input or USB return), preamp gain and phantom power, polarity, stereo
    link, low cut, USB trim and source, and the insert slot with the name and
    picture of the effect in it.

    Inputs 1-16 and, on the 18-input models, the returns have a page; for
    buses, effect sends, main, and the returns of the smaller models it hides
    itself. The gain fader belongs to the preamp that feeds the input, which
    the model and the input source decide (a line preamp gets the -12 ...
    +20 dB scale; a source without preamp shows no gain). The A/D and USB
    toggles are the two sides of "preamp/rtnsw": A/D is lit while it is OFF.

    The insert box follows the overview's rule (questions about a taken slot
    and about a unit in send mode). The effect shown follows the slot and the
    type of the unit it points at.

    GUI thread only. Owns its children; parameters are not owned. */
class ChannelInput : public ChannelPage,
                     public juce::ComboBox::Listener
{
public:
    ChannelInput();
    ~ChannelInput() override;

    void setChannel (int index) override;
    void handleChange (const ChangeRecord& record) override;
    int getChannel() const noexcept { return index; }

    void comboBoxChanged (juce::ComboBox* box) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The effect number (catalogue row) in the channel's insert slot; -1 when none. */
    int getInsertedEffect() const noexcept { return insertedEffect; }
    /** The captions drawn now (titles included), in drawing order. */
    juce::StringArray getCaptions() const;

    /** The analog source items of a model family (item i = "config/insrc" step i). */
    static juce::StringArray sourceItems (int modelIndex);

    // The children, for the owner's tests and screenshots.
    ChannelInputField& getInputField() noexcept { return inputField; }
    ChannelOutputField& getOutputField() noexcept { return outputField; }
    iButton& getAnalogInput() noexcept { return analogInput; }
    iButton& getUsb() noexcept { return usb; }
    iButton& getPhantom() noexcept { return phantom; }
    iButton& getPolarity() noexcept { return polarity; }
    iButton& getLink() noexcept { return link; }
    iButton& getLowCut() noexcept { return lowCut; }
    iButton& getInsertOn() noexcept { return insertOn; }
    xCombobox& getSourceBox() noexcept { return sourceBox; }
    xCombobox& getUsbSourceBox() noexcept { return usbSourceBox; }
    xCombobox& getInsertBox() noexcept { return insertBox; }
    xCombobox& getStereoUsbSourceBox() noexcept { return stereoUsbSourceBox; }
    xFader& getGain() noexcept { return gain; }
    xFader& getTrim() noexcept { return trim; }
    xFader& getLowCutFrequency() noexcept { return lowCutFrequency; }
    xTextbox& getGainBox() noexcept { return gainBox; }
    xTextbox& getTrimBox() noexcept { return trimBox; }
    xTextbox& getLowCutBox() noexcept { return lowCutBox; }
    Cfaderscale& getGainScale() noexcept { return gainScale; }
    Cfaderscale& getTrimScale() noexcept { return trimScale; }
    Cfaderscale& getLowCutScale() noexcept { return lowCutScale; }

private:
    struct Caption
    {
        juce::String text;
        juce::Rectangle<int> area;
        bool title;
    };

    Cchannel* channel() const noexcept;
    bool isInput() const noexcept { return index >= 0 && index < 16; }
    bool isReturn() const noexcept { return index >= 16 && index < 21; }
    bool hasPage() const noexcept;
    bool isInFront() const;

    void bind();
    void bindInput (Cchannel& ch);
    void bindReturn (Cchannel& ch);
    void bindFader (xFader& fader, xTextbox& box, Cparam* param);
    void refreshLinkImages();
    void refreshInsertedEffect();
    std::vector<Caption> captions() const;

    int index = 0;
    int insertedEffect = -1;
    int insertedUnit = -1;     // 0-based unit the slot points at; -1 when none

    ChannelInputField inputField;
    ChannelOutputField outputField;

    iButton analogInput, usb, phantom, polarity, link, lowCut, insertOn;
    xCombobox sourceBox, usbSourceBox, insertBox, stereoUsbSourceBox;
    xFader gain { xFader::vertical };
    xFader trim { xFader::vertical };
    xFader lowCutFrequency { xFader::vertical };
    xTextbox gainBox, trimBox, lowCutBox;
    Cfaderscale gainScale { 0 };
    Cfaderscale trimScale { 1 };
    Cfaderscale lowCutScale { 3 };
    int sourceListModel = -1;  // the model family whose list the source box holds

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelInput)
};
