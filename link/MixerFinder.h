#pragma once

#include "link/DiscoveryDeviceList.h"
#include "link/NetworkInterfaces.h"
#include "link/OscComHooks.h"

#include <juce_core/juce_core.h>

#include <vector>

class Csetnetwork;
class Clocalprefs;
namespace osc { class OscCom; }

/** Finding a mixer and starting the connection to it, without a window: the
    device list of discovery answers, the probes, the selection (which points
    the controller at the chosen address), the "/status" exchange, the
    firmware check and the controller's connection start. The connection page
    is its user interface; vorna-cli drives it with a known address.

    The finder is the controller's ConnectionEvents: discovery and status
    answers reach it on the message thread and it tells its listener what
    changed. Questions (connect to the remembered mixer, firmware too old) are
    the listener's to ask.

    Message thread only. The controller, the listener and the tree nodes are
    not owned; tree nodes live for the whole run. */
class MixerFinder : public osc::ConnectionEvents
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** A record was added or replaced, or the list was cleared. */
        virtual void devicesChanged() {}
        /** A first answer from the address of the last connection while offline. */
        virtual void rememberedMixerAnswered (const juce::String& model, const juce::String& ip,
                                              const juce::String& name) { juce::ignoreUnused (model, ip, name); }
        /** The selected mixer answered "/status", but its firmware is older than 1.09. */
        virtual void incompatibleFirmware (const juce::String& firmware) { juce::ignoreUnused (firmware); }
        /** The selected mixer answered "/status" and the controller's connection starts now. */
        virtual void connectionStarting() {}
    };

    MixerFinder (Csetnetwork& network, Clocalprefs& prefs);

    /** The controller the finder drives; without one installed, the
        process-wide controller (osc::OscCom::getInstance). With neither,
        nothing is retargeted, connected or sent. */
    void setController (osc::OscCom* newController) noexcept { installedController = newController; }
    osc::OscCom* getController() const noexcept;
    void setListener (Listener* newListener) noexcept { listener = newListener; }

    //==============================================================================
    /** Reads the host's interfaces and sends the short "/xinfo" probe to every
        discovery target (each followed by the connection's probe pause). */
    void probe();
    /** One "/xinfo" to the current target (a mixer whose address is known). */
    void requestInfo();
    /** Disconnects when connected, empties the list and the selection. */
    void clear();

    /** Selects the record at row and points the controller at its address;
        false outside the list. */
    bool select (int row);
    /** Points the controller at a typed address: only a usable unicast
        address (no broadcast, multicast or 0.0.0.0), never while connected,
        since retargeting would cut the connection. False when refused. */
    bool selectAddress (const juce::String& ip);

    /** With status "disconnected" and a record selected: copies its name,
        firmware and model into the network texts and sets `connect`;
        otherwise disconnects. Either way sends "/status" to the current
        target. True when a connection is being asked for. */
    bool requestStatus();
    /** "/status" to the current target without touching the state. */
    void sendStatusRequest();
    void disconnect();
    bool isConnected() const;

    /** Renames the record at the address of the last connection; its row, or -1. */
    int renameRemembered (const juce::String& newName);

    //==============================================================================
    const DeviceList& getDevices() const noexcept { return devices; }
    int getSelectedRow() const noexcept { return selectedRow; }
    juce::String getSelectedIp() const { return selected (2); }
    juce::String getSelectedModel() const { return selected (1); }
    juce::String getSelectedName() const { return selected (3); }
    juce::String getSelectedFirmware() const { return selected (4); }
    /** The host's interfaces as last read (at each probe, or on demand). */
    const std::vector<Ipv4Interface>& readInterfaces();

    //==============================================================================
    /** An "/xinfo" answer: unusable addresses are dropped; a new record for the
        remembered address while offline is reported to the listener. */
    void deviceAnswered (const juce::String& model, const juce::String& ip,
                         const juce::String& name, const juce::String& firmware) override;
    /** The "/status" answer of the selected mixer (another address or name is
        ignored): with a compatible firmware the connection starts. */
    void statusAnswered (const juce::String& ip, const juce::String& name) override;

private:
    juce::String selected (int attribute) const;
    void sendRequest (const char* address);

    Csetnetwork& network;
    Clocalprefs& prefs;
    osc::OscCom* installedController = nullptr;   // not owned
    Listener* listener = nullptr;                 // not owned

    DeviceList devices;
    std::vector<Ipv4Interface> interfaces;
    int selectedRow = -1;
    juce::String selectedTexts[DeviceList::numAttributes];   // kept when the list changes under the selection

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixerFinder)
};
