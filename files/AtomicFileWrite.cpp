/*
 * Writes a file in two calls: writeTemporary fills a hidden TemporaryFile beside the target and
 * records success in written, and replaceTarget moves that file over the target only while the
 * flag is set. writeFileAtomically runs both calls, or deletes the target when there is no data.
 */
#include "files/AtomicFileWrite.h"

AtomicFileWrite::AtomicFileWrite (const juce::File& targetFile)
    : target (targetFile)
{
}

AtomicFileWrite::~AtomicFileWrite() = default;   // TemporaryFile deletes an unused temporary

bool AtomicFileWrite::writeTemporary (const void* data, size_t size)
{
    // Cleared first, so a failed second attempt cannot let replaceTarget move a temporary left by
    // an earlier call.
    written = false;

    if (target == juce::File() || target.isDirectory())
        return false;

    if (! target.getParentDirectory().createDirectory())
        return false;

    temporary = std::make_unique<juce::TemporaryFile> (target, juce::TemporaryFile::useHiddenFile);

    juce::FileOutputStream out (temporary->getFile());
    if (! out.openedOk())
        return false;

    if (size > 0 && ! out.write (data, size))
        return false;

    out.flush();   // also syncs the file to the disk
    written = out.getStatus().wasOk();
    return written;
}

bool AtomicFileWrite::replaceTarget()
{
    if (! written || temporary == nullptr)
        return false;

    // Cleared before the move, so one successful writeTemporary allows at most one replaceTarget.
    written = false;
    return temporary->overwriteTargetFileWithTemporary();
}

juce::File AtomicFileWrite::getTemporaryFile() const
{
    return temporary != nullptr ? temporary->getFile() : juce::File();
}

bool writeFileAtomically (const juce::File& target, const void* data, size_t size)
{
    // Empty or null data writes nothing and deletes the target instead; the result is also true
    // when no target existed.
    if (size == 0 || data == nullptr)
        return target != juce::File() && ! target.isDirectory() && (! target.exists() || target.deleteFile());

    AtomicFileWrite write (target);
    return write.writeTemporary (data, size) && write.replaceTarget();
}
