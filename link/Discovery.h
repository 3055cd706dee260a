#pragma once

#include "link/NetworkInterfaces.h"

#include <juce_core/juce_core.h>

#include <vector>

/** The rules of finding mixers and choosing one, apart from any window: where
    the "/xinfo" probes go, which addresses may ever become the mixer the
    editor talks to, and which firmware the editor works with. Pure functions
    of their arguments (the option reader also looks at the process's command
    line and environment); any thread. */
namespace Discovery
{
    /** The address probed first: the mixers' factory address. */
    constexpr const char* factoryAddress = "192.168.1.1";
    constexpr const char* limitedBroadcast = "255.255.255.255";

    /** Command-line option and environment variable that replace the probe
        list, for networks that filter broadcasts and for demonstrations:
        "--discovery=LIST" or "--discovery LIST", else VORNA_DISCOVERY=LIST.
        LIST holds dotted IPv4 addresses separated by commas or blanks. */
    constexpr const char* probeOption = "--discovery";
    constexpr const char* probeVariable = "VORNA_DISCOVERY";

    /** The probe list: 192.168.1.1; then the broadcast address of every
        interface address but 127.0.0.1, in interface order; last
        255.255.255.255. */
    juce::StringArray defaultProbeTargets (const std::vector<Ipv4Interface>& interfaces);

    /** The targets an option gives: the command line's when it has the
        option, else the environment variable's. Entries that are not dotted
        IPv4 addresses (no names: nothing is looked up) or that are 0.0.0.0 or
        multicast are left out. Empty when neither gives a usable entry. */
    juce::StringArray configuredProbeTargets (const juce::StringArray& commandLine, const juce::String& environmentValue);

    /** What scanNetwork probes in this process: the configured targets (the
        application's command line, the environment) when there are any,
        otherwise the default list for the current interfaces. */
    juce::StringArray probeTargets();

    /** Whether a text may become the address of the mixer the editor
        connects to, remembers, or sends a firmware update to: a dotted IPv4
        address that is not 0.0.0.0, not the limited broadcast, not multicast
        or reserved (224.0.0.0 and above), and not the broadcast address of a
        network of one of the given interfaces. Such texts are refused even
        when typed by the user, so the editor never floods a network with its
        parameter traffic. */
    bool isUsableMixerAddress (const juce::String& text, const std::vector<Ipv4Interface>& interfaces);

    /** The firmware the editor works with: 1.09 or later, read character by
        character (from 0): v[0] >= '1' and (v[2] >= '1', or v[2] == '0' and
        v[3] >= '9'). So "1.09", "1.10" and "2.10" pass while "1.08", "0.99"
        and "2.00" (a minor part below 09) do not; missing characters count as
        NUL and fail. */
    bool isCompatibleFirmware (const juce::String& version);
}
