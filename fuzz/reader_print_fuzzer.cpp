// Prints whatever the puzzle reader accepts from arbitrary bytes: every
// page must keep inside its margins.
#include "print_checks.h"
#include "read_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    norvale::fuzz::checkPrintedIfRead(norvale::fuzz::readPuzInput(data, size));
    return 0;
}
