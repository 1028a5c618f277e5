/*
 * Packs the library slots into one container and unpacks them again, leaving the content of each
 * slot to the program serializer.
 */
#include "product/data/LibraryDataSerializer.h"

#include "data/SerializedSectionData.h"
#include "product/data/ProgramDataSerializer.h"

namespace x30417_data
{
namespace
{
const std::string libraryContainerId = "plxLibD";
const std::string libraryProgramId = "plxLibP";
} // namespace

std::unique_ptr<data::SerializedData> LibraryDataSerializer::serialize() const
{
    auto result = std::make_unique<data::SerializedData>();
    {
        data::SerializedSectionDataWriter writer(*result);
        for (int slot = 0; slot < slotCount; ++slot)
            writer.addSection(libraryProgramId,
                              ProgramDataSerializer(library->getProgram(slot)).serialize()->getMemoryBlock());
        writer.finish(libraryContainerId);
    }
    return result;
}

int LibraryDataDeserializer::deserialize(const data::SerializedData& source)
{
    data::SerializedSectionDataReader reader(source);
    if (! reader.read())
        return DeserializeUnreadable;
    if (reader.getContainerId() != libraryContainerId)
        return DeserializeWrongContainer;

    // Resetting after both checks leaves the library untouched when the source is unreadable or of
    // another kind. Slots the container does not reach keep the init binary.
    library->initialiseAll();
    // Counts program sections only, apart from i: with a foreign section first, section 1 still
    // fills slot 0.
    int slot = 0;
    for (int i = 0; i < reader.getNumSections(); ++i)
    {
        const auto& section = reader.getSection(i);
        if (section.id != libraryProgramId)
            continue;

        // Programs past the 14th land in the spare (with a diagnostic line).
        const data::SerializedData program(section.payload.getData(), section.payload.getSize());
        // Stops at the first refused program; the slots before it already hold their new content.
        if (! library->getProgram(slot).deserialize(program))
            return DeserializeElementRejected;
        ++slot;
    }
    return DeserializeOk;
}
} // namespace x30417_data
