#pragma once
// Writes a whole file so that it is either complete or not there: the bytes go
// into a new file of a unique name beside the target, which then takes the
// target's place. A failure leaves an earlier file of that name as it was.

#include "MJUTIL/MJString.h"

#include <cstdint>
#include <vector>

namespace MJFlash
{

// False with the reason in error when the file could not be written.
bool MJSWFWriteWholeFile(const char* path, const std::vector<uint8_t>& bytes, MJString& error);
// False with the reason in error when the file could not be read whole.
bool MJSWFReadWholeFile(const char* path, std::vector<uint8_t>& bytes, MJString& error);

} // namespace MJFlash
