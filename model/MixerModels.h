#pragma once

/** The six mixer models by the text they report, and the model family 0-3
    each belongs to. The family decides the routing pages, which headamp feeds
    each input source and the request lists; the tree is the same for all. */
namespace MixerModels
{
    constexpr int numModels = 6;
    constexpr const char* texts[numModels] = { "DT18", "DK18", "DK16", "DK12", "PQ18", "PQ12" };
    constexpr int families[numModels] = { 0, 1, 2, 3, 1, 3 };

    /** The family of a model text (exact, case-sensitive); -1 for any other text. */
    int familyOf (const char* text) noexcept;
}
