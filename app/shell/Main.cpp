// The editor's entry point: the framework creates the application object.

#include "app/shell/MainApplication.h"

START_JUCE_APPLICATION (TaviApplication)
