// Feeds arbitrary bytes to the ipuz reader: it must refuse or yield a
// record whose parts agree with each other.
#include "read_inputs.h"
#include "record_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    norvale::fuzz::checkResult(norvale::fuzz::readIpuzInput(data, size));
    return 0;
}
