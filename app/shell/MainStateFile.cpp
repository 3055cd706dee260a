/*
 * Passes the folder and state-file lookups on to the state-file code, and puts the keys file in
 * that same folder.
 */
#include "app/shell/MainStateFile.h"

#include "files/StateFile.h"

juce::File MainStateFile::getFolder()
{
    return ::getStateFolder();
}

juce::File MainStateFile::getStateFile()
{
    return ::getStateFile();
}

juce::File MainStateFile::getKeysFile()
{
    return getFolder().getChildFile ("VornaEdit.keys");
}
