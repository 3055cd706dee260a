/*
 * Keeps the analyser state that the page and the EQ overlays share: the installed stream
 * subscriber, the window-open flag, and helpers that steer mixer parameters and fill a view's
 * spectrum buffer.
 */
#include "views/rta/RtaAnalyser.h"
#include "model/MeterStreams.h"

#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/LinkStatus.h"
#include "model/Cparam.h"
#include "model/Model.h"

#include <algorithm>
#include <cstring>

namespace
{
    RtaAnalyser::Subscriber& subscriberSlot()
    {
        // A function-local static, built on its first use.
        static RtaAnalyser::Subscriber s;
        return s;
    }

    bool windowOpen = false;
}

namespace RtaAnalyser
{
    void setSubscriber (Subscriber subscriber)
    {
        subscriberSlot() = std::move (subscriber);
    }

    void subscribeSpectrum (bool on)
    {
        if (auto& s = subscriberSlot())
            s (MeterStream::rta, on);
    }

    void setWindowOpen (bool open) noexcept { windowOpen = open; }
    bool isWindowOpen() noexcept { return windowOpen; }

    void writeIfChanged (Cparam* param, int step)
    {
        // A parameter that was never set is written even if its step already matches.
        if (param != nullptr && (! param->isValid() || param->getStep() != step))
            param->setStep (step);
    }

    int selectedChannel()
    {
        const auto* local = getLocalRoot();
        if (local == nullptr || local->chan == nullptr || local->chan->selidx == nullptr)
            return 0;
        // The step is clamped to 0..Cchannel::mainStrip; a missing local node gives 0.
        return std::clamp ((int) local->chan->selidx->getStep(), 0, (int) Cchannel::mainStrip);
    }

    bool isConnected()
    {
        return isMixerConnected();
    }

    void copySpectrum (int16_t* buffer, const int16_t* block)
    {
        if (block == nullptr || ! isConnected())
            clearSpectrum (buffer);
        else
            std::memcpy (buffer, block, sizeof (int16_t) * numValues);
    }

    void clearSpectrum (int16_t* buffer)
    {
        // -32768 is the same empty-entry value as CrtaCurve::silent.
        std::fill (buffer, buffer + numValues, (int16_t) -32768);
    }
}
