#pragma once

namespace file
{
/** Result codes of every file reader, named after their message keys. */
enum ReadResult : int
{
    ReadErrorNoError = 0,
    ReadErrorOpenFile = 1,
    ReadErrorInvalidType = 2,
    ReadErrorInvalidType1 = 3,
    ReadErrorInvalidType2 = 4,
    ReadErrorInvalidType3 = 5,
    ReadErrorInvalidType4 = 6,
    ReadErrorInvalidType5 = 7,
    ReadErrorInvalidType6 = 8,
    ReadErrorInvalidType7 = 9,
    ReadErrorInvalidType8 = 10,
    ReadErrorReadData = 11,
    ReadErrorInvalidProgramNumber = 12,
    ReadErrorDifferentTargetDevice = 13,
    ReadErrorFailedToUncompressZipFile = 14,
    ReadErrorFailedToParseXmlDocument = 15,
    ReadErrorInvalidXmlDocument = 16,
    ReadErrorProgramDataMissing = 17,
    ReadErrorPresetInformationMissing = 18,
    ReadErrorFailedToReadProgramBinary = 19,
    ReadErrorFailedToReadProgramInformation = 20,
    ReadErrorFailedToReadPresetInformation = 21,
    ReadErrorFailedToImportPresetData = 22,
    ReadErrorFailedToImportMapData = 23,
};

/** Result codes of every file writer, named after their message keys. */
enum WriteResult : int
{
    WriteErrorNoError = 0,
    WriteErrorDeleteFile = 1,
    WriteErrorOpenFile = 2,
    WriteErrorWriteData = 3,
};

/** The message key of a read or write result code; empty for unknown codes. */
const char* getReadResultKey(int result);
const char* getWriteResultKey(int result);
} // namespace file
