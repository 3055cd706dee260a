#pragma once

class Cnode;

/** The change queue's way out to the mixer. The communication controller
    implements it over its UDP connection; tests supply their own.

    Called on the queue thread only. Whether a mixer is connected is asked
    separately (isMixerConnected in LinkStatus.h): the queue does not call this
    while offline. */
class MixerSender
{
public:
    virtual ~MixerSender() = default;

    /** Writes one complete OSC datagram to the connected mixer. True when it
        was written whole; a failed write is not retried. */
    virtual bool sendToMixer (const void* data, int size) = 0;

    /** A local change of node was posted (any thread that changes the tree):
        an answer to a request for that node that arrives from now on is older
        than the change and must not overwrite it. */
    virtual void localChangePosted (const Cnode& node) { (void) node; }
};
