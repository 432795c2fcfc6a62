// Writes whatever the puzzle reader accepts from arbitrary bytes in each
// format and reads it back: no file written is refused, and each gives back
// the record save for what the conversion's report names.
#include "read_inputs.h"
#include "writer_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    norvale::fuzz::checkWrittenIfRead(norvale::fuzz::readPuzInput(data, size));
    return 0;
}
