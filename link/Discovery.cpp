/*
 * Decides where discovery probes go and which mixer addresses and firmware are acceptable.
 * probeTargets reads the --discovery option or the environment variable through optionValue and
 * probeEntries, and falls back to defaultProbeTargets built from the current interfaces.
 * isUsableMixerAddress and isCompatibleFirmware are standalone checks on texts, and use the same
 * numeric address limits as the probe filter.
 */
#include "link/Discovery.h"
#include "link/osc/Ipv4Address.h"

#include <juce_events/juce_events.h>

namespace
{
    constexpr uint32_t anyAddress = 0;
    constexpr uint32_t broadcastAll = 0xffffffffu;
    // Addresses at or above this one are refused, except that broadcastAll may still be probed.
    constexpr uint32_t firstMulticast = 0xe0000000u;   // 224.0.0.0; everything above is multicast or reserved

    bool isProbeable (uint32_t address) noexcept
    {
        return address != anyAddress && (address < firstMulticast || address == broadcastAll);
    }

    juce::StringArray probeEntries (const juce::String& list)
    {
        juce::StringArray entries;
        entries.addTokens (list, ", \t", {});
        entries.removeEmptyStrings();

        juce::StringArray targets;
        for (const auto& e : entries)
            if (const auto a = parseIpv4Address (e.toStdString()); a.has_value() && isProbeable (*a))
                targets.add (NetworkInterfaces::format (*a));
        return targets;
    }

    /** The value of --discovery=LIST or --discovery LIST; empty when absent. */
    juce::String optionValue (const juce::StringArray& commandLine)
    {
        const juce::String option (Discovery::probeOption);

        for (int i = 0; i < commandLine.size(); ++i)
        {
            // An "=" form with nothing after it returns empty at once, so the environment is used
            // instead. A bare option as the last argument has no value and is skipped.
            if (commandLine[i].startsWith (option + "="))
                return commandLine[i].fromFirstOccurrenceOf ("=", false, false);
            if (commandLine[i] == option && i + 1 < commandLine.size())
                return commandLine[i + 1];
        }
        return {};
    }
}

juce::StringArray Discovery::defaultProbeTargets (const std::vector<Ipv4Interface>& interfaces)
{
    juce::StringArray targets { factoryAddress };

    for (const auto& i : interfaces)
        if (i.address != NetworkInterfaces::loopbackAddress)
            targets.add (NetworkInterfaces::format (NetworkInterfaces::broadcastAddress (i.address, i.netmask)));

    targets.add (limitedBroadcast);
    return targets;
}

juce::StringArray Discovery::configuredProbeTargets (const juce::StringArray& commandLine, const juce::String& environmentValue)
{
    const auto fromCommandLine = optionValue (commandLine);
    // The command line wins only when it yields at least one usable entry. Otherwise the
    // environment is read, even though the option was present.
    if (fromCommandLine.isNotEmpty())
        if (auto targets = probeEntries (fromCommandLine); ! targets.isEmpty())
            return targets;

    return probeEntries (environmentValue);
}

juce::StringArray Discovery::probeTargets()
{
    auto targets = configuredProbeTargets (juce::JUCEApplicationBase::getCommandLineParameterArray(),
                                           juce::SystemStats::getEnvironmentVariable (probeVariable, {}));
    return targets.isEmpty() ? defaultProbeTargets (NetworkInterfaces::list()) : targets;
}

bool Discovery::isUsableMixerAddress (const juce::String& text, const std::vector<Ipv4Interface>& interfaces)
{
    const auto parsed = parseIpv4Address (text.toStdString());
    if (! parsed.has_value())
        return false;

    const auto a = *parsed;
    if (a == anyAddress || a >= firstMulticast)
        return false;

    for (const auto& i : interfaces)
    {
        // A /31 or /32 network has no broadcast address of its own.
        const bool hasBroadcast = (~i.netmask) > 1;
        if (hasBroadcast && a == NetworkInterfaces::broadcastAddress (i.address, i.netmask))
            return false;
    }

    return true;
}

bool Discovery::isCompatibleFirmware (const juce::String& version)
{
    auto at = [&version] (int i) { return i < version.length() ? version[i] : juce::juce_wchar (0); };
    // For example, "1.09" gives at(0)='1', at(2)='0' and at(3)='9', and passes. "1.1" has no
    // at(3), but at(2)='1' is enough.
    return at (0) >= '1' && (at (2) >= '1' || (at (2) == '0' && at (3) >= '9'));
}
