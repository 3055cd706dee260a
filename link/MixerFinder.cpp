/*
 * Ties together the discovery rules, the device list and the OSC controller. probe and requestInfo
 * send discovery traffic, and deviceAnswered fills the list from the answers and flags the
 * remembered mixer. select copies a row into selectedTexts and retargets the controller;
 * requestStatus followed by statusAnswered checks the reply and the firmware before starting the
 * connection. The interfaces read at probe time are kept and reused to filter answers, and
 * outgoing traffic goes through the installed controller's connection, else the UdpConnection
 * singleton.
 */
#include "link/MixerFinder.h"

#include "link/Discovery.h"
#include "link/OscCom.h"
#include "link/UdpConnection.h"
#include "link/Windows1252.h"
#include "link/osc/OscMessages.h"
#include "model/ClocalSetup.h"
#include "model/Clocalprefs.h"

namespace
{
    constexpr int modelAttribute = 1, ipAttribute = 2, nameAttribute = 3, firmwareAttribute = 4;

    // Parameter strings hold Windows-1252 bytes; textOf and setText convert between them and
    // juce::String in both directions.
    juce::String textOf (const Cparam* p)
    {
        const auto s = p->getString();
        return Windows1252::toString (s.c_str(), static_cast<int> (s.size()));
    }

    void setText (Cparam* p, const juce::String& text)
    {
        const auto bytes = Windows1252::toBytes (text);
        p->setString (bytes.data(), static_cast<int> (bytes.size()));
    }
}

MixerFinder::MixerFinder (Csetnetwork& n, Clocalprefs& p)
    : network (n), prefs (p)
{
}

osc::OscCom* MixerFinder::getController() const noexcept
{
    // An installed controller takes precedence over the global OscCom instance.
    return installedController != nullptr ? installedController : osc::OscCom::getInstance();
}

bool MixerFinder::isConnected() const
{
    auto* c = getController();
    return c != nullptr && c->isConnected();
}

const std::vector<Ipv4Interface>& MixerFinder::readInterfaces()
{
    // The list is cached, so answers that arrive later are filtered against the same interfaces
    // the probe used.
    interfaces = NetworkInterfaces::list();
    return interfaces;
}

juce::String MixerFinder::selected (int attribute) const
{
    return selectedRow >= 0 ? selectedTexts[attribute] : juce::String();
}

//==============================================================================
void MixerFinder::probe()
{
    readInterfaces();

    auto* c = getController();
    auto* connection = c != nullptr ? c->getConnection() : UdpConnection::getInstance();
    if (connection == nullptr)
        return;

    for (const auto& target : Discovery::probeTargets())
        connection->probe (target);
}

void MixerFinder::requestInfo()
{
    sendRequest (OscAddress::xinfo);
}

void MixerFinder::sendStatusRequest()
{
    sendRequest (OscAddress::status);
}

void MixerFinder::sendRequest (const char* address)
{
    auto* c = getController();
    auto* connection = c != nullptr ? c->getConnection() : UdpConnection::getInstance();
    char buffer[requestBufferSize];
    // Nothing is sent unless buildRequest reports a positive size and a connection exists.
    const int size = buildRequest (address, buffer, sizeof (buffer));
    if (connection != nullptr && size > 0)
        connection->send (buffer, size);
}

void MixerFinder::clear()
{
    disconnect();
    devices.clear();
    selectedRow = -1;
    if (listener != nullptr)
        listener->devicesChanged();
}

void MixerFinder::disconnect()
{
    // Only a connected controller is told to disconnect; with no controller this does nothing.
    if (isConnected())
        getController()->disconnect();
}

//==============================================================================
bool MixerFinder::select (int row)
{
    if (! juce::isPositiveAndBelow (row, devices.size()))
        return false;

    selectedRow = row;
    // The texts are copied, so later replacements of this row by new answers do not change the
    // selection. Only renameRemembered updates the copy.
    for (int a = 0; a < DeviceList::numAttributes; ++a)
        selectedTexts[a] = devices.getText (row, a);

    if (auto* c = getController())
        c->retarget (selectedTexts[ipAttribute]);
    return true;
}

bool MixerFinder::selectAddress (const juce::String& ip)
{
    const auto typed = ip.trim();
    // A typed address is refused while connected and is checked against freshly read interfaces.
    // It retargets the controller without changing selectedRow.
    if (isConnected() || ! Discovery::isUsableMixerAddress (typed, readInterfaces()))
        return false;

    if (auto* c = getController())
        c->retarget (typed);
    return true;
}

bool MixerFinder::requestStatus()
{
    // Connecting happens only from the disconnected step with a row selected. In any other state
    // the same call disconnects, and both paths send a status request.
    const bool connecting = network.status->getStep() == NetworkStatus::disconnected && selectedRow >= 0;
    if (connecting)
    {
        // The selected row's name, firmware and model go into the network parameters before the
        // connect step is set to 1.
        setText (network.xname, selectedTexts[nameAttribute]);
        setText (network.version, selectedTexts[firmwareAttribute]);
        setText (network.xmodel, selectedTexts[modelAttribute]);
        network.connect->setStep (1);
    }
    else if (auto* c = getController())
    {
        c->disconnect();
    }

    sendStatusRequest();
    return connecting;
}

int MixerFinder::renameRemembered (const juce::String& newName)
{
    // The remembered mixer is found by the IP stored in prefs. The result is -1 when that mixer
    // has not answered since the last clear.
    const int row = devices.findRow (textOf (prefs.ipaddr));
    if (row < 0)
        return -1;

    devices.setText (row, nameAttribute, newName);
    if (row == selectedRow)
        selectedTexts[nameAttribute] = newName;   // the next status answer carries the new name
    if (listener != nullptr)
        listener->devicesChanged();
    return row;
}

//==============================================================================
void MixerFinder::deviceAnswered (const juce::String& model, const juce::String& ip,
                                  const juce::String& name, const juce::String& firmware)
{
    // An answer that arrives before any probe reads the interfaces once here.
    if (interfaces.empty())
        readInterfaces();

    if (! Discovery::isUsableMixerAddress (ip, interfaces))
        return;

    const auto added = devices.add (model, ip, name, firmware);
    // A full list drops a new address silently.
    if (added.row < 0)
        return;

    if (listener == nullptr)
        return;

    listener->devicesChanged();
    // Only the first answer from the remembered address is reported, and only while not connected
    // and before the connected step, so repeated answers do not raise it again.
    if (added.isNew && ! isConnected() && network.status->getStep() < NetworkStatus::connected)
    {
        const auto remembered = textOf (prefs.ipaddr);
        if (remembered.isNotEmpty() && ip == remembered)
            listener->rememberedMixerAnswered (model, ip, name);
    }
}

void MixerFinder::statusAnswered (const juce::String& ip, const juce::String& name)
{
    // A status answer counts only when both its IP and name match the selected row, so a rename
    // must reach selectedTexts first.
    if (selectedRow < 0 || ip != selectedTexts[ipAttribute] || name != selectedTexts[nameAttribute])
        return;

    // The firmware checked is the one from the discovery answer, not from the status answer.
    if (! Discovery::isCompatibleFirmware (selectedTexts[firmwareAttribute]))
    {
        if (listener != nullptr)
            listener->incompatibleFirmware (selectedTexts[firmwareAttribute]);
        return;
    }

    // The parameters are written before connectionStarting and startConnection, so both see the
    // mixer's name and IP.
    setText (network.xname, name);
    setText (network.ipaddr, ip);
    if (listener != nullptr)
        listener->connectionStarting();
    if (auto* c = getController())
        c->startConnection();
}
