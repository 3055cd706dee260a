// Arbitrary datagrams through the receive path: recognition in both link
// states, then what the controller and the change queue do with each kind,
// against the full mixer tree.
#include "model/Croot.h"
#include "model/NodeText.h"
#include "link/osc/OscMessages.h"
#include "model/OscNode.h"
#include "link/osc/OscRecognition.h"

#include <oscpack/osc/OscReceivedElements.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{
    /** Every view a recognition hands out must lie inside the datagram. */
    void checkInside (std::string_view view, const uint8_t* data, size_t size)
    {
        const auto* begin = reinterpret_cast<const char*> (data);
        if (! view.empty() && (view.data() < begin || view.data() + view.size() > begin + size))
            std::abort();
    }

    void applyParameterDatagram (Croot& root, const uint8_t* data, size_t size)
    {
        try
        {
            const osc::ReceivedPacket packet (reinterpret_cast<const char*> (data), static_cast<osc::osc_bundle_element_size_t> (size));
            const osc::ReceivedMessage message (packet);
            applyOscAddress (root, message.AddressPattern(), message);
        }
        catch (const osc::Exception&)
        {
            std::abort();   // recognition let through something the parser rejects
        }
    }

    void checkMeters (const RecognisedDatagram& r)
    {
        if (r.meterCount > 0 && r.meterCount != meterStreamValueCount (r.meterStream))
            std::abort();

        int16_t values[100];
        if (copyMeterValues (r, values, 100) != r.meterCount)
            std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static Croot* const root = new Croot();   // built once, like the editor's tree

    if (size > static_cast<size_t> (maxDatagramSize))
        return 0;

    for (const bool connected : { false, true })
    {
        const auto r = recogniseDatagram (data, static_cast<int> (size), connected);

        checkInside (r.address, data, size);
        for (const auto& text : r.texts)
            checkInside (text, data, size);

        switch (r.kind)
        {
            case DatagramKind::parameter:
                applyParameterDatagram (*root, data, size);
                break;

            case DatagramKind::nodeText:
                applyText (root, r.texts[0].data(), static_cast<int> (r.texts[0].size()), TextOrigin::received);
                break;

            case DatagramKind::meters:
                checkMeters (r);
                break;

            case DatagramKind::discoveryReply:
            case DatagramKind::statusReply:
            case DatagramKind::ignored:
                break;
        }
    }

    return 0;
}
