/*
 * Turns result codes into message keys by using the code as an index into a fixed table, so each
 * table must keep the order of its enum. A code outside the table, negative ones included, gives
 * an empty string rather than null.
 */
#include "file/FileResult.h"

#include <array>
#include <cstddef>

namespace file
{
const char* getReadResultKey(int result)
{
    // Code 11 gives ReadErrorReadData, the twelfth entry. Raising the array size without adding a
    // key leaves a null pointer in the last place.
    static const std::array<const char*, 24> keys{
        "ReadErrorNoError",
        "ReadErrorOpenFile",
        "ReadErrorInvalidType",
        "ReadErrorInvalidType1",
        "ReadErrorInvalidType2",
        "ReadErrorInvalidType3",
        "ReadErrorInvalidType4",
        "ReadErrorInvalidType5",
        "ReadErrorInvalidType6",
        "ReadErrorInvalidType7",
        "ReadErrorInvalidType8",
        "ReadErrorReadData",
        "ReadErrorInvalidProgramNumber",
        "ReadErrorDifferentTargetDevice",
        "ReadErrorFailedToUncompressZipFile",
        "ReadErrorFailedToParseXmlDocument",
        "ReadErrorInvalidXmlDocument",
        "ReadErrorProgramDataMissing",
        "ReadErrorPresetInformationMissing",
        "ReadErrorFailedToReadProgramBinary",
        "ReadErrorFailedToReadProgramInformation",
        "ReadErrorFailedToReadPresetInformation",
        "ReadErrorFailedToImportPresetData",
        "ReadErrorFailedToImportMapData",
    };
    return result >= 0 && result < static_cast<int>(keys.size()) ? keys[static_cast<std::size_t>(result)] : "";
}

const char* getWriteResultKey(int result)
{
    static const std::array<const char*, 4> keys{
        "WriteErrorNoError",
        "WriteErrorDeleteFile",
        "WriteErrorOpenFile",
        "WriteErrorWriteData",
    };
    // Codes 0 to 3 are found here; 4 and -1 give the empty string.
    return result >= 0 && result < static_cast<int>(keys.size()) ? keys[static_cast<std::size_t>(result)] : "";
}
} // namespace file
