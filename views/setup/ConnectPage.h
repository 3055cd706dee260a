#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/controls/Cpresetselect.h"
#include "app/controls/xButton.h"
#include "app/controls/xCombobox.h"
#include "app/controls/xTextbox.h"
#include "link/MixerFinder.h"
#include "model/ChangeRecord.h"
#include "views/setup/DeviceTable.h"
#include "views/setup/FirmwareProgressWindow.h"

class Clocalprefs;
class Croot;
class Cparam;
class Csetnetwork;
namespace osc { class OscCom; }

/** The "Connection" tab of the Setup window: finds the mixers on the local
    networks, lists them, connects to the chosen one, sets the direction of
    the synchronisation, initialises or renames the mixer, and picks the model
    to work with offline.

    The finding itself (device list, probes, selection, "/status", firmware
    check, connection start) is the MixerFinder's, which the main component
    owns beside the controller; this page is its user interface and asks the
    questions the finder reports. It follows the connection state only
    through change records of the editor-local "network" parameters.

    Safety: an answer's address becomes a record, the connection, the
    remembered address and a firmware target only when it is a usable unicast
    address (the finder's rule); the manual address is held to the same rule.
    The local addresses shown come from the interface list, never from a name
    lookup.

    GUI thread only. The finder, the trees and the prompter are not owned;
    tree nodes live for the whole run. */
class ConnectPage : public juce::Component,
                    public juce::TextEditor::Listener,
                    public juce::ComboBox::Listener,
                    public juce::Button::Listener,
                    private MixerFinder::Listener
{
public:
    static constexpr int pageWidth = 596;
    static constexpr int pageHeight = 368;
    static constexpr int numLocalAddressLabels = 5;
    /** After "Initialize" while connected, the mixer gets this long before
        the synchronisation starts again. */
    static constexpr int initialiseWaitMs = 500;

    /** Builds the process-wide trees if they do not exist yet. */
    explicit ConnectPage (MixerFinder& finder);
    ~ConnectPage() override;

    //==============================================================================
    /** The discovery probes (MixerFinder::probe). */
    void scanNetwork();

    /** Disconnects when connected, empties the list and the selection,
        disables "Connect", "Update FW" and "Rename Mixer", hides the name box
        and probes again. */
    void rescan();

    /** Selects the record at row and points the controller at its address. */
    void selectDevice (int row);

    /** "Connect": asks the selected mixer for its status (MixerFinder::requestStatus). */
    void requestStatus();

    void disconnectIfConnected();

    /** Commits the name box to "/-prefs/name" and renames the record of the
        remembered mixer. */
    void renameMixer();

    /** "Update FW": with a row selected and no transfer running, asks for an
        update file ("Please select update file...") through the file chooser
        and sends it (transferFirmware). */
    void chooseUpdateFile();
    /** Sends file to the selected mixer in the "Firmware Update" window,
        disconnecting first; at its end the page searches again. A file that
        may not be sent (FirmwareTransfer::isSendableFile) gets the alert
        "This wasn't a valid file..." and nothing is sent. */
    void transferFirmware (const juce::File& file);
    /** Cancels a running transfer and waits for its thread (shut-down). */
    void stopFirmwareUpdate();

    /** The chooser of the update file (the main component's). */
    void setFileChooser (Cpresetselect::Chooser chooser) { fileChooser = std::move (chooser); }
    /** Ports and pauses of the next transfers; the address is the selected mixer's. */
    void setFirmwareSettings (const FirmwareTransfer::Settings& settings) { firmwareSettings = settings; }
    FirmwareProgressWindow& getFirmwareWindow() noexcept { return firmwareWindow; }

    /** This page's share of the dispatch ('N' records of the network
        parameters, the offline model, the mixer name). */
    void handleChange (const ChangeRecord& record);

    //==============================================================================
    const DeviceList& getDevices() const noexcept { return finder.getDevices(); }
    int getSelectedRow() const noexcept { return finder.getSelectedRow(); }
    juce::String getSelectedIp() const { return finder.getSelectedIp(); }
    DeviceTable& getTable() noexcept { return table; }

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;

    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;

private:
    void createControls();
    void addLabel (juce::Label& label, const juce::String& name, const juce::String& text,
                   juce::Rectangle<int> bounds, juce::Font font, juce::Justification justification);

    // What the finder reports.
    void devicesChanged() override;
    void rememberedMixerAnswered (const juce::String& model, const juce::String& ip, const juce::String& name) override;
    void incompatibleFirmware (const juce::String& firmware) override;

    osc::OscCom* controller() const noexcept { return finder.getController(); }
    bool isConnected() const { return finder.isConnected(); }
    int status() const;
    void showConnect (bool on);
    void rowClicked (int row);
    void rowDoubleClicked (int row);
    void followStatus (int s);
    void updateStatusLabel();
    void showModel();
    void updateLocalAddresses();
    void useManualAddress();
    void askToSelectWhileConnected (int row);
    void initialise();
    void synchronise();
    void showInvalidUpdateFile();
    void searchAgain();

    MixerFinder& finder;
    Croot& root;
    Csetnetwork& network;
    Clocalprefs& prefs;
    Cparam* mixerName;                   // "/-prefs/name"
    bool rememberedQuestionOpen = false;

    juce::TextEditor addressEditor;
    xButton manualButton, rescanButton, renameButton, updateButton { juce::Colour (0xff33ff33) };
    xButton connectButton, synchronizeButton, initializeButton;
    DeviceTable table;
    xTextbox nameBox;
    xCombobox modelList;
    juce::ToggleButton syncToPc { "Mixer -> PC" }, syncToMixer { "PC -> Mixer" };
    juce::Label connectionHeading, statusLabel, syncHeading, computerHeading, addressesLabel;
    juce::Label localAddressLabels[numLocalAddressLabels];

    Cpresetselect::Chooser fileChooser;
    FirmwareTransfer::Settings firmwareSettings;
    FirmwareProgressWindow firmwareWindow { this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConnectPage)
};
