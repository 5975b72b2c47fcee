/*
 * Generates the block copy from the field table, so a new row needs no edit here.
 */
#include "processor/ParameterSnapshot.h"

void ParameterSnapshot::copyTo (ParameterSnapshot& destination) const noexcept
{
#define TRUEFORM_COPY_SNAPSHOT_FIELD(id, type, rule, initial, group) destination.id.exchange (id.load());
    TRUEFORM_PARAMETER_SNAPSHOT_FIELDS (TRUEFORM_COPY_SNAPSHOT_FIELD)
#undef TRUEFORM_COPY_SNAPSHOT_FIELD
}
