// The editor's entry point: the framework creates the application object.

#include "MainApplication.h"

START_JUCE_APPLICATION (TaviApplication)
