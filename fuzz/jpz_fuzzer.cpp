// Feeds arbitrary bytes to the jpz readers, the XML one and, for inputs
// that start like a ZIP archive, the archive one: they must refuse or yield
// a record whose parts agree with each other.
#include "read_inputs.h"
#include "record_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    norvale::fuzz::checkResult(norvale::fuzz::readJpzInput(data, size));
    return 0;
}
