// The rules of discovery without a window: the probe list and its option, the
// addresses that may become a connection, the firmware rule, the device
// records, and the interface list read from the system.

#include "link/Discovery.h"
#include "link/DiscoveryDeviceList.h"
#include "link/NetworkInterfaces.h"

#include <gtest/gtest.h>

namespace
{
    // Every interface built here is up. The first dotted part of an address is its most
    // significant byte, so 0xc0a8010a is 192.168.1.10.
    Ipv4Interface makeInterface (const char* name, uint32_t address, uint32_t netmask, bool loopback = false)
    {
        Ipv4Interface i;
        i.name = name;
        i.address = address;
        i.netmask = netmask;
        i.isUp = true;
        i.isLoopback = loopback;
        return i;
    }

    /** lo 127.0.0.1/8, eth0 192.168.1.10/24, wlan0 10.0.7.5/8. */
    std::vector<Ipv4Interface> typicalHost()
    {
        return { makeInterface ("lo", 0x7f000001u, 0xff000000u, true),
                 makeInterface ("eth0", 0xc0a8010au, 0xffffff00u),
                 makeInterface ("wlan0", 0x0a000705u, 0xff000000u) };
    }
}

TEST (Discovery, DefaultProbesGoToTheFactoryAddressEachNetworkAndEveryone)
{
    EXPECT_EQ (Discovery::defaultProbeTargets (typicalHost()),
               juce::StringArray ({ "192.168.1.1", "192.168.1.255", "10.255.255.255", "255.255.255.255" }));

    // A host with only loopback probes the factory address and the limited broadcast.
    EXPECT_EQ (Discovery::defaultProbeTargets ({ makeInterface ("lo", 0x7f000001u, 0xff000000u, true) }),
               juce::StringArray ({ "192.168.1.1", "255.255.255.255" }));

    // Only 127.0.0.1 itself is skipped: a second loopback address is an entry like any other.
    EXPECT_EQ (Discovery::defaultProbeTargets ({ makeInterface ("lo", 0x7f000002u, 0xffffff00u, true) }),
               juce::StringArray ({ "192.168.1.1", "127.0.0.255", "255.255.255.255" }));
}

// The command line is read before the environment, as "--discovery=list" or "--discovery" followed
// by the list. Entries are split on commas, spaces and tabs, and empty ones are skipped. An entry
// must be a dotted unicast address, and leading zeros are normalised. When the command line yields
// nothing usable, the environment is used instead.
TEST (Discovery, ProbeOptionReplacesTheListFromCommandLineOrEnvironment)
{
    struct Case
    {
        juce::StringArray commandLine;
        const char* environment;
        juce::StringArray expected;
    };

    // An empty expected list stands for "no option given". A "--discovery" with nothing after it,
    // as in the "--other" row, gives that result too.
    const Case cases[] = {
        { {}, "", {} },
        { { "--discovery=127.0.0.2" }, "", { "127.0.0.2" } },
        { { "--discovery", "127.0.0.2,255.255.255.255" }, "", { "127.0.0.2", "255.255.255.255" } },
        { {}, "10.0.0.9 127.0.0.2", { "10.0.0.9", "127.0.0.2" } },
        { {}, " 10.0.0.9 ,, 127.0.0.3\t", { "10.0.0.9", "127.0.0.3" } },
        { { "--discovery=127.0.0.2" }, "10.0.0.9", { "127.0.0.2" } },                 // the command line wins
        { { "--discovery=mixer.local,0.0.0.0,224.0.0.1" }, "10.0.0.9", { "10.0.0.9" } }, // nothing usable: not given
        { { "--discovery=mixer.local,10.0.0.300" }, "", {} },                         // names are never looked up
        { { "--other", "--discovery" }, "", {} },
        { {}, "010.000.000.009", { "10.0.0.9" } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Discovery::configuredProbeTargets (c.commandLine, c.environment), c.expected)
            << c.commandLine.joinIntoString (" ") << " / " << c.environment;
}

TEST (Discovery, OnlyUnicastAddressesMayBecomeTheMixer)
{
    const auto host = typicalHost();
    // Refused here are the any-address, the limited broadcast, the directed broadcast of any host
    // interface including loopback, multicast, addresses from 240 up, names, short forms and text
    // with surrounding spaces. A broadcast-looking address on a network the host does not have is
    // still accepted.
    const struct { const char* text; bool usable; } cases[] = {
        { "192.168.1.20", true },
        { "127.0.0.2", true },
        { "10.0.7.6", true },
        { "0.0.0.0", false },
        { "255.255.255.255", false },
        { "192.168.1.255", false },    // eth0's network broadcast
        { "10.255.255.255", false },   // wlan0's
        { "127.255.255.255", false },  // lo's
        { "172.16.255.255", true },    // not a network of this host: may be a host elsewhere
        { "224.0.0.1", false },
        { "239.255.255.250", false },
        { "240.0.0.1", false },
        { "mixer.local", false },
        { "192.168.1", false },
        { "", false },
        { " 192.168.1.20", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Discovery::isUsableMixerAddress (c.text, host), c.usable) << c.text;
}

TEST (Discovery, FirmwareFrom109On)
{
    // Each row fixes one verdict. The rule is not a plain numeric order, since 2.00 is refused
    // while 1.09 and 1.1 pass. Text with a prefix or no dot is refused.
    const struct { const char* version; bool compatible; } cases[] = {
        { "1.09", true }, { "1.10", true }, { "2.10", true }, { "1.12", true }, { "1.1", true },
        { "1.08", false }, { "0.99", false }, { "2.00", false }, { "1.0", false }, { "1", false },
        { "", false }, { "V1.10", false }, { "9.z", true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Discovery::isCompatibleFirmware (c.version), c.compatible) << c.version;
}

// Records are keyed by IP address and numbered from 1 in order of first add. Re-adding an address
// replaces its texts but keeps its number and row. clear() starts the numbering again at 1.
TEST (DeviceList, RecordsKeepTheirNumbersAndRestartAtOneAfterClear)
{
    DeviceList list;

    auto a = list.add ("DK18", "127.0.0.1", "Alpha", "1.09");
    auto b = list.add ("DK16", "127.0.0.2", "Bravo", "1.08");
    EXPECT_TRUE (a.isNew);
    EXPECT_TRUE (b.isNew);
    EXPECT_EQ (a.number, 1);
    EXPECT_EQ (b.number, 2);

    // The same address again: one record, its number and place kept, its texts replaced.
    const auto again = list.add ("DK18", "127.0.0.1", "Alpha renamed", "1.10");
    EXPECT_FALSE (again.isNew);
    EXPECT_EQ (again.number, 1);
    EXPECT_EQ (again.row, 0);
    ASSERT_EQ (list.size(), 2);
    // Columns follow the record's attribute order, so column 3 is the name and column 4 the
    // firmware.
    EXPECT_EQ (list.getText (0, 3), "Alpha renamed");
    EXPECT_EQ (list.getText (0, 4), "1.10");

    list.clear();
    const auto c = list.add ("DK16", "127.0.0.2", "Bravo", "1.08");
    EXPECT_TRUE (c.isNew);
    EXPECT_EQ (c.number, 1);
    EXPECT_EQ (list.getText (0, 0), "1");
}

TEST (DeviceList, RecordsCarryTheAttributesInColumnOrder)
{
    DeviceList list;
    list.add ("PQ12", "10.0.0.9", "Stage", "1.15");

    const auto* record = list.getXml().getChildElement (0);
    ASSERT_NE (record, nullptr);
    EXPECT_EQ (list.getXml().getTagName(), "DEVICELIST");

    // The record attributes and getText columns share this order. A row or column past the end
    // reads as an empty string, as the last two checks show.
    const char* expected[][2] = { { "No", "1" }, { "MODEL", "PQ12" }, { "IP", "10.0.0.9" }, { "NAME", "Stage" }, { "FW", "1.15" } };
    ASSERT_EQ (record->getNumAttributes(), 5);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (record->getAttributeName (i), expected[i][0]);
        EXPECT_EQ (record->getAttributeValue (i), expected[i][1]);
        EXPECT_EQ (list.getText (0, i), expected[i][1]);
    }

    EXPECT_EQ (list.getText (1, 0), "");
    EXPECT_EQ (list.getText (0, 5), "");
}

// Once maxDevices records exist, a new address is turned away with row -1 and isNew false, and the
// size stays the same.
TEST (DeviceList, IsCappedAndCutsLongTexts)
{
    DeviceList list;
    for (int i = 0; i < DeviceList::maxDevices; ++i)
        EXPECT_GE (list.add ("DK18", "10.0.1." + juce::String (i + 1), "M", "1.10").row, 0);

    const auto extra = list.add ("DK18", "10.0.2.1", "M", "1.10");
    EXPECT_EQ (extra.row, -1);
    EXPECT_FALSE (extra.isNew);
    EXPECT_EQ (list.size(), DeviceList::maxDevices);

    // A listed address still updates when the list is full.
    const auto update = list.add ("DK18", "10.0.1.64", juce::String::repeatedString ("N", 1000), "1.10");
    EXPECT_EQ (update.number, 64);
    EXPECT_EQ (list.getText (63, 3).length(), DeviceList::maxTextLength);
}

TEST (NetworkInterfaces, ListsTheLoopbackOfThisNamespaceWithItsMask)
{
    // Inside the loopback-only namespace the list holds exactly 127.0.0.1/8.
    const auto interfaces = NetworkInterfaces::list();
    ASSERT_FALSE (interfaces.empty());

    bool found = false;
    for (const auto& i : interfaces)
    {
        if (i.address == NetworkInterfaces::loopbackAddress)
        {
            found = true;
            EXPECT_EQ (i.netmask, 0xff000000u);
            EXPECT_TRUE (i.isLoopback);
            EXPECT_TRUE (i.isUp);
            EXPECT_EQ (NetworkInterfaces::format (NetworkInterfaces::broadcastAddress (i.address, i.netmask)), "127.255.255.255");
        }
    }
    EXPECT_TRUE (found);
}

TEST (NetworkInterfaces, ShowsAtMostFiveAddressesLoopbackLast)
{
    std::vector<Ipv4Interface> host { makeInterface ("lo", 0x7f000001u, 0xff000000u, true) };
    for (int i = 1; i <= 6; ++i)
        host.push_back (makeInterface ("eth", 0x0a000000u + (uint32_t) i, 0xff000000u));
    auto down = makeInterface ("eth9", 0x0a0000ffu, 0xff000000u);
    down.isUp = false;
    host.insert (host.begin() + 1, down);

    EXPECT_EQ (NetworkInterfaces::displayAddresses (host, 5),
               juce::StringArray ({ "10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.5" }));
    // host[2] is 10.0.0.1. The loopback address comes out last even though it is given first.
    EXPECT_EQ (NetworkInterfaces::displayAddresses ({ host[0], host[2] }, 5),
               juce::StringArray ({ "10.0.0.1", "127.0.0.1" }));

    // An interface that is up without an address yet shows no "0.0.0.0" row.
    const auto unconfigured = makeInterface ("wlan0", 0, 0);
    EXPECT_EQ (NetworkInterfaces::displayAddresses ({ unconfigured, host[0] }, 5), juce::StringArray ({ "127.0.0.1" }));
}
