#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/xButton.h"
#include "app/xCombobox.h"
#include "app/xTextbox.h"
#include "link/Discovery.h"
#include "link/DiscoveryDeviceList.h"
#include "link/OscComHooks.h"
#include "model/ChangeRecord.h"

#include <vector>

class Caction;
class Clocalprefs;
class Croot;
class Cparam;
class Csetnetwork;
namespace osc { class OscCom; }

/** The "Connection" tab of the Setup window: finds the mixers on the local
    networks, lists them, connects to the chosen one, sets the direction of
    the synchronisation, initialises or renames the mixer, and picks the model
    to work with offline.

    It owns the device list (filled from "/xinfo" answers, which the
    controller hands over through osc::ConnectionEvents while no mixer is
    connected), sends the discovery probes and turns the user's choice into
    the controller's connection start. It follows the connection state only
    through change records of the editor-local "network" parameters.

    Safety: an answer's address becomes a record, the connection, the
    remembered address and a firmware target only when it is a usable unicast
    address (Discovery::isUsableMixerAddress); the manual address is held to
    the same rule. The address taken is the one the controller hands over
    with the answer (osc::ConnectionEvents). The list holds at most
    DeviceList::maxDevices records. The local addresses shown come from the
    interface list, never from a name lookup.

    The discovery logic that needs no window (probe list, address rule,
    firmware rule, records) lives in link/ (Discovery.h,
    DiscoveryDeviceList.h); this class is its user interface.

    One exists, created by the main component before the controller (the
    page then finds the process-wide one). GUI thread only. The
    controller, the trees and the prompter are not owned; tree nodes live for
    the whole run. */
class ConnectPage : public juce::Component,
                    public juce::TextEditor::Listener,
                    public juce::ComboBox::Listener,
                    public juce::TableListBoxModel,
                    public juce::Button::Listener,
                    public osc::ConnectionEvents
{
public:
    static constexpr int pageWidth = 596;
    static constexpr int pageHeight = 368;
    static constexpr int numLocalAddressLabels = 5;
    /** After "Initialize" while connected, the mixer gets this long before
        the synchronisation starts again. */
    static constexpr int initialiseWaitMs = 500;

    /** Builds the process-wide trees if they do not exist yet. */
    ConnectPage();
    ~ConnectPage() override;

    /** The controller the page drives; without one installed, the
        process-wide controller (osc::OscCom::getInstance). With neither,
        nothing is retargeted, connected or sent. */
    void setController (osc::OscCom* newController) noexcept;

    //==============================================================================
    /** The discovery probes: Discovery::probeTargets(), each a short "/xinfo"
        followed by a 20-ms pause. */
    void scanNetwork();

    /** Disconnects when connected, empties the list and the selection,
        disables "Connect", "Update FW" and "Rename Mixer", hides the name box
        and probes again. */
    void rescan();

    /** One "/xinfo" answer. Unusable addresses are dropped. A new record for
        the remembered address of the last connection, while not connected,
        asks once whether to connect to it. */
    void addDevice (const juce::String& model, const juce::String& ip,
                    const juce::String& name, const juce::String& firmware);

    /** Selects the record at row and points the controller at its address. */
    void selectDevice (int row);

    /** With status 1: copies the selected name, firmware and model into the
        network texts, sets connect and shows "Connect" on; otherwise
        disconnects. Either way sends "/status" to the current target. */
    void requestStatus();

    void disconnectIfConnected();

    /** The "/status" answer of the selected mixer: with a compatible
        firmware the controller's connection start, otherwise the
        "Incompatible Mixer Firmware!" box. Answers from another address or
        with another name are ignored. */
    void onStatusReply (const juce::String& ip, const juce::String& name);

    /** Commits the name box to "/-prefs/name" and renames the record of the
        remembered mixer. */
    void renameMixer();

    /** This page's share of the dispatch ('N' records of the network
        parameters, the offline model, the mixer name). */
    void handleChange (const ChangeRecord& record);

    //==============================================================================
    const DeviceList& getDevices() const noexcept { return devices; }
    int getSelectedRow() const noexcept { return selectedRow; }
    juce::String getSelectedIp() const { return selectedIp; }
    juce::TableListBox& getTable() noexcept { return table; }

    //==============================================================================
    void deviceAnswered (const juce::String& model, const juce::String& ip,
                         const juce::String& name, const juce::String& firmware) override;
    void statusAnswered (const juce::String& ip, const juce::String& name) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool rowIsSelected) override;
    void cellClicked (int row, int columnId, const juce::MouseEvent& event) override;
    void cellDoubleClicked (int row, int columnId, const juce::MouseEvent& event) override;
    int getColumnAutoSizeWidth (int columnId) override;
    void sortOrderChanged (int newSortColumnId, bool isForwards) override;

    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;

private:
    void createControls();
    void createTable();
    void addLabel (juce::Label& label, const juce::String& name, const juce::String& text,
                   juce::Rectangle<int> bounds, juce::Font font, juce::Justification justification);

    osc::OscCom* controller() const noexcept;
    bool isConnected() const;
    int status() const;
    void showConnect (bool on);
    void refreshTable();
    void followStatus (int s);
    void updateStatusLabel();
    void updateLocalAddresses();
    void useManualAddress();
    void askToConnectRemembered (const juce::String& model, const juce::String& ip, const juce::String& name);
    void askToSelectWhileConnected (int row);
    void initialise();
    void synchronise();
    void showFirmwareUpdateStub();
    void sendStatusRequest();

    Croot& root;
    Csetnetwork& network;
    Clocalprefs& prefs;
    Cparam* mixerName;                   // "/-prefs/name"
    osc::OscCom* installedController = nullptr;   // not owned

    DeviceList devices;
    std::vector<Ipv4Interface> interfaces;   // read at each scan and layout
    int selectedRow = -1;
    juce::String selectedIp, selectedModel, selectedName, selectedFirmware;
    bool rememberedQuestionOpen = false;

    juce::TextEditor addressEditor;
    xButton manualButton, rescanButton, renameButton, updateButton { juce::Colour (0xff33ff33) };
    xButton connectButton, synchronizeButton, initializeButton;
    juce::TableListBox table;
    xTextbox nameBox;
    xCombobox modelList;
    juce::ToggleButton syncToPc { "Mixer -> PC" }, syncToMixer { "PC -> Mixer" };
    juce::Label connectionHeading, statusLabel, syncHeading, computerHeading, addressesLabel;
    juce::Label localAddressLabels[numLocalAddressLabels];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConnectPage)
};
