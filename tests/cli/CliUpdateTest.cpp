// vorna-cli update against the simulated mixer: the exit status follows the
// mixer's answer to the programming request, the texts go to standard error,
// and a file that may not be sent is refused before anything goes out.

#include "tests/link/OscComTestSupport.h"

using namespace comtest;

namespace
{
    /** A folder with one update file of size bytes, removed when the test ends. */
    struct UpdateFolder
    {
        // Makes the temp path a folder and writes size bytes into name inside it. A name other
        // than fw.update tests how the tool treats another kind of file.
        explicit UpdateFolder (int size, const char* name = "fw.update")
            : folder (juce::File::createTempFile ("vorna-cli-fw")), file (folder.getChildFile (name))
        {
            folder.createDirectory();
            juce::MemoryBlock bytes ((size_t) size);
            for (int i = 0; i < size; ++i)
                bytes[(size_t) i] = (char) (i * 13 + 1);
            file.replaceWithData (bytes.getData(), bytes.getSize());
        }
        ~UpdateFolder() { folder.deleteRecursively(); }

        std::string path() const { return file.getFullPathName().toStdString(); }
        // The simulator writes what it programs to this path. It is not created here, so it reads
        // back empty when nothing was sent.
        std::string image() const { return folder.getChildFile ("image.bin").getFullPathName().toStdString(); }

        juce::File folder, file;
    };
}

TEST (CliUpdateTest, ExitStatusFollowsTheProgrammingAnswer)
{
    struct Case { const char* name; int size; const char* fileName; std::vector<std::string> simOptions; int status; const char* lastText; };
    const Case cases[] = {
        { "accepted", 11 * 1024 + 5, "fw.update", {}, 0, "Device will reboot now!" },
        { "programming refused", 11 * 1024 + 5, "fw.update", { "--fw-refuse", "program" }, 1, "Update failed, please try again!" },
        { "too short to program", 2048, "fw.update", {}, 1, "Update failed, please try again!" },
        { "another kind of file", 11 * 1024, "fw.bin", {}, 1, "nothing sent" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        UpdateFolder update (c.size, c.fileName);
        auto options = c.simOptions;
        // The case's own simulator options come first, then the image path and a 20 ms programming
        // time that every case shares.
        options.insert (options.end(), { "--fw-image", update.image(), "--program-ms", "20" });
        SimProcess sim (options);
        ASSERT_TRUE (sim.isReady());

        const auto result = runCli ({ "--mixer", "127.0.0.1", "update", update.path() });
        EXPECT_EQ (result.status, c.status) << result.err;
        EXPECT_NE (result.err.find (c.lastText), std::string::npos) << result.err;
        EXPECT_TRUE (result.out.empty()) << result.out;

        const auto written = ChildProgram::readFile (update.image());
        // On success the image holds 12 KiB while the file has 11269 bytes. Only the file's length
        // is compared, so the rest of the image is not checked.
        if (c.status == 0)
        {
            EXPECT_NE (result.err.find ("Programming..."), std::string::npos) << result.err;
            juce::MemoryBlock data;
            update.file.loadFileAsData (data);
            ASSERT_EQ (written.size(), 12u * 1024u);
            EXPECT_EQ (std::memcmp (written.data(), data.getData(), data.getSize()), 0);
        }
        else
        {
            EXPECT_TRUE (written.empty());
        }
    }
}
