/*
 * Builds the Audio/Midi page and keeps it in step with the model. The constructor looks up every
 * parameter node once, binds the two radio groups and one toggle per switchPlaces entry, and
 * records which MIDI bits the entries show. handleChange sends each local record to the single
 * control or handler whose node it names. MIDI bits travel between midiConfig and the seven
 * entries through mirroredConfig: mirrorMidiConfig spreads a new midiconfig over the entries, and
 * midiEntryChanged writes back the one bit a user changed. resized places the controls and also
 * sets which USB and DIN switches are enabled or visible.
 */
#include "views/setup/MixerSetup.h"

#include "model/Cconfig.h"
#include "model/Clocal.h"
#include "model/ClocalSetup.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/LinkStatus.h"
#include "model/Model.h"

namespace
{
    constexpr juce::uint32 background = 0xff111111;
    constexpr juce::uint32 textColour = 0xffaaaaaa;
    constexpr int rowHeight = 26;
    constexpr int radioPitch = 80;
    constexpr int lastUsbFamily = 1;   // families above have no USB audio interface

    const char* const clockLabels[] = { "48 kHz", "44.1 kHz" };
    const char* const usbLabels[] = { "18/18 ch", "2/2 ch" };

    // Where one toggle goes and what it says; every toggle is rowHeight tall, so only x, y and
    // width differ.
    struct SwitchPlace
    {
        const char* text;
        int x, y, width;
    };

    // In MixerSetup::Switch order.
    constexpr SwitchPlace switchPlaces[MixerSetup::numSwitches] = {
        { "Mute outputs at power cycle", 150, 80, 200 },
        { "Preamp", 150, 110, 80 }, { "EQ", 230, 110, 80 }, { "Dyn", 310, 110, 80 }, { "Fader, Mute", 390, 110, 160 },
        { "Hard Mutes", 150, 140, 160 }, { "DCA Groups", 270, 140, 160 }, { "Channel ON buttons", 390, 140, 160 },
        { "DIN Rx", 150, 200, 80 }, { "DIN Tx", 230, 200, 80 }, { "DIN X-OSC", 310, 200, 100 },
        { "USB Rx", 150, 230, 80 }, { "USB Tx", 230, 230, 80 }, { "USB/OSC", 310, 230, 80 },
        { "USB-DIN Pass Thru", 400, 230, 160 },
    };

    // A row label painted at x 50; each y is 2 px above its row's controls (Clock Rate at 48, its
    // radio group at 50; MIDI Config at 198, the DIN switches at 200).
    struct Caption
    {
        const char* text;
        int y;
    };

    constexpr Caption captions[] = {
        { "Clock Rate", 48 }, { "Safe Levels", 78 }, { "Link Pref.", 108 },
        { "Mute System", 138 }, { "USB Interface", 168 }, { "MIDI Config", 198 },
    };

    // Tests bit number entry of value: with value 5 (binary 101), entry 0 and entry 2 give true
    // and entry 1 gives false.
    bool bit (int value, int entry) noexcept { return ((value >> entry) & 1) != 0; }
}

//==============================================================================
MixerSetup::MixerSetup()
    : juce::Component ("MixerSetup"),
      clockRate (2, false, clockLabels, radioPitch, juce::Colour (textColour)),
      usbInterface (2, false, usbLabels, radioPitch, juce::Colour (textColour))
{
    // The two roots are dereferenced on the next lines, so the trees have to be built first.
    buildModel();
    auto& root = *getMixerRoot();
    auto& setup = *getLocalRoot()->setup;
    auto& prefs = *root.prefs;
    auto& config = *root.config;

    midiConfig = prefs.midiconfig;
    for (int i = 0; i < numMidiSwitches; ++i)
        midiEntries[i] = setup.midicfg[i];
    // A change of any of these three nodes re-runs the layout in handleChange, which re-evaluates
    // usbAvailable().
    modelParams[0] = setup.network->status;
    modelParams[1] = setup.network->xmodel;
    modelParams[2] = root.localprefs->xmodel;

    // In Switch order, so bindings[s] pairs with switchPlaces[s]; MIDI switch firstMidiSwitch + i
    // shows midiEntries[i].
    Cparam* const bindings[numSwitches] = {
        prefs.ponmute,
        config.linkPreamp, config.linkEq, config.linkDyn, config.linkFdrmute,
        prefs.hardmute, prefs.dcamute, root.localprefs->invertmutes,
        midiEntries[0], midiEntries[1], midiEntries[2],
        midiEntries[3], midiEntries[4], midiEntries[5],
        midiEntries[6],
    };

    addAndMakeVisible (clockRate);
    clockRate.setParam (prefs.clockrate);
    for (int s = 0; s < numSwitches; ++s)
    {
        auto button = std::make_unique<tButton> (switchPlaces[s].text);
        addAndMakeVisible (*button);
        button->setParam (bindings[s]);
        switches[(size_t) s] = std::move (button);
    }
    addAndMakeVisible (usbInterface);
    usbInterface.setParam (prefs.usbifcmode);

    // What the switches show now is what the page stands for.
    for (int i = 0; i < numMidiSwitches; ++i)
        if (midiEntries[i]->getStep() == 1)
            mirroredConfig |= 1 << i;

    setSize (pageWidth, pageHeight);
}

MixerSetup::~MixerSetup() = default;

//==============================================================================
void MixerSetup::handleChange (const ChangeRecord& record)
{
    // Controls are matched by node identity, so a record without a node, or one that is not local,
    // cannot belong to this page.
    if (record.code != RecordCode::local || record.pointer == nullptr)
        return;

    const auto* p = record.pointer;

    // Tests run from the most specific case down; every branch except the last returns on its
    // first match.
    if (p == midiConfig)
    {
        mirrorMidiConfig();
        return;
    }

    for (int i = 0; i < numMidiSwitches; ++i)
        if (p == midiEntries[i])
        {
            midiEntryChanged (i);
            return;
        }

    if (p == clockRate.getParam())
    {
        clockRate.update();
        return;
    }

    if (p == usbInterface.getParam())
    {
        refreshUsbInterface();
        return;
    }

    // A connection-status or model change can change USB availability, so the whole layout runs
    // again.
    for (auto* m : modelParams)
        if (p == m)
        {
            resized();
            return;
        }

    // No early return here: every switch bound to this node updates.
    for (auto& s : switches)
        if (p == s->getParam())
            s->update();
}

void MixerSetup::mirrorMidiConfig()
{
    // E.g. mirroredConfig 5 and a record carrying 5 again: nothing changes, so a click made since
    // is kept.
    const int value = midiConfig->getStep();
    // The record of a value this page wrote itself may come after a newer
    // click on a switch: applying it again would undo that click.
    if (value == mirroredConfig)
        return;
    // Set before the entries are written, so any entry record that follows finds its bit equal to
    // mirroredConfig and writes nothing back.
    mirroredConfig = value;
    // E.g. value 65 (binary 1000001) turns entries 0 and 6 on and the other five off.
    for (int i = 0; i < numMidiSwitches; ++i)
        midiEntries[i]->setStep (bit (value, i) ? 1 : 0);
}

void MixerSetup::midiEntryChanged (int entry)
{
    // The switch is redrawn whether or not anything is written back.
    getSwitch (firstMidiSwitch + entry).update();

    const bool on = midiEntries[entry]->getStep() == 1;
    // The entry still shows what the page last put there: nothing of the
    // user's to send (writing here would bounce a mixer value back).
    if (on != bit (mirroredConfig, entry))
    {
        // The mixer's current word is read, not mirroredConfig, so the other bits keep their
        // latest value: midiconfig 5 with entry 1 turned on gives 7, and entry 0 turned off gives
        // 4.
        const int value = midiConfig->getStep();
        const int written = on ? (value | (1 << entry)) : (value & ~(1 << entry));
        // Recorded before the write, so the record of this write reaches mirrorMidiConfig as equal
        // and is skipped.
        mirroredConfig = written;
        midiConfig->setStep (written);
    }

    // The pass-through entry decides which DIN and USB switches are enabled, so the layout has to
    // run again.
    if (entry == passThruEntry)
        resized();
}

void MixerSetup::refreshUsbInterface()
{
    usbInterface.setActive (usbAvailable());
}

bool MixerSetup::usbAvailable() noexcept
{
    // Family indices 0 and 1 pass; any higher family fails.
    return currentModelIndex() <= lastUsbFamily;
}

//==============================================================================
void MixerSetup::paint (juce::Graphics& g)
{
    // Only the heading and the row captions are painted; every control draws itself.
    g.fillAll (juce::Colour (background));
    g.setColour (juce::Colour (textColour));
    g.setFont (juce::Font ("Arial", 16.0f, juce::Font::bold));
    g.drawText ("Audio and Midi Settings:", 30, 15, 240, 30, juce::Justification::centredLeft);

    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    for (const auto& c : captions)
        g.drawText (c.text, 50, c.y, 160, 30, juce::Justification::centredLeft);
}

void MixerSetup::resized()
{
    // All bounds are fixed page coordinates; the page is always pageWidth by pageHeight.
    clockRate.setBounds (150, 50, 200, rowHeight);
    usbInterface.setBounds (150, 170, 160, rowHeight);
    for (int s = 0; s < numSwitches; ++s)
        switches[(size_t) s]->setBounds (switchPlaces[s].x, switchPlaces[s].y, switchPlaces[s].width, rowHeight);

    // Both states are read once, then applied to the three switch groups below.
    const bool usb = usbAvailable();
    const bool passThru = midiEntries[passThruEntry]->getStep() != 0;
    // Running here lets a layout pass alone bring the USB group up to date after a model change.
    refreshUsbInterface();
    // With pass-through on, the DIN switches are disabled; the USB switches also need a
    // USB-capable family, and without one the pass-through switch is hidden.
    for (int s = dinRx; s <= dinXosc; ++s)
        getSwitch (s).setEnabled (! passThru);
    for (int s = usbRx; s <= usbOsc; ++s)
        getSwitch (s).setEnabled (! passThru && usb);
    getSwitch (usbDinPassThru).setVisible (usb);
}
