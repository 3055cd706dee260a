#pragma once

#include "model/LinkStatus.h"
#include "model/OfflineCoupling.h"
#include "sim/SimChangeLog.h"
#include "sim/SimClients.h"
#include "sim/SimFirmware.h"
#include "sim/SimMeters.h"
#include "sim/SimOptions.h"
#include "sim/SimRecorder.h"
#include "sim/SimSignals.h"
#include "sim/SimSnapshots.h"
#include "sim/SimTransport.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

class Cnode;
class Cparam;
class Croot;
namespace osc { class ReceivedMessage; }

/** The simulated mixer without its sockets: a mixer tree of its own (factory
    state of its model), the answers to discovery, status, gets and sets, the
    mixer's own coupling and actions, remote updates to registered clients,
    meter streams, snapshots, the recorder and the firmware port.

    Datagrams come in through handleOscDatagram and handleFirmwareDatagram and
    every answer leaves through the DatagramOut given; advance() runs the timed
    work (meter streams, the recorder's clock, delayed firmware answers, the end
    of a reboot) and msUntilNext() says when it is next needed. Times are
    milliseconds of one monotonic clock chosen by the caller.

    It installs itself as the process-wide change sink and link status (the
    model's hooks), so only one exists per process at a time. Everything runs
    on one thread; nothing here blocks. Any datagram is safe: malformed ones are
    dropped. */
class MixerSim
{
public:
    MixerSim (const SimOptions& options, int64_t nowMs);
    ~MixerSim();

    /** One datagram that arrived on the OSC port from sender. localAddress is
        the address it was sent to (host order; 0 when unknown), used for the
        address reported by "/xinfo" and "/status" when bound to all addresses. */
    void handleOscDatagram (const char* data, size_t size, const Endpoint& sender, uint32_t localAddress,
                            int64_t nowMs, DatagramOut& out);
    /** One datagram of the firmware port. */
    void handleFirmwareDatagram (const char* data, size_t size, const Endpoint& sender, int64_t nowMs, DatagramOut& out);

    void advance (int64_t nowMs, DatagramOut& out);
    /** Milliseconds until advance() has work; -1 when nothing is scheduled. */
    int64_t msUntilNext (int64_t nowMs) const;
    /** Silent after a reboot request until the reboot is over. */
    bool isRebooting (int64_t nowMs) const noexcept { return nowMs < rebootEndMs; }

    /** The state file: the tree as node text, then the stored snapshots. */
    bool loadState (const std::string& path, std::string& error);
    bool saveState (const std::string& path, std::string& error);

    /** Sets the console name ("/-prefs/name"), reported to registered clients. */
    void setName (const std::string& name, int64_t nowMs, DatagramOut& out);

    Croot& getRoot() noexcept { return *root; }
    const SimClients& getClients() const noexcept { return clients; }
    int getModelFamily() const noexcept { return family; }

private:
    class SimLinkStatus : public LinkStatus
    {
    public:
        explicit SimLinkStatus (int family) noexcept : family (family) {}
        bool isConnected() const override { return false; }   // the mixer couples and fills in defaults itself
        int modelIndex() const override { return family; }
    private:
        int family;
    };

    /** A parameter's value as a client set it. */
    struct SetValue
    {
        int step;
        std::string text;
    };

    /** What one handled datagram (or timer step) changed, for the report. */
    struct Round
    {
        const Endpoint* sender = nullptr;
        std::unordered_map<const Cparam*, SetValue> setBySender;
        std::unordered_set<const Cparam*> untouched;
    };

    /** The addresses that are not parameters. */
    enum class Command { none, xinfo, status, remote, nodeText, subscribe, renew, unsubscribe };
    static Command commandOf (const char* address) noexcept;

    void handleMessage (const osc::ReceivedMessage& message, const Endpoint& sender, uint32_t localAddress,
                        int64_t nowMs, DatagramOut& out);
    void handleSubscribe (const osc::ReceivedMessage& message, const Endpoint& sender, int64_t nowMs);
    void handleStreamRequest (bool renew, const osc::ReceivedMessage& message, const Endpoint& sender, int64_t nowMs);
    void answerNodeRequest (const osc::ReceivedMessage& message, const Endpoint& sender, DatagramOut& out);
    void handleParameter (const char* address, const osc::ReceivedMessage& message, const Endpoint& sender,
                          int64_t nowMs, DatagramOut& out);
    Cnode* findMixerNode (const char* address) const;

    void answerDiscovery (const char* address, const Endpoint& to, uint32_t localAddress, DatagramOut& out);
    void answerGet (Cnode& node, const Endpoint& to, DatagramOut& out);
    int buildNodeTextReply (Cnode& node, char* buffer, int capacity) const;
    std::string reportedAddress (uint32_t localAddress) const;

    /** Couples (unless couple is clear) and reacts to every change recorded since
        the log was cleared, then reports the changed parameters to the
        registered clients. */
    void finishRound (Round& round, int64_t nowMs, DatagramOut& out, bool couple = true);
    void react (Cparam& p, Round& round, int64_t nowMs);
    void reactToSnapshot (Cparam& p, Round& round);
    void reactToAction (Cparam& p);
    void report (const std::vector<Cparam*>& changed, const Round& round, int64_t nowMs, DatagramOut& out);
    bool wasSetAsIs (const Cparam& p, const Round& round) const;
    void fillNetworkScan();

    void sendMeters (int64_t nowMs, DatagramOut& out);
    void send (const Endpoint& to, const char* data, int size, DatagramOut& out);

    SimOptions options;
    int family;
    uint32_t boundAddress = 0;

    std::unique_ptr<Croot> root;
    SimLinkStatus linkStatus;
    SimChangeLog changes;
    OfflineCoupling coupling;
    SimSignals signals;
    SimMeters meters;
    SimSnapshots snapshots;
    SimRecorder recorder;
    SimFirmware firmware;
    SimClients clients;

    unsigned replyCount = 0;   // alternates the forms of "mixed" replies
    int64_t rebootEndMs = 0;
};
