#pragma once

#include <cstdint>
#include <functional>

class Cparam;

/** What the analyser page and the EQ overlays share about the mixer's one
    analyser: the subscription of the spectrum stream, whether the RTA window
    is open, and the steering of "/-stat/rta/source" and "/-stat/rta/pos".

    The main component installs the subscriber (and removes it before the
    subscription thread goes). GUI thread only. */
namespace RtaAnalyser
{
    constexpr int numValues = 100;
    constexpr int monitorSource = 32;

    /** (stream, on): subscribes or unsubscribes a meter stream. */
    using Subscriber = std::function<void (int stream, bool on)>;

    void setSubscriber (Subscriber subscriber);
    /** Subscribes (true) or unsubscribes (false) the spectrum stream. */
    void subscribeSpectrum (bool on);

    /** Set by the analyser page when its window opens and closes. */
    void setWindowOpen (bool open) noexcept;
    bool isWindowOpen() noexcept;

    /** Writes a step into a mixer parameter only when it differs or was never set. */
    void writeIfChanged (Cparam* param, int step);

    /** The selected channel ("local/chan/selidx"), 0-31. */
    int selectedChannel();
    /** True while a mixer is connected. */
    bool isConnected();

    /** Copies a stream-4 block into a view's buffer; while no mixer is
        connected (the store was zeroed at the disconnect, and 0 would be 0 dB)
        the buffer is filled with silence instead. */
    void copySpectrum (int16_t* buffer, const int16_t* block);
    /** Fills a buffer with silence. */
    void clearSpectrum (int16_t* buffer);
}
