#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/** The host's IPv4 addresses with their network masks, read from the
    interface list of the operating system (getifaddrs), never by resolving
    the host name: no name service is asked, so the list is cheap enough to
    read at every layout and works on hosts whose name resolves nowhere.

    Addresses are held as numbers with the first dotted part in the highest
    byte, as parseIpv4Address gives them. Pure functions and one system call;
    any thread. */
struct Ipv4Interface
{
    juce::String name;        // "lo", "eth0", ...
    uint32_t address = 0;
    uint32_t netmask = 0;
    bool isUp = false;
    bool isLoopback = false;
};

namespace NetworkInterfaces
{
    constexpr uint32_t loopbackAddress = 0x7f000001u;   // 127.0.0.1

    /** Every IPv4 address of every interface, in the system's order. Empty
        when the list cannot be read. */
    std::vector<Ipv4Interface> list();

    /** The directed broadcast address of a network: address OR NOT netmask. */
    constexpr uint32_t broadcastAddress (uint32_t address, uint32_t netmask) noexcept
    {
        return address | ~netmask;
    }

    /** "%d.%d.%d.%d" of an address. */
    juce::String format (uint32_t address);

    /** The addresses shown as "this computer": those of interfaces that are
        up, the others before the loopback ones, at most maxCount. */
    juce::StringArray displayAddresses (const std::vector<Ipv4Interface>& interfaces, int maxCount);
}
