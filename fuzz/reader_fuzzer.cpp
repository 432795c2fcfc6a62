// Feeds arbitrary bytes to the puzzle reader: it must refuse or yield a
// record whose parts agree with each other.
#include "read_inputs.h"
#include "record_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    norvale::fuzz::checkResult(norvale::fuzz::readPuzInput(data, size));
    return 0;
}
