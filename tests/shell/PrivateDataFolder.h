#pragma once

// The editor's data folder pointed at a temporary folder for the life of the
// object, so that a GUI test never reads or writes the user's own.

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace guitest
{
    /** A data folder of the test's own (VORNA_CONFIG_DIR), deleted afterwards. */
    class PrivateDataFolder
    {
    public:
        PrivateDataFolder()
        {
            folder.createDirectory();
            ::setenv ("VORNA_CONFIG_DIR", folder.getFullPathName().toRawUTF8(), 1);
        }

        ~PrivateDataFolder()
        {
            ::unsetenv ("VORNA_CONFIG_DIR");
            folder.deleteRecursively();
        }

        const juce::File& get() const noexcept { return folder; }

    private:
        juce::File folder = juce::File::createTempFile ("vorna-test-data");
    };
}
