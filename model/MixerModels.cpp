/*
 * Maps a reported model text to its family by exact comparison, else -1.
 */
#include "model/MixerModels.h"

#include <cstring>

int MixerModels::familyOf (const char* text) noexcept
{
    if (text == nullptr)
        return -1;
    for (int i = 0; i < numModels; ++i)
        if (std::strcmp (text, texts[i]) == 0)
            return families[i];
    return -1;
}
