#pragma once

#include "model/Cparam.h"

class Cprefs;

/** "local/setup/network": the state of the link to the mixer (connection,
    synchronisation, the mixer's name, model and version) and the address texts
    the network setup shows.

    Any change of one of its parameters re-formats the six address texts from
    the preference copy "local/setup/-prefs", so the texts follow the numbers
    whichever thread changed them. */
class Csetnetwork : public Cnode
{
public:
    Csetnetwork();

    void changed() override;

    /** Writes the three "lanip" texts (address, mask, gateway) from the
        "lan/addr", "lan/mask" and "lan/gateway" groups of the preference copy,
        as "%d.%d.%d.%d", through parseValue (a text that differs posts a change).
        Does nothing before setAddressSources. GUI thread or queue thread. */
    void formatLanAddresses();
    /** The same for the three "isip" texts from "is/addr", "is/mask", "is/gateway". */
    void formatIsAddresses();

    /** Tells the node where the numbers of the address texts live (the
        preference copy of the setup node, which lives for the whole run).
        Called once, at construction of the setup node. */
    void setAddressSources (const Cprefs& preferences);

    Cparam* connect = nullptr;
    Cparam* sync = nullptr;
    Cparam* xname = nullptr;
    Cparam* xmodel = nullptr;
    Cparam* version = nullptr;
    Cparam* status = nullptr;
    Cparam* syncDir = nullptr;
    Cparam* serverv = nullptr;
    Cparam* ipaddr = nullptr;
    Cparam* lanip[3] {};   // LAN address, mask, gateway
    Cparam* isip[3] {};    // Wi-Fi client address, mask, gateway

private:
    // [address, mask, gateway][byte 0-3]; not owned (tree nodes live for the whole run)
    using AddressSources = Cparam* [3][4];

    static void formatAddresses (const AddressSources& sources, Cparam* const* texts);

    AddressSources lanSources {};
    AddressSources isSources {};
};

/** "local/setup": the network state, the preference copy that the setup pages
    edit before sending, and a few setup flags. */
class Csetupnode : public Cnode
{
public:
    Csetupnode();

    Csetnetwork* network = nullptr;
    Cparam* nodedata = nullptr;
    Cprefs* prefs = nullptr;        // "local/setup/-prefs", the same shape as "/-prefs"
    Cparam* prefschanged = nullptr;
    Cparam* closewindows = nullptr;
    Cparam* midicfg[7] {};
};

/** Values of the editor-local network `status`. */
namespace NetworkStatus
{
    enum : int { searching = 0, disconnected = 1, connected = 2, error = 3 };
}

/** Values of the editor-local `sync_dir`: the direction of the next synchronisation. */
namespace SyncDirection
{
    enum : int { pull = 0, push = 1, none = 2 };
}
