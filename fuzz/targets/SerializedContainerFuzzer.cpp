// The sectioned container with the program and library deserializers (the
// form a copied program takes on the clipboard).

#include "FuzzTarget.h"
#include "ProgramComparison.h"

#include "data/SerializedSectionData.h"
#include "product/data/LibraryDataSerializer.h"
#include "product/data/ProgramDataSerializer.h"

#include <cstring>

namespace
{
// MemoryBlock's own comparison hands null to memcmp for empty blocks.
bool sameBytes(const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    return a.getSize() == b.getSize() && (a.isEmpty() || std::memcmp(a.getData(), b.getData(), a.getSize()) == 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const data::SerializedData source(data, size);

    data::SerializedSectionDataReader reader(source);
    if (reader.read())
    {
        // What was read is written and read back the same.
        data::SerializedData copy;
        {
            data::SerializedSectionDataWriter writer(copy);
            for (int i = 0; i < reader.getNumSections(); ++i)
                writer.addSection(reader.getSection(i).id, reader.getSection(i).payload);
            writer.finish(reader.getContainerId());
        }
        data::SerializedSectionDataReader again(copy);
        FUZZ_EXPECT(again.read());
        FUZZ_EXPECT(again.getContainerId() == reader.getContainerId());
        FUZZ_EXPECT(again.getNumSections() == reader.getNumSections());
        for (int i = 0; i < reader.getNumSections(); ++i)
            FUZZ_EXPECT(sameBytes(again.getSection(i).payload, reader.getSection(i).payload));
    }

    x30417_data::ProgramData program;
    if (x30417_data::ProgramDataDeserializer(program).deserialize(source) == x30417_data::DeserializeOk)
    {
        // A program taken from the clipboard survives the next copy unchanged.
        const auto serialized = x30417_data::ProgramDataSerializer(program).serialize();
        x30417_data::ProgramData copy;
        FUZZ_EXPECT(x30417_data::ProgramDataDeserializer(copy).deserialize(*serialized) == x30417_data::DeserializeOk);
        FUZZ_EXPECT(fuzzing::sameProgram(copy, program));
    }

    x30417_data::LibraryData library;
    x30417_data::LibraryDataDeserializer(library).deserialize(source);
    return 0;
}
