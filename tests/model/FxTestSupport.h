#pragma once

// A standalone "/fx" branch with one effect unit, a record collector and a
// switchable link state, for the effect unit and catalogue tests.
#include "model/ChangeSink.h"
#include "model/Cfxunit.h"
#include "model/FxCatalogue.h"
#include "model/LinkStatus.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace fxtest
{
    /** Collects posted records instead of queueing them. */
    struct RecordingSink : ChangeSink
    {
        void postRecord (const ChangeRecord& r, bool) override
        {
            const std::lock_guard<std::mutex> lock (mutex);
            records.push_back (r);
        }

        std::vector<ChangeRecord> take()
        {
            const std::lock_guard<std::mutex> lock (mutex);
            return std::exchange (records, {});
        }

        std::mutex mutex;
        std::vector<ChangeRecord> records;
    };

    /** Stands in for the communication controller's connection state. */
    struct FakeLink : LinkStatus
    {
        bool connected = false;
        bool isConnected() const override { return connected; }
        int modelIndex() const override { return 0; }
    };

    /** "/" → "fx" → unit number unitIndex + 1, with paths composed; installs the
        sink and the link state for the test and removes them afterwards. */
    class FxUnitTest : public ::testing::Test
    {
    protected:
        static constexpr int unitIndex = 1;   // "/fx/2"

        FxUnitTest()
        {
            auto* fx = root->addChild (new Cnode ("fx", NodeKind::container, 0));
            unit = fx->addChild (new Cfxunit (unitIndex));
            root->composePaths();
            setChangeSink (&sink);
            setLinkStatus (&link);
        }

        ~FxUnitTest() override
        {
            setLinkStatus (nullptr);
            setChangeSink (nullptr);
        }

        /** Selects a type by its code, as a text line or the user would. */
        void selectType (const char* code)
        {
            ASSERT_TRUE (unit->type->parseValue (code)) << code;
        }

        static std::string shown (const Cparam& p)
        {
            char text[Cparam::maxTextLength];
            p.formatValue (text, static_cast<int> (sizeof (text)));
            return text;
        }

        static int rowOfCode (const std::string& code)
        {
            for (int row = 0; row < numFxTypes; ++row)
                if (code == fxTypeCode (row))
                    return row;
            return -1;
        }

        std::unique_ptr<Cnode> root { new Cnode ("/", NodeKind::root, 0) };
        Cfxunit* unit = nullptr;
        RecordingSink sink;
        FakeLink link;
    };
}
