/*
 * Runs the list command: reads one file into a program collection and prints it as JSON or as a
 * tab-separated table. runList passes the path to readCollection, hands the collection's warnings
 * to warn, and works out the last program number to show before it picks the output form. Both
 * forms walk the same map in number order and apply that limit. Preset information goes ahead of
 * the programs in either form.
 */
#include "product/data/ProgramJson.h"
#include "tool/Commands.h"
#include "tool/ProgramCollection.h"
#include "tool/ToolOutput.h"

#include <limits>

namespace tool
{
const char* const listHelp = "usage: pellix-t9-tool list FILE [--json]\n"
                             "\n"
                             "Lists the programs of a library (.plxlib), program (.plxprog), preset (.plxpreset)\n"
                             "or SysEx (.syx) file, one line per program, tab-separated:\n"
                             "SLOT NAME VCO1 VCO2 SCALE REPEAT AUTHOR, as the librarian's program list shows them.\n"
                             "Presets list their programs in use by number and their preset information first.\n"
                             "\n"
                             "  --json   the same as JSON, with each program's comment and its 80 bytes in hex\n";

namespace
{
// The returned var holds the reference-counted object, so callers need not delete it.
juce::var informationToJson(const x30417_data::PresetInformation& information)
{
    auto* object = new juce::DynamicObject();
    object->setProperty("dataId", information.dataId);
    object->setProperty("name", information.name);
    object->setProperty("author", information.author);
    object->setProperty("copyright", information.copyright);
    object->setProperty("date", information.date);
    object->setProperty("prefix", information.prefix);
    object->setProperty("version", information.version);
    object->setProperty("numOfProg", information.numOfProg);
    return juce::var(object);
}

const char* kindName(FileKind kind)
{
    switch (kind)
    {
    case FileKind::Library:
        return "library";
    case FileKind::Program:
        return "program";
    case FileKind::Preset:
        return "preset";
    case FileKind::SysEx:
        return "sysex";
    case FileKind::Unknown:
        break;
    }
    return "unknown";
}
} // namespace

int runList(const Arguments& arguments)
{
    if (arguments.positional.size() != 1)
        return usageError(listHelp);

    juce::String error;
    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(arguments.positional[0]);
    // The capacity matters to SysEx files alone: they are read up to one library's worth of slots.
    // The other kinds ignore it.
    const auto collection = readCollection(file, capacityOf(FileKind::Library), error);
    if (! collection)
        return failure(error);
    for (const auto& warning : collection->warnings)
        warn(warning);

    // Presets show the programs in use, as the preset window does.
    int lastNumber = std::numeric_limits<int>::max();
    // Program numbers are 0-based, hence the minus one: 5 programs in use give 4 and show numbers
    // 0 to 4, while 0 in use give -1 and show none. Without preset information the limit stays at
    // the largest int, which lets every number through.
    if (collection->presetInformation)
        lastNumber = collection->presetInformation->getNumberOfProgramsInUse() - 1;

    if (arguments.has("json"))
    {
        // Nothing owns this object until juce::var(root) wraps it for printing, so an early return
        // added in between would leak it.
        auto* root = new juce::DynamicObject();
        root->setProperty("file", file.getFullPathName());
        root->setProperty("type", kindName(collection->kind));
        if (collection->presetInformation)
            root->setProperty("presetInformation", informationToJson(*collection->presetInformation));
        juce::Array<juce::var> programs;
        for (const auto& [number, program] : collection->programs)
            if (number <= lastNumber)
                programs.add(x30417_data::programToJson(labelOf(collection->kind, number), program));
        root->setProperty("programs", programs);
        print(juce::JSON::toString(juce::var(root)) + "\n");
        return 0;
    }

    if (const auto& information = collection->presetInformation)
    {
        print("DataID\t" + information->dataId + "\nName\t" + information->name + "\nAuthor\t" + information->author +
              "\nCopyright\t" + information->copyright + "\nDate\t" + information->date + "\nPrefix\t" +
              information->prefix + "\nVersion\t" + juce::String(information->version) + "\nNumOfProg\t" +
              juce::String(information->numOfProg) + "\n\n");
    }
    print("SLOT\tNAME\tVCO1\tVCO2\tSCALE\tREPEAT\tAUTHOR\n");
    for (const auto& [number, program] : collection->programs)
    {
        // The map is sorted by number, so the first one past the limit ends the list.
        if (number > lastNumber)
            break;
        print(labelOf(collection->kind, number) + "\t" + program.getName() + "\t" + program.getVco1Text() + "\t" +
              program.getVco2Text() + "\t" + juce::String(program.getScale()) + "\t" + program.getRepeatText() + "\t" +
              program.getInformation().getProgrammer() + "\n");
    }
    return 0;
}
} // namespace tool
