#pragma once

#include "data/SerializedData.h"
#include "product/data/LibraryData.h"

#include <memory>

namespace x30417_data
{
/** The library as a "plxLibD" container of 14 "plxLibP" sections, each a
    complete program container of slots 0 to 13 in order. */
class LibraryDataSerializer
{
public:
    explicit LibraryDataSerializer(const LibraryData& libraryToWrite) : library(&libraryToWrite) {}
    virtual ~LibraryDataSerializer() = default;

    std::unique_ptr<data::SerializedData> serialize() const;

private:
    const LibraryData* library;
};

class LibraryDataDeserializer
{
public:
    explicit LibraryDataDeserializer(LibraryData& libraryToFill) : library(&libraryToFill) {}
    virtual ~LibraryDataDeserializer() = default;

    /** A result code of ProgramDataSerializer.h. Changes the library slot by
        slot: deserialize into a scratch library for all-or-nothing. */
    int deserialize(const data::SerializedData& source);

private:
    LibraryData* library;
};
} // namespace x30417_data
