#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Writes a file so that a crash never leaves it half-written: the bytes go to
    a hidden temporary file in the target's folder, which then replaces the
    target in one rename. Until the rename the old target is untouched; a
    writer destroyed before replaceTarget() deletes its temporary file.

    Missing parent folders are created by writeTemporary(). One writer per
    write; not shared between threads. */
class AtomicFileWrite
{
public:
    explicit AtomicFileWrite (const juce::File& target);
    ~AtomicFileWrite();

    /** Step 1: creates the folders and writes size bytes to the temporary file,
        flushed to the disk. False on any failure (nothing is replaced). */
    bool writeTemporary (const void* data, size_t size);

    /** Step 2: moves the temporary file over the target. False when step 1 did
        not succeed or the move fails (the old target then stays). */
    bool replaceTarget();

    /** The temporary file (exists between the two steps). */
    juce::File getTemporaryFile() const;

private:
    juce::File target;
    std::unique_ptr<juce::TemporaryFile> temporary;
    bool written = false;

    JUCE_DECLARE_NON_COPYABLE (AtomicFileWrite)
};

/** The whole write of a text file: an empty text deletes the file (true when
    it is gone afterwards); any other text is written through AtomicFileWrite.
    Bytes are written as they are, without any conversion. */
bool writeFileAtomically (const juce::File& target, const void* data, size_t size);
