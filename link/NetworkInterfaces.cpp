/*
 * Reads the host's IPv4 interfaces through getifaddrs, keeps each address and mask in host byte
 * order, formats such numbers as dotted text, and picks which addresses to show, the non-loopback
 * ones first.
 */
#include "link/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace
{
    uint32_t hostOrder (const sockaddr* a) noexcept
    {
        return ntohl (reinterpret_cast<const sockaddr_in*> (a)->sin_addr.s_addr);
    }
}

std::vector<Ipv4Interface> NetworkInterfaces::list()
{
    std::vector<Ipv4Interface> result;

    ifaddrs* first = nullptr;
    // On failure there is nothing to free, so the empty list is returned at once.
    if (::getifaddrs (&first) != 0)
        return result;

    for (auto* entry = first; entry != nullptr; entry = entry->ifa_next)
    {
        // Entries without an address and every non-IPv4 family are skipped, which also keeps the
        // sockaddr_in cast in hostOrder valid.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET)
            continue;

        Ipv4Interface i;
        i.name = juce::String::fromUTF8 (entry->ifa_name != nullptr ? entry->ifa_name : "");
        i.address = hostOrder (entry->ifa_addr);
        // An entry without a mask is a single host.
        i.netmask = entry->ifa_netmask != nullptr ? hostOrder (entry->ifa_netmask) : 0xffffffffu;
        i.isUp = (entry->ifa_flags & IFF_UP) != 0;
        i.isLoopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        result.push_back (i);
    }

    ::freeifaddrs (first);
    return result;
}

juce::String NetworkInterfaces::format (uint32_t address)
{
    return juce::String ((int) ((address >> 24) & 0xff)) + "." + juce::String ((int) ((address >> 16) & 0xff)) + "."
         + juce::String ((int) ((address >> 8) & 0xff)) + "." + juce::String ((int) (address & 0xff));
}

juce::StringArray NetworkInterfaces::displayAddresses (const std::vector<Ipv4Interface>& interfaces, int maxCount)
{
    juce::StringArray result;

    // Two passes over the list: the first takes up interfaces that are not loopback, the second
    // the loopback ones, so with maxCount 1 an up eth0 is shown instead of 127.0.0.1.
    for (const bool loopbackPass : { false, true })
        for (const auto& i : interfaces)
            if (i.isUp && i.address != 0 && i.isLoopback == loopbackPass && result.size() < maxCount)
                result.add (format (i.address));

    return result;
}
