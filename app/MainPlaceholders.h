#pragma once

// The long-lived objects of the main component that come from other parts of
// the editor: the connection page, the subscription thread and the main meter.
// (Their stand-ins are gone now that the real classes exist; the shell
// includes their headers directly.)

#include "OscSub.h"
#include "app/MainSoloMeter.h"
#include "views/setup/ConnectPage.h"
