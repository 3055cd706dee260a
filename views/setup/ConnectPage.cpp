/*
 * Runs the network setup page for finding and connecting to a mixer. The MixerFinder owns the
 * device list and the connection operations: the page registers as its listener, shows its devices
 * in the table and drives it from the buttons and row clicks. Changes of the network status come
 * back as 'N' records through handleChange to followStatus, which enables the controls for the new
 * state. Each confirmation goes through askUser with a SafePointer in its callback, so an answer
 * that arrives after the page is gone does nothing. A firmware update picks a file, checks it,
 * disconnects, runs the transfer window and then starts a new search.
 */
#include "views/setup/ConnectPage.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "app/controls/TreeText.h"
#include "files/FileDialogs.h"
#include "files/StateFile.h"
#include "link/NetworkInterfaces.h"
#include "link/OscCom.h"
#include "link/Prompter.h"
#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/ConsoleNodes.h"
#include "model/Cprefs.h"
#include "model/Croot.h"
#include "model/FactoryDefaults.h"
#include "model/Model.h"

namespace
{
    // Both sync toggles share this radio group, so turning one on turns the other off.
    constexpr int syncRadioGroup = 1;

    constexpr int maxNameLength = 24;
    constexpr const char* nameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz\n1234567890.:_-,!#$%&'()*+[]?";
    // Fifteen characters fit four three-digit octets and three dots.
    constexpr int maxAddressLength = 15;
    constexpr const char* addressCharacters = "0123456789.";
    constexpr const char* noDeviceFirmware = "      ";   // six blanks keep the painted line's length

    const juce::Colour panel (0xff111111);
    const juce::Colour frame (0xff464646);
    const juce::Colour text (0xffaaaaaa);
    const juce::Colour accent (DefaultLookAndFeel::accent);

    // Converts the parameter's stored bytes to display text through TreeText; setText does the
    // reverse. Both need a non-null parameter.
    juce::String textOf (const Cparam* p)
    {
        const auto s = p->getString();
        return TreeText::toDisplay (s.c_str(), (int) s.size());
    }

    void setText (Cparam* p, const juce::String& t)
    {
        const auto bytes = TreeText::toBytes (t);
        p->setString (bytes.data(), (int) bytes.size());
    }

    PromptQuestion question (PromptQuestion::Icon icon, const juce::String& title, const juce::String& message,
                             const juce::StringArray& buttons)
    {
        PromptQuestion q;
        q.icon = icon;
        q.title = title;
        q.message = message;
        q.buttons = buttons;
        return q;
    }
}

//==============================================================================
ConnectPage::ConnectPage (MixerFinder& f)
    : finder (f),
      root ((buildModel(), *getMixerRoot())),
      network (*getLocalRoot()->setup->network),
      prefs (*root.localprefs),
      mixerName (root.prefs->name),
      table (f.getDevices())
{
    // The root initializer uses the comma operator so that buildModel() runs before getMixerRoot()
    // is dereferenced.
    setName ("ConnectPage");
    createControls();
    table.setBounds (15, 86, 290, 178);
    table.onRowClicked = [this] (int row) { rowClicked (row); };
    table.onRowDoubleClicked = [this] (int row) { rowDoubleClicked (row); };
    addAndMakeVisible (table);
    // The finder reports to this page from now on. The destructor clears the listener so the
    // finder never calls a destroyed page.
    finder.setListener (this);
    updateStatusLabel();
    setSize (pageWidth, pageHeight);
}

ConnectPage::~ConnectPage()
{
    finder.setListener (nullptr);
}

//==============================================================================
void ConnectPage::addLabel (juce::Label& label, const juce::String& name, const juce::String& labelText,
                            juce::Rectangle<int> bounds, juce::Font font, juce::Justification justification)
{
    label.setName (name);
    label.setText (labelText, juce::dontSendNotification);
    label.setFont (font);
    label.setJustificationType (justification);
    label.setColour (juce::Label::textColourId, text);
    label.setBounds (bounds);
    addAndMakeVisible (label);
}

void ConnectPage::createControls()
{
    addressEditor.setFont (DefaultLookAndFeel::arial (16.0f));
    addressEditor.setInputRestrictions (maxAddressLength, addressCharacters);
    addressEditor.setTooltip ("\"xxx.xxx.xxx.xxx\"");
    addressEditor.setColour (juce::TextEditor::textColourId, text);
    addressEditor.setColour (juce::TextEditor::backgroundColourId, panel);
    addressEditor.setColour (juce::TextEditor::outlineColourId, frame);
    addressEditor.setColour (juce::TextEditor::highlightColourId, frame);
    addressEditor.setColour (juce::TextEditor::highlightedTextColourId, accent);
    addressEditor.setColour (juce::CaretComponent::caretColourId, accent);
    addressEditor.setBounds (15, 20, 160, 25);
    addressEditor.addListener (this);
    addAndMakeVisible (addressEditor);

    // Rename, update, connect and synchronize start disabled; followStatus enables them once a
    // status and a selected row allow it.
    const struct { xButton& button; const char* label; juce::Rectangle<int> bounds; bool enabled; } buttons[] = {
        { manualButton, "Manual IP", { 204, 20, 100, 25 }, true },
        { rescanButton, "Rescan", { 204, 54, 100, 25 }, true },
        { renameButton, "Rename Mixer", { 15, 272, 100, 25 }, false },
        { updateButton, "Update FW", { 15, 302, 100, 25 }, false },
        { connectButton, "Connect", { 480, 20, 100, 25 }, false },
        { synchronizeButton, "Synchronize", { 480, 133, 100, 25 }, false },
        { initializeButton, "Initialize", { 480, 170, 100, 25 }, true },
    };
    for (const auto& b : buttons)
    {
        b.button.setButtonText (b.label);
        b.button.setBounds (b.bounds);
        b.button.setEnabled (b.enabled);
        b.button.addListener (this);
        addAndMakeVisible (b.button);
    }
    updateButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff33ff33));

    nameBox.setParam (mixerName);
    nameBox.setInputRestrictions (maxNameLength, nameCharacters);
    nameBox.setFont (DefaultLookAndFeel::arial (16.0f));
    nameBox.setColour (juce::TextEditor::backgroundColourId, panel);
    nameBox.setColour (juce::TextEditor::outlineColourId, frame);
    nameBox.setBounds (144, 272, 160, 25);
    // The name box stays hidden until followStatus sees a connection.
    addChildComponent (nameBox);
    nameBox.setVisible (false);

    const auto heading = DefaultLookAndFeel::arial (16.0f, true);
    const auto small = DefaultLookAndFeel::arial (14.0f);
    addLabel (connectionHeading, "connection", "Connection", { 320, 16, 120, 30 }, heading, juce::Justification::centredLeft);
    addLabel (statusLabel, "connect status", "disconnected", { 386, 42, 200, 30 }, small, juce::Justification::centredRight);
    statusLabel.setColour (juce::Label::textColourId, accent);
    addLabel (syncHeading, "sync direction", "Sync Direction", { 320, 96, 120, 30 }, heading, juce::Justification::centredLeft);
    addLabel (computerHeading, "computer", "This Computer", { 320, 200, 200, 30 }, heading, juce::Justification::centredLeft);
    addLabel (addressesLabel, "ipaddressPC", "IP Address(es)", { 330, 230, 100, 30 }, small, juce::Justification::centredLeft);
    // The local address labels are stacked 15 px apart and filled by updateLocalAddresses.
    for (int i = 0; i < numLocalAddressLabels; ++i)
        addLabel (localAddressLabels[i], "local ip address", {}, { 474, 230 + 15 * i, 100, 30 }, small,
                  juce::Justification::centredLeft);

    // Item IDs 1 to 3 match model families 1 to 3: showModel selects family - 1, and
    // comboBoxChanged stores index + 1.
    modelList.addItem ("DK18", 1);
    modelList.addItem ("DK16", 2);
    modelList.addItem ("DK12", 3);
    modelList.setSelectedItemIndex (0, juce::dontSendNotification);
    modelList.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff515050));
    modelList.setColour (juce::ComboBox::outlineColourId, frame);
    modelList.setColour (juce::ComboBox::textColourId, juce::Colour (0xffededed));
    modelList.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xffededed));
    modelList.setBounds (520, 72, 60, 25);
    modelList.addListener (this);
    addAndMakeVisible (modelList);

    syncToPc.setName ("sync to pc");
    syncToPc.setBounds (336, 128, 120, 18);
    syncToMixer.setName ("sync to dc");
    syncToMixer.setBounds (336, 146, 120, 18);
    for (auto* t : { &syncToPc, &syncToMixer })
    {
        t->setRadioGroupId (syncRadioGroup);
        t->setColour (juce::ToggleButton::textColourId, text);
        t->addListener (this);
        addAndMakeVisible (*t);
    }
    // "Sync to PC" shows as chosen until a syncDir change says otherwise.
    syncToPc.setToggleState (true, juce::dontSendNotification);
}

//==============================================================================
int ConnectPage::status() const
{
    return network.status->getStep();
}

void ConnectPage::showConnect (bool on)
{
    connectButton.setToggleState (on, juce::dontSendNotification);
}

void ConnectPage::scanNetwork()
{
    finder.probe();
}

void ConnectPage::rescan()
{
    // Empties the device list and clears the row mark and the row-dependent buttons before
    // probing, so nothing stale remains selectable during the search.
    finder.clear();
    showConnect (false);
    table.setMarkedRow (-1);

    connectButton.setEnabled (false);
    updateButton.setEnabled (false);
    renameButton.setEnabled (false);
    nameBox.setVisible (false);
    repaint();

    scanNetwork();
}

void ConnectPage::devicesChanged()
{
    table.refresh();
}

void ConnectPage::rememberedMixerAnswered (const juce::String& model, const juce::String& ip, const juce::String& name)
{
    // Only one question about the remembered mixer is open at a time; the callback clears the flag
    // again.
    if (rememberedQuestionOpen)
        return;

    rememberedQuestionOpen = true;
    juce::Component::SafePointer<ConnectPage> self (this);

    askUser (question (PromptQuestion::Icon::question, "Connect to " + model, "NAME: " + name + ", IP: " + ip,
                       { "Connect", "Cancel" }),
             [self, ip] (int answer)
             {
                 auto* page = self.getComponent();
                 if (page == nullptr)
                     return;

                 page->rememberedQuestionOpen = false;
                 // Any answer other than 0 ("Connect") counts as a cancel, and clearing the
                 // remembered address keeps the question from coming back.
                 if (answer != 0)
                 {
                     setText (page->prefs.ipaddr, {});   // not asked again
                     return;
                 }

                 page->disconnectIfConnected();
                 // The row is looked up by address when the answer arrives. If the mixer is no
                 // longer listed, nothing is selected.
                 const int row = page->getDevices().findRow (ip);   // the list may have changed meanwhile
                 if (row < 0)
                     return;
                 page->selectDevice (row);
                 // The status is set to disconnected before the status request, so followStatus
                 // sees a state past searching.
                 page->network.status->setStep (NetworkStatus::disconnected);
                 page->requestStatus();
             });
}

void ConnectPage::selectDevice (int row)
{
    // The row is marked only when the finder accepts the selection; otherwise the old mark stays.
    if (finder.select (row))
        table.setMarkedRow (row);
    repaint();
}

void ConnectPage::requestStatus()
{
    // The connect toggle shows whether the finder reports a connection after its status request.
    showConnect (finder.requestStatus());
}

void ConnectPage::disconnectIfConnected()
{
    if (! isConnected())
        return;

    finder.disconnect();
    showConnect (false);
    table.repaint();
}

void ConnectPage::incompatibleFirmware (const juce::String&)
{
    // The firmware text is not shown; the user only gets a fixed warning.
    askUser (question (PromptQuestion::Icon::warning, "Incompatible Mixer Firmware!",
                       "Please update to latest version", { "Ok" }),
             [] (int) {});
}

void ConnectPage::renameMixer()
{
    nameBox.textEditorReturnKeyPressed (nameBox);   // commits the typed name to "/-prefs/name"
    // Runs after the commit, so the finder receives the new name.
    finder.renameRemembered (textOf (mixerName));
}

//==============================================================================
void ConnectPage::handleChange (const ChangeRecord& record)
{
    // Only 'N' records with a parameter address are handled here.
    if (record.code != 'N' || record.pointer == nullptr)
        return;

    const auto* p = record.pointer;

    if (p == network.status)
        followStatus (status());
    else if (p == network.sync)
        synchronizeButton.setToggleState (network.sync->getStep() > 0, juce::dontSendNotification);
    else if (p == prefs.xmodel)
        showModel();
    else if (p == mixerName)
        nameBox.update();
    else if (p == network.syncDir)
    {
        const int direction = network.syncDir->getStep();
        // A direction other than pull or push leaves both toggles as they are.
        if (direction == SyncDirection::pull)
            syncToPc.setToggleState (true, juce::dontSendNotification);
        else if (direction == SyncDirection::push)
            syncToMixer.setToggleState (true, juce::dontSendNotification);
    }
}

void ConnectPage::followStatus (int s)
{
    if (s == NetworkStatus::searching)
    {
        // A new search clears the mixer's version, model and name texts to "-" and restarts the
        // scan.
        setText (network.version, "-");
        setText (network.xmodel, "-");
        setText (network.xname, "-");
        rescan();
    }
    else
    {
        table.refresh();
    }

    const bool rowSelected = getSelectedRow() >= 0;
    // These comparisons depend on the numeric order of the status steps: connect and update need a
    // status past searching plus a selected row; synchronize, rename and the name box need a
    // connection; rescan and the model list need a status below connected.
    connectButton.setEnabled (s > NetworkStatus::searching && rowSelected);
    showConnect (s == NetworkStatus::connected);
    synchronizeButton.setEnabled (s == NetworkStatus::connected);
    updateButton.setEnabled (s > NetworkStatus::searching && rowSelected);
    renameButton.setEnabled (s == NetworkStatus::connected);
    nameBox.setVisible (s == NetworkStatus::connected);
    rescanButton.setEnabled (s < NetworkStatus::connected);
    modelList.setEnabled (s < NetworkStatus::connected);
    showModel();

    // The sync parameter is posted again so its record refreshes the synchronize toggle.
    postChange (network.sync);
    updateStatusLabel();
    repaint();
}

void ConnectPage::showModel()
{
    // Connected: the mixer's own model family; offline: the chosen one.
    const int family = isConnected() && controller() != nullptr ? controller()->modelIndex() : prefs.xmodel->getStep();
    // The family (1 to 3) maps to index 0 to 2, clamped to the list's items.
    modelList.setSelectedItemIndex (juce::jlimit (0, modelList.getNumItems() - 1, family - 1), juce::dontSendNotification);
}

void ConnectPage::updateStatusLabel()
{
    juce::String t;
    switch (status())
    {
        case NetworkStatus::searching:    t = "searching devices"; break;
        case NetworkStatus::disconnected: t = "disconnected"; break;
        case NetworkStatus::connected:    t = "connected [" + textOf (network.ipaddr) + "]"; break;
        case NetworkStatus::error:        t = "connection error"; break;
        // An unknown status leaves the label empty.
        default:                 break;
    }
    statusLabel.setText (t, juce::dontSendNotification);
}

//==============================================================================
void ConnectPage::paint (juce::Graphics& g)
{
    // The label is refreshed on each paint, so it follows the status even without a change record.
    updateStatusLabel();

    g.setColour (panel);
    g.fillRect (5, 5, 310, getHeight() - 10);

    g.setFont (DefaultLookAndFeel::arial (14.0f));
    g.setColour (text);
    const auto left = juce::Justification::centredLeft;
    g.drawText ("Select Mixer from list", 15, 60, 200, 30, left);
    g.drawText ("Status:", 336, 44, 90, 30, left);
    g.drawText ("Offline Mixer Model:", 336, 71, 200, 30, left);
    g.drawText ("Init Mixer Settings:", 336, 170, 200, 25, left);
    // With no row selected, the blanks stand in for the firmware version.
    g.drawText ("Current FW Version: " + (getSelectedRow() >= 0 ? finder.getSelectedFirmware() : juce::String (noDeviceFirmware)),
                144, 304, 200, 25, left);
    g.drawText ("Version 1.5", 480, 304, 120, 25, left);
}

void ConnectPage::resized()
{
    // The local interface addresses are read again on each resize; unused labels are cleared.
    updateLocalAddresses();
}

void ConnectPage::updateLocalAddresses()
{
    const auto addresses = NetworkInterfaces::displayAddresses (finder.readInterfaces(), numLocalAddressLabels);

    for (int i = 0; i < numLocalAddressLabels; ++i)
        localAddressLabels[i].setText (i < addresses.size() ? addresses[i] : juce::String(),
                                       juce::dontSendNotification);
}

//==============================================================================
void ConnectPage::rowClicked (int row)
{
    // Choosing another row while connected first asks whether to disconnect.
    if (isConnected() && row != getSelectedRow())
    {
        askToSelectWhileConnected (row);
        return;
    }

    if (row != getSelectedRow())
    {
        selectDevice (row);
        // Posting the status makes followStatus re-evaluate the buttons for the new selection.
        postChange (network.status);
    }
    else
    {
        // Clicking the selected row again only restores its mark.
        table.setMarkedRow (row);
    }
}

void ConnectPage::askToSelectWhileConnected (int row)
{
    juce::Component::SafePointer<ConnectPage> self (this);

    askUser (question (PromptQuestion::Icon::question, "Select new device", "Disconnect active device?",
                       { "Disconnect", "Cancel" }),
             [self, row] (int answer)
             {
                 auto* page = self.getComponent();
                 if (page == nullptr)
                     return;

                 if (answer == 0)
                 {
                     page->disconnectIfConnected();
                     page->selectDevice (row);
                     postChange (page->network.status);
                 }
                 else
                 {
                     // On cancel, the mark goes back to the row that stays selected.
                     page->table.setMarkedRow (page->getSelectedRow());
                 }
             });
}

void ConnectPage::rowDoubleClicked (int row)
{
    // A double-click disconnects, selects and connects in one step.
    disconnectIfConnected();
    selectDevice (row);
    requestStatus();
    postChange (network.status);
}

//==============================================================================
void ConnectPage::buttonClicked (juce::Button* button)
{
    if (button == &rescanButton)
        rescan();
    else if (button == &manualButton)
        useManualAddress();
    else if (button == &connectButton)
    {
        if (isConnected())
            disconnectIfConnected();
        else
            requestStatus();
    }
    else if (button == &synchronizeButton)
        synchronise();
    else if (button == &syncToPc && syncToPc.getToggleState())
        network.syncDir->setStep (SyncDirection::pull);
    else if (button == &syncToMixer && syncToMixer.getToggleState())
        network.syncDir->setStep (SyncDirection::push);
    else if (button == &renameButton)
        renameMixer();
    else if (button == &updateButton)
        chooseUpdateFile();
    else if (button == &initializeButton)
        initialise();
}

void ConnectPage::useManualAddress()
{
    // Only a unicast address: a typed broadcast or multicast address would
    // make it the target of everything the editor sends. Retargeting a live
    // connection would cut it, so the typed address waits for a disconnect.
    finder.selectAddress (addressEditor.getText());
}

void ConnectPage::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    if (&editor == &addressEditor)
        useManualAddress();
}

void ConnectPage::comboBoxChanged (juce::ComboBox* box)
{
    // While connected, the model comes from the mixer, so the offline choice is ignored.
    if (box != &modelList || isConnected())
        return;

    const int index = modelList.getSelectedItemIndex();
    if (index >= 0)
        prefs.xmodel->setStep (index + 1);
}

void ConnectPage::synchronise()
{
    if (status() != NetworkStatus::connected || controller() == nullptr)
        return;

    // The sync parameter is reset to 0 before the synchronisation starts.
    network.sync->setStep (0);
    controller()->startSynchronisation();
}

void ConnectPage::chooseUpdateFile()
{
    // Nothing happens without a selected row, during a running transfer, or when no file chooser
    // is set.
    if (getSelectedRow() < 0 || firmwareWindow.isTransferring() || fileChooser == nullptr)
        return;

    juce::Component::SafePointer<ConnectPage> self (this);
    fileChooser (FileDialogs::loadUpdateFile, juce::File(), [self] (const juce::File& chosen)
    {
        if (auto* page = self.getComponent())
            page->transferFirmware (chosen);
    });
}

void ConnectPage::transferFirmware (const juce::File& file)
{
    // The file sent is the file picked, never a sibling with another
    // extension; an empty, unreadable or oversized one is refused here,
    // before anything goes out.
    if (! FirmwareTransfer::isSendableFile (file))
    {
        showInvalidUpdateFile();
        return;
    }

    // A copy of the stored settings is used with the selected mixer's address; an unusable address
    // ends the update silently.
    auto settings = firmwareSettings;
    settings.mixerIp = getSelectedIp();
    if (getSelectedRow() < 0 || ! FirmwareTransfer::isUsableMixerIp (settings.mixerIp))
        return;

    // Disconnected first: the lost-connection question must not come up
    // while the mixer programs and reboots.
    disconnectIfConnected();

    juce::Component::SafePointer<ConnectPage> self (this);
    // When the transfer window finishes, the page searches again, so the rebooted mixer can be
    // found.
    firmwareWindow.start (file, settings, [self]
    {
        if (auto* page = self.getComponent())
            page->searchAgain();
    });
}

void ConnectPage::searchAgain()
{
    if (status() != NetworkStatus::searching)
        network.status->setStep (NetworkStatus::searching);
    else
        postChange (network.status);   // already searching: the list is rebuilt all the same
}

void ConnectPage::stopFirmwareUpdate()
{
    firmwareWindow.stop();
}

void ConnectPage::showInvalidUpdateFile()
{
    askUser (question (PromptQuestion::Icon::warning, FileDialogs::invalidFileTitle,
                       FileDialogs::failedToOpenUpdate, { "Ok" }),
             [] (int) {});
}

void ConnectPage::initialise()
{
    juce::Component::SafePointer<ConnectPage> self (this);

    askUser (question (PromptQuestion::Icon::question, "Initialize ALL settings? ", {}, { "Ok", "Cancel" }),
             [self] (int answer)
             {
                 auto* page = self.getComponent();
                 if (page == nullptr || answer != 0)
                     return;

                 // Offline, initialising loads the factory defaults into the model and saves the
                 // init file instead of talking to a mixer.
                 if (! page->isConnected())
                 {
                     loadFactoryDefaults();
                     saveInitFile();
                     return;
                 }

                 auto* initall = page->root.action->initall;
                 initall->setStep (1);

                 // The change above is not sent again when the step already
                 // was 1, so the mixer is told directly as well.
                 page->controller()->sendParameter (*initall);

                 // The mixer now holds its initial state: the editor reads it
                 // back (pushing would restore what was just reset). A
                 // synchronisation the user started meanwhile is left alone.
                 juce::Timer::callAfterDelay (initialiseWaitMs, [self]
                 {
                     auto* p = self.getComponent();
                     // The delayed pull runs only when the page still exists, the link is
                     // connected and the controller's thread is not already running.
                     if (p != nullptr && p->controller() != nullptr && p->status() == NetworkStatus::connected
                         && ! p->controller()->isThreadRunning())
                     {
                         p->network.sync->setStep (0);
                         p->controller()->startSynchronisation (SyncDirection::pull);
                     }
                 });
             });
}
