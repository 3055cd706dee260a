/*
 * Checks the atomic write path: AtomicFileWrite puts the new bytes into a hidden temporary file in
 * the target's folder, and only replaceTarget puts that file in the target's place. Destroying the
 * writer without that step removes the temporary and leaves the target as it was. writeTextFile
 * runs the whole sequence, creates missing folders and treats an empty text as a deletion. Folders
 * and a default juce::File are refused, and bytes of every value are written and read back
 * unchanged.
 */
#include "tests/files/FilesTestSupport.h"

#include "files/AtomicFileWrite.h"
#include "files/SceneFiles.h"

using namespace filestest;

TEST (AtomicFileWriteTest, AWriteInterruptedBeforeTheReplaceLeavesTheOldFile)
{
    TempFolder temp;
    const auto target = temp.writeBytes ("scene.scn", "/ch/01/mix/fader -10\n");

    juce::File leftBehind;
    {
        AtomicFileWrite write (target);
        ASSERT_TRUE (write.writeTemporary ("/ch/01/mix/fader +5\n", 20));
        leftBehind = write.getTemporaryFile();

        // The new text is complete in the temporary file, in the same folder,
        // hidden; the target has not been touched.
        EXPECT_EQ (leftBehind.getParentDirectory(), target.getParentDirectory());
        EXPECT_TRUE (leftBehind.getFileName().startsWithChar ('.'));
        EXPECT_EQ (readBytes (leftBehind), "/ch/01/mix/fader +5\n");
        EXPECT_EQ (readBytes (target), "/ch/01/mix/fader -10\n");
    }   // the process "stops" here: no replace

    EXPECT_EQ (readBytes (target), "/ch/01/mix/fader -10\n");
    EXPECT_FALSE (leftBehind.exists());

    // A temporary file that a crash left behind does not disturb the next write.
    leftBehind.replaceWithText ("half a sce");
    ASSERT_TRUE (writeTextFile (target, "/ch/02/mix/fader +5\n", 20));
    EXPECT_EQ (readBytes (target), "/ch/02/mix/fader +5\n");
}

TEST (AtomicFileWriteTest, ReplaceCreatesFoldersAndAnEmptyTextDeletes)
{
    TempFolder temp;
    const auto nested = temp.folder.getChildFile ("a").getChildFile ("b").getChildFile ("x.chn");

    ASSERT_TRUE (writeTextFile (nested, "/gate ON\n", 9));
    EXPECT_EQ (readBytes (nested), "/gate ON\n");
    // Exactly one file is left in the folder, so the temporary was moved or removed.
    EXPECT_EQ (nested.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no).size(), 1)
        << "no temporary file stays behind";

    ASSERT_TRUE (writeTextFile (nested, "/gate OFF\n", 10));
    EXPECT_EQ (readBytes (nested), "/gate OFF\n");

    EXPECT_TRUE (writeTextFile (nested, "", 0));
    EXPECT_FALSE (nested.exists());
    // Deleting a target that no longer exists still counts as success.
    EXPECT_TRUE (writeTextFile (nested, "", 0)) << "already gone";
}

TEST (AtomicFileWriteTest, AFolderOrNoFileIsNotWritten)
{
    TempFolder temp;
    EXPECT_FALSE (writeTextFile (temp.folder, "x\n", 2));
    EXPECT_TRUE (temp.folder.isDirectory());
    EXPECT_FALSE (writeTextFile (juce::File(), "x\n", 2));

    AtomicFileWrite unwritten (temp.file ("never.scn"));
    // replaceTarget with nothing written fails and creates no file.
    EXPECT_FALSE (unwritten.replaceTarget());
    EXPECT_FALSE (temp.file ("never.scn").exists());
}

TEST (AtomicFileWriteTest, BytesAreWrittenAndReadAsTheyAre)
{
    TempFolder temp;
    std::string all;
    // All 256 byte values, including zero and line feed, so any translation of line ends or any
    // stop at a zero byte would show.
    for (int b = 0; b < 256; ++b)
        all.push_back (static_cast<char> (b));

    const auto f = temp.file ("bytes.scn");
    ASSERT_TRUE (writeTextFile (f, all.data(), (int) all.size()));

    juce::MemoryBlock read;
    ASSERT_TRUE (readTextFile (f, read));
    EXPECT_EQ (std::string (static_cast<const char*> (read.getData()), read.getSize()), all);

    EXPECT_FALSE (readTextFile (temp.file ("missing.scn"), read));
    EXPECT_FALSE (readTextFile (temp.folder, read));
}
