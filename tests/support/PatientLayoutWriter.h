#pragma once

// For a test that holds the shared layout settings' lock itself, as another instance would: while
// it lives, this process's writer waits for the lock as long as it takes instead of writing without
// it once a holder seems stalled, so what the test checks meanwhile never depends on how fast the
// machine gets there.

#include "processor/GraphLayoutSettingsWriter.h"

struct PatientLayoutWriter
{
    PatientLayoutWriter() { GraphLayoutSettingsWriter::getInstance()->setHolderWaitLimit (anHourMs); }

    ~PatientLayoutWriter()
    {
        if (auto* writer = GraphLayoutSettingsWriter::getInstanceWithoutCreating())
            writer->setHolderWaitLimit (GraphLayoutSettingsWriter::lockWaitMs);
    }

    static constexpr int anHourMs = 3600 * 1000;
};
