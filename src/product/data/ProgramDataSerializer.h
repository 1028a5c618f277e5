#pragma once

#include "data/SerializedData.h"
#include "product/data/ProgramData.h"

#include <memory>

namespace x30417_data
{
/** Result codes of the program and library deserializers. */
enum DeserializeResult : int
{
    DeserializeOk = 0,
    DeserializeWrongContainer = 1, // read, but not the expected identifier
    DeserializeUnreadable = 2,     // not a container at all
    DeserializeElementRejected = 3 // an information document or a program was refused
};

/** One program as a "plxProg" container: section "plxPrgD" with the 80 binary
    bytes, section "plxPrgI" with the information document (UTF-8, then a zero
    byte). Also the clipboard payload of a copied program. */
class ProgramDataSerializer
{
public:
    explicit ProgramDataSerializer(const ProgramData& programToWrite) : program(&programToWrite) {}
    virtual ~ProgramDataSerializer() = default;

    std::unique_ptr<data::SerializedData> serialize() const;

private:
    const ProgramData* program;
};

class ProgramDataDeserializer
{
public:
    explicit ProgramDataDeserializer(ProgramData& programToFill) : program(&programToFill) {}
    virtual ~ProgramDataDeserializer() = default;

    /** Once the container is recognised the binary starts from the init
        template; the metadata is kept unless the container carries it. */
    int deserialize(const data::SerializedData& source);

private:
    ProgramData* program;
};
} // namespace x30417_data
