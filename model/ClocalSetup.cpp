/*
 * Builds "local/setup" and its "network" node, whose address texts are derived. Each of the three
 * "lanip" and three "isip" strings is formatted from four byte parameters of this node's own
 * Cprefs, in the order address, mask, gateway. The constructor only records pointers to those
 * bytes. startLocalSetup copies the mixer's preferences into them and then formats, and changed
 * reformats on later notifications.
 */
#include "model/ClocalSetup.h"
#include "model/Clocal.h"
#include "model/Cprefs.h"
#include "model/FormatText.h"

//==============================================================================
Csetnetwork::Csetnetwork()
    : Cnode ("network", NodeKind::local)
{
    connect = addChild (Cparam::newInt ("connect", 0, 0, 1));
    sync = addChild (Cparam::newInt ("sync", 0, 0, 1));
    xname = addChild (Cparam::newString ("xname", 0, 24));
    xmodel = addChild (Cparam::newString ("xmodel", 0, 16));
    version = addChild (Cparam::newString ("version", 0, 32));
    status = addChild (Cparam::newInt ("status", 0, 0, 3));
    syncDir = addChild (Cparam::newInt ("sync_dir", 0, 0, 2));
    serverv = addChild (Cparam::newString ("serverv", 0, 16));
    ipaddr = addChild (Cparam::newString ("ipaddr", 0, 16));

    // Interleaved in the tree, grouped in the members.
    for (int i = 0; i < 3; ++i)
    {
        lanip[i] = addChild (Cparam::newString ("lanip", 0, 16));
        isip[i] = addChild (Cparam::newString ("isip", 0, 16));
    }
}

void Csetnetwork::changed()
{
    // Re-entered when a text below changes; the nested call finds every text
    // already current and stops, so the depth stays at most six.
    formatLanAddresses();
    formatIsAddresses();
}

void Csetnetwork::formatLanAddresses() { formatAddresses (lanSources, lanip); }
void Csetnetwork::formatIsAddresses()  { formatAddresses (isSources, isip); }

// Stores pointers, not values, so each later format reads the bytes' current steps. Slot 0 is the
// address, 1 the mask and 2 the gateway, matching lanip and isip by index.
void Csetnetwork::setAddressSources (const Cprefs& preferences)
{
    for (int b = 0; b < Cprefs::addressBytes; ++b)
    {
        lanSources[0][b] = preferences.lanAddr[b];
        lanSources[1][b] = preferences.lanMask[b];
        lanSources[2][b] = preferences.lanGateway[b];
        isSources[0][b] = preferences.isAddr[b];
        isSources[1][b] = preferences.isMask[b];
        isSources[2][b] = preferences.isGateway[b];
    }
}

void Csetnetwork::formatAddresses (const AddressSources& sources, Cparam* const* texts)
{
    for (int g = 0; g < 3; ++g)
    {
        const auto& s = sources[g];
        // A group whose four byte pointers are not all set is left unchanged. Only bytes 0-3 are
        // read.
        if (s[0] == nullptr || s[1] == nullptr || s[2] == nullptr || s[3] == nullptr)
            continue;

        char text[32];
        const int length = formatText (text, (int) sizeof (text), "%d.%d.%d.%d",
                                       s[0]->getStep(), s[1]->getStep(), s[2]->getStep(), s[3]->getStep());
        texts[g]->parseValue (text, length);
    }
}

//==============================================================================
Csetupnode::Csetupnode()
    : Cnode ("setup", NodeKind::local)
{
    network = addChild (new Csetnetwork());
    nodedata = addChild (Cparam::newInt ("nodedata", 0, 0, 1));
    prefs = addChild (new Cprefs());
    prefschanged = addChild (Cparam::newInt ("prefschanged", 0, 0, 1));
    closewindows = addChild (Cparam::newInt ("closewindows", 0, 0, 1));

    for (auto& p : midicfg)
        p = addChild (Cparam::newInt ("midicfg", 0, 0, 1));

    // Wired at construction, before any value is copied, so the sources already point at the
    // parameters that startLocalSetup fills.
    network->setAddressSources (*prefs);
}

//==============================================================================
void startLocalSetup (const Cprefs& mixerPrefs, Clocal& local)
{
    // The copy must come first, or the texts would show the byte parameters' construction values.
    local.setup->prefs->copyValuesFrom (mixerPrefs);
    local.setup->network->formatLanAddresses();
    local.setup->network->formatIsAddresses();
}
