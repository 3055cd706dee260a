#include "ConnectPage.h"

#include "app/DefaultLookAndFeel.h"
#include "app/TreeText.h"
#include "files/StateFile.h"
#include "link/OscCom.h"
#include "link/OscMessages.h"
#include "link/Prompter.h"
#include "link/UdpConnection.h"
#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/ConsoleNodes.h"
#include "model/Cprefs.h"
#include "model/Croot.h"
#include "model/FactoryDefaults.h"
#include "model/Model.h"

namespace
{
    constexpr int statusSearching = 0;
    constexpr int statusDisconnected = 1;
    constexpr int statusConnected = 2;
    constexpr int statusError = 3;

    constexpr int directionPull = 0;
    constexpr int directionPush = 1;
    constexpr int syncRadioGroup = 1;

    constexpr int maxNameLength = 24;
    constexpr const char* nameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz\n1234567890.:_-,!#$%&'()*+[]?";
    constexpr int maxAddressLength = 15;
    constexpr const char* addressCharacters = "0123456789.";
    constexpr const char* noDeviceFirmware = "      ";   // six blanks keep the painted line's length

    const juce::Colour panel (0xff111111);
    const juce::Colour frame (0xff464646);
    const juce::Colour text (0xffaaaaaa);
    const juce::Colour accent (DefaultLookAndFeel::accent);
    const juce::Colour selectedRowBackground (0xff3e3e3e);
    const juce::Colour cellLine (0xff8a8a8a);

    struct Column
    {
        int id;
        const char* title;
        int width, minimum, maximum;
    };

    constexpr Column columns[] = {
        { 1, "No", 25, 15, 30 },
        { 2, "Model", 50, 30, 70 },
        { 3, "IP", 100, 50, 120 },
        { 4, "Name", 110, 70, 160 },
        { 5, "FW", 50, 80, 180 },
    };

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
ConnectPage::ConnectPage()
    : root ((buildModel(), *getMixerRoot())),
      network (*getLocalRoot()->setup->network),
      prefs (*root.localprefs),
      mixerName (root.prefs->name)
{
    setName ("ConnectPage");
    createControls();
    createTable();
    updateStatusLabel();
    setSize (pageWidth, pageHeight);
}

ConnectPage::~ConnectPage()
{
    table.setModel (nullptr);
}

void ConnectPage::setController (osc::OscCom* newController) noexcept
{
    installedController = newController;
}

osc::OscCom* ConnectPage::controller() const noexcept
{
    return installedController != nullptr ? installedController : osc::OscCom::getInstance();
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
    for (int i = 0; i < numLocalAddressLabels; ++i)
        addLabel (localAddressLabels[i], "local ip address", "0.0.0.0", { 474, 230 + 15 * i, 100, 30 }, small,
                  juce::Justification::centredLeft);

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
    syncToPc.setToggleState (true, juce::dontSendNotification);
}

void ConnectPage::createTable()
{
    table.setName ("device list table");
    table.setModel (this);
    table.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xff212121));
    table.setColour (juce::ListBox::outlineColourId, frame);
    table.setColour (juce::ListBox::textColourId, text);
    table.setOutlineThickness (1);

    constexpr int columnFlags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
                        | juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu;
    for (const auto& c : columns)
        table.getHeader().addColumn (c.title, c.id, c.width, c.minimum, c.maximum, columnFlags);

    table.setBounds (15, 86, 290, 178);
    addAndMakeVisible (table);
}

//==============================================================================
bool ConnectPage::isConnected() const
{
    return controller() != nullptr && controller()->isConnected();
}

int ConnectPage::status() const
{
    return network.status->getStep();
}

void ConnectPage::showConnect (bool on)
{
    connectButton.setToggleState (on, juce::dontSendNotification);
}

void ConnectPage::refreshTable()
{
    table.updateContent();
    table.repaint();
}

void ConnectPage::scanNetwork()
{
    interfaces = NetworkInterfaces::list();

    auto* connection = UdpConnection::getInstance();
    if (connection == nullptr)
        return;

    for (const auto& target : Discovery::probeTargets())
        connection->probe (target);
}

void ConnectPage::rescan()
{
    if (isConnected())
    {
        controller()->disconnect();
        showConnect (false);
    }

    devices.clear();
    selectedRow = -1;
    selectedIp = selectedModel = selectedName = selectedFirmware = {};
    table.deselectAllRows();
    refreshTable();

    connectButton.setEnabled (false);
    updateButton.setEnabled (false);
    renameButton.setEnabled (false);
    nameBox.setVisible (false);
    repaint();

    scanNetwork();
}

void ConnectPage::addDevice (const juce::String& model, const juce::String& ip,
                             const juce::String& name, const juce::String& firmware)
{
    if (interfaces.empty())
        interfaces = NetworkInterfaces::list();

    if (! Discovery::isUsableMixerAddress (ip, interfaces))
        return;

    const auto added = devices.add (model, ip, name, firmware);
    if (added.row < 0)
        return;

    if (added.isNew && ! isConnected() && status() < statusConnected && ! rememberedQuestionOpen)
    {
        const auto remembered = textOf (prefs.ipaddr);
        if (remembered.isNotEmpty() && ip == remembered)
            askToConnectRemembered (model, ip, name);
    }

    refreshTable();
}

void ConnectPage::askToConnectRemembered (const juce::String& model, const juce::String& ip, const juce::String& name)
{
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
                 if (answer != 0)
                 {
                     setText (page->prefs.ipaddr, {});   // not asked again
                     return;
                 }

                 page->disconnectIfConnected();
                 const int row = page->devices.findRow (ip);   // the list may have changed meanwhile
                 if (row < 0)
                     return;
                 page->selectDevice (row);
                 page->network.status->setStep (statusDisconnected);
                 page->requestStatus();
             });
}

void ConnectPage::selectDevice (int row)
{
    if (! juce::isPositiveAndBelow (row, devices.size()))
        return;

    table.selectRow (row);
    selectedRow = row;
    selectedModel = devices.getText (row, 1);
    selectedIp = devices.getIp (row);
    selectedName = devices.getText (row, 3);
    selectedFirmware = devices.getText (row, 4);

    if (controller() != nullptr)
        controller()->retarget (selectedIp);
    repaint();
}

void ConnectPage::requestStatus()
{
    if (status() == statusDisconnected && selectedRow >= 0)
    {
        setText (network.xname, selectedName);
        setText (network.version, selectedFirmware);
        setText (network.xmodel, selectedModel);
        network.connect->setStep (1);
        showConnect (true);
    }
    else
    {
        if (controller() != nullptr)
            controller()->disconnect();
        showConnect (false);
    }

    sendStatusRequest();
}

void ConnectPage::sendStatusRequest()
{
    char buffer[requestBufferSize];
    const int size = buildRequest (OscAddress::status, buffer, sizeof (buffer));
    if (auto* connection = UdpConnection::getInstance(); connection != nullptr && size > 0)
        connection->send (buffer, size);
}

void ConnectPage::disconnectIfConnected()
{
    if (! isConnected())
        return;

    controller()->disconnect();
    showConnect (false);
    table.repaint();
}

void ConnectPage::onStatusReply (const juce::String& ip, const juce::String& name)
{
    if (selectedRow < 0 || ip != selectedIp || name != selectedName)
        return;

    if (! Discovery::isCompatibleFirmware (selectedFirmware))
    {
        askUser (question (PromptQuestion::Icon::warning, "Incompatible Mixer Firmware!",
                           "Please update to latest version", { "Ok" }),
                 [] (int) {});
        return;
    }

    setText (network.xname, name);
    setText (network.ipaddr, ip);
    if (controller() != nullptr)
        controller()->startConnection();
}

void ConnectPage::renameMixer()
{
    nameBox.textEditorReturnKeyPressed (nameBox);   // commits the typed name to "/-prefs/name"

    const auto newName = textOf (mixerName);
    const int row = devices.findRow (textOf (prefs.ipaddr));
    if (row < 0)
        return;

    devices.setText (row, 3, newName);
    if (row == selectedRow)
        selectedName = newName;   // the next status answer carries the new name
    refreshTable();
}

void ConnectPage::deviceAnswered (const juce::String& model, const juce::String& ip,
                                  const juce::String& name, const juce::String& firmware)
{
    addDevice (model, ip, name, firmware);
}

void ConnectPage::statusAnswered (const juce::String& ip, const juce::String& name)
{
    onStatusReply (ip, name);
}

//==============================================================================
void ConnectPage::handleChange (const ChangeRecord& record)
{
    if (record.code != 'N' || record.pointer == nullptr)
        return;

    const auto* p = record.pointer;

    if (p == network.status)
        followStatus (status());
    else if (p == network.sync)
        synchronizeButton.setToggleState (network.sync->getStep() > 0, juce::dontSendNotification);
    else if (p == prefs.xmodel)
        modelList.setSelectedItemIndex (juce::jmax (0, prefs.xmodel->getStep() - 1), juce::dontSendNotification);
    else if (p == mixerName)
        nameBox.update();
    else if (p == network.syncDir)
    {
        const int direction = network.syncDir->getStep();
        if (direction == directionPull)
            syncToPc.setToggleState (true, juce::dontSendNotification);
        else if (direction == directionPush)
            syncToMixer.setToggleState (true, juce::dontSendNotification);
    }
}

void ConnectPage::followStatus (int s)
{
    if (s == statusSearching)
    {
        setText (network.version, "-");
        setText (network.xmodel, "-");
        setText (network.xname, "-");
        rescan();
    }
    else
    {
        refreshTable();
    }

    const bool rowSelected = selectedRow >= 0;
    connectButton.setEnabled (s > statusSearching && rowSelected);
    showConnect (s == statusConnected);
    synchronizeButton.setEnabled (s == statusConnected);
    updateButton.setEnabled (s > statusSearching && rowSelected);
    renameButton.setEnabled (s == statusConnected);
    nameBox.setVisible (s == statusConnected);
    rescanButton.setEnabled (s < statusConnected);
    modelList.setEnabled (s < statusConnected);

    postChange (network.sync);
    updateStatusLabel();
    repaint();
}

void ConnectPage::updateStatusLabel()
{
    juce::String t;
    switch (status())
    {
        case statusSearching:    t = "searching devices"; break;
        case statusDisconnected: t = "disconnected"; break;
        case statusConnected:    t = "connected [" + textOf (network.ipaddr) + "]"; break;
        case statusError:        t = "connection error"; break;
        default:                 break;
    }
    statusLabel.setText (t, juce::dontSendNotification);
}

//==============================================================================
void ConnectPage::paint (juce::Graphics& g)
{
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
    g.drawText ("Current FW Version: " + (selectedRow >= 0 ? selectedFirmware : juce::String (noDeviceFirmware)),
                144, 304, 200, 25, left);
    g.drawText ("Version 1.5", 480, 304, 120, 25, left);
}

void ConnectPage::resized()
{
    updateLocalAddresses();
}

void ConnectPage::updateLocalAddresses()
{
    interfaces = NetworkInterfaces::list();
    const auto addresses = NetworkInterfaces::displayAddresses (interfaces, numLocalAddressLabels);

    for (int i = 0; i < numLocalAddressLabels; ++i)
        localAddressLabels[i].setText (i < addresses.size() ? addresses[i] : juce::String ("0.0.0.0"),
                                       juce::dontSendNotification);
}

//==============================================================================
int ConnectPage::getNumRows()
{
    return devices.size();
}

void ConnectPage::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool)
{
    if (row != selectedRow)
        return;

    g.fillAll (selectedRowBackground);
    g.setColour (accent);
    g.drawHorizontalLine (0, 0.0f, (float) width);
    g.drawHorizontalLine (height - 1, 0.0f, (float) width);
}

void ConnectPage::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    g.setColour (row == selectedRow ? accent : text);
    g.setFont (DefaultLookAndFeel::arial (14.0f));
    g.drawText (devices.getText (row, columnId - 1), 2, 0, width - 4, height, juce::Justification::centredLeft, true);

    g.setColour (cellLine);
    g.fillRect (width - 1, 0, 1, height);
}

void ConnectPage::cellClicked (int row, int, const juce::MouseEvent&)
{
    if (isConnected() && row != selectedRow)
    {
        askToSelectWhileConnected (row);
        return;
    }

    if (row != selectedRow)
    {
        selectDevice (row);
        postChange (network.status);
    }
    else
    {
        table.selectRow (row);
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
                 else if (page->selectedRow >= 0)
                 {
                     page->table.selectRow (page->selectedRow);
                 }
                 else
                 {
                     page->table.deselectAllRows();
                 }
             });
}

void ConnectPage::cellDoubleClicked (int row, int, const juce::MouseEvent&)
{
    if (isConnected())
    {
        controller()->disconnect();
        showConnect (false);
    }

    selectDevice (row);
    requestStatus();
    postChange (network.status);
}

int ConnectPage::getColumnAutoSizeWidth (int columnId)
{
    if (devices.size() == 0)
        return 40;

    const auto font = DefaultLookAndFeel::arial (14.0f);
    int widest = 0;
    for (int row = 0; row < devices.size(); ++row)
        widest = juce::jmax (widest, font.getStringWidth (devices.getText (row, columnId - 1)));
    return widest + 32;
}

void ConnectPage::sortOrderChanged (int, bool)
{
    table.updateContent();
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
        network.syncDir->setStep (directionPull);
    else if (button == &syncToMixer && syncToMixer.getToggleState())
        network.syncDir->setStep (directionPush);
    else if (button == &renameButton)
        renameMixer();
    else if (button == &updateButton)
        showFirmwareUpdateStub();
    else if (button == &initializeButton)
        initialise();
}

void ConnectPage::useManualAddress()
{
    // Only a unicast address: a typed broadcast or multicast address would
    // make it the target of everything the editor sends. Retargeting a live
    // connection would cut it, so the typed address waits for a disconnect.
    const auto typed = addressEditor.getText().trim();
    if (isConnected() || ! Discovery::isUsableMixerAddress (typed, NetworkInterfaces::list()))
        return;

    if (controller() != nullptr)
        controller()->retarget (typed);
}

void ConnectPage::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    if (&editor == &addressEditor)
        useManualAddress();
}

void ConnectPage::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &modelList || isConnected())
        return;

    const int index = modelList.getSelectedItemIndex();
    if (index >= 0)
        prefs.xmodel->setStep (index + 1);
}

void ConnectPage::synchronise()
{
    if (status() != statusConnected || controller() == nullptr)
        return;

    network.sync->setStep (0);
    controller()->startSynchronisation();
}

void ConnectPage::showFirmwareUpdateStub()
{
    if (selectedRow < 0)
        return;

    askUser (question (PromptQuestion::Icon::info, "Update FW",
                       "Firmware update is not available in this version yet.", { "Ok" }),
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
                 char buffer[messageBufferSize];
                 const int size = buildParameterSet (*initall, buffer, sizeof (buffer));
                 if (size > 0)
                     page->controller()->sendToMixer (buffer, size);

                 juce::Timer::callAfterDelay (initialiseWaitMs, [self]
                 {
                     auto* p = self.getComponent();
                     if (p != nullptr && p->controller() != nullptr && p->status() == statusConnected)
                     {
                         p->network.sync->setStep (0);
                         p->controller()->startSynchronisation();
                     }
                 });
             });
}
