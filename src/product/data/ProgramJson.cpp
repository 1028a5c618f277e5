/*
 * Builds a JSON object from one program; the list texts and metadata are stored as given, and only
 * the bytes are converted.
 */
#include "product/data/ProgramJson.h"

namespace x30417_data
{
juce::var programToJson(const juce::String& slot, const ProgramData& program)
{
    auto* object = new juce::DynamicObject();
    object->setProperty("slot", slot);
    object->setProperty("name", program.getName());
    object->setProperty("vco1", program.getVco1Text());
    object->setProperty("vco2", program.getVco2Text());
    object->setProperty("scale", program.getScale());
    object->setProperty("repeat", program.getRepeatText());
    object->setProperty("author", program.getInformation().getProgrammer());
    object->setProperty("comment", program.getInformation().getComment());
    // Group size 0 leaves no spaces between bytes, so bytes 0A and FF become "0aff" and 80 bytes
    // become 160 digits.
    object->setProperty("binary", juce::String::toHexString(program.getBinary().data(),
                                                            static_cast<int>(program.getBinary().size()), 0));
    // The var holds a counted reference and frees the object with its last copy.
    return juce::var(object);
}
} // namespace x30417_data
