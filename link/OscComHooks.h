#pragma once

#include <juce_core/juce_core.h>

/* The three ways the communication controller reaches the objects around it.
   Each is implemented by the object named and installed on the controller at
   start-up; the command-line tool and the tests install their own. None is
   owned by the controller, and an interface not installed is simply not
   called. */

namespace osc
{
    /** Discovery and status answers, for the connection page. Called on the
        message thread while no mixer is connected. */
    class ConnectionEvents
    {
    public:
        virtual ~ConnectionEvents() = default;

        /** An "/xinfo" answer: the mixer at ip, its name, model text and firmware version. */
        virtual void deviceAnswered (const juce::String& model, const juce::String& ip,
                                     const juce::String& name, const juce::String& firmware) = 0;

        /** A "/status" answer while the editor's connect flag is set. */
        virtual void statusAnswered (const juce::String& ip, const juce::String& name) = 0;
    };

    /** The meter subscriptions and the watch on the mixer's signs of life
        (the subscription thread). */
    class MeterSubscriptions
    {
    public:
        virtual ~MeterSubscriptions() = default;

        /** Subscribes stream 0-9 with the current arguments. Synchronisation thread. */
        virtual void subscribeMeters (int stream) = 0;
        /** Subscribes every stream a view asked for, also those asked for
            while offline or before a reconnection. Synchronisation thread, at
            the end of each synchronisation. */
        virtual void subscribeWanted() {}
        /** Registers for the mixer's change reports at once, so that what
            other clients change right after a synchronisation is not missed
            until the next keep-alive. Synchronisation thread, at the end of
            each synchronisation. */
        virtual void registerForUpdates() {}
        /** One "/unsubscribe" without arguments; every stream dropped. Message
            thread or subscription thread (disconnect). */
        virtual void unsubscribeAll() = 0;
        /** A meter datagram arrived: the mixer is alive. Message thread. */
        virtual void markActivity() = 0;
        /** Forget the last sign of life (at disconnect). */
        virtual void clearActivity() = 0;
        /** A discovery answer arrived: restart the status refresh timer. Message thread. */
        virtual void resetStatusTimer() = 0;
    };

    /** What a progress window shows of a synchronisation. The window reads the
        progress itself (OscCom::getProgress) and offers Cancel
        (OscCom::cancelSynchronisation). */
    class SyncProgressListener
    {
    public:
        virtual ~SyncProgressListener() = default;

        /** The synchronisation thread has been started. Message thread. */
        virtual void synchronisationStarted() = 0;
        /** The thread has ended; cancelled tells whether it was asked to stop
            early. Message thread. */
        virtual void synchronisationFinished (bool cancelled) = 0;
    };
}
