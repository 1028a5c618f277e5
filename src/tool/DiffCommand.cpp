/*
 * Compares two sets of programs slot by slot and prints the differences as tab-separated lines or
 * as one JSON object. runDiff checks the options, settles which slots count, builds a Side from
 * each file or from the instrument, and gives both to compare. The differences that come back
 * point into the two Sides, which therefore have to stay alive and unchanged until the output is
 * printed. An empty result means equal and decides the exit code.
 */
#include "product/data/LibraryData.h"
#include "product/data/ProgramComparison.h"
#include "product/data/ProgramJson.h"
#include "tool/Commands.h"
#include "tool/ProgramCollection.h"
#include "tool/ToolOutput.h"

namespace tool
{
const char* const diffHelp =
    "usage: pellix-t9-tool diff A B [--slot S] [--json]\n"
    "       pellix-t9-tool diff A --instrument [--in NAME --out NAME] [--virtual-instrument] [--json]\n"
    "\n"
    "Compares the programs of two files (.plxlib, .plxprog, .plxpreset or .syx), or of a\n"
    "file and the Pellix T9, slot by slot (A1 to B7) as the instrument holds them: all 80\n"
    "bytes of each program, not its programmer and comment. A file fills the slots as\n"
    "'convert' puts it into a library: a library's 14 programs, a preset's programs 1 to 14,\n"
    "a SysEx file's program dumps by program number (a slot without a dump is missing) and\n"
    "a program file's program in A1 or --slot. A program file is compared in that slot only.\n"
    "With --instrument the programs come from the Pellix T9 as 'receive' gets them (the same\n"
    "port options, progress on standard error).\n"
    "\n"
    "Prints one line for each slot that differs, tab-separated: the slot, the name on the left\n"
    "(A), the name on the right (B or the instrument) and what differs, out of name, VCO1,\n"
    "VCO2, scale, repeat and other parameters (any other byte); a slot one side lacks reads\n"
    "\"missing on the left\" or \"missing on the right\", with \"-\" for its name. Nothing when\n"
    "the two are equal.\n"
    "\n"
    "  --slot S          the slot of a program file, A1 to B7 (default A1)\n"
    "  --instrument      compare A with the programs on the Pellix T9\n"
    "  --in NAME, --out NAME, --virtual-instrument   the ports, as for 'receive'\n"
    "  --json            instead of the lines, one JSON object:\n"
    "                    {\"equal\": false, \"left\": \"/path/A\", \"right\": \"/path/B\" or \"instrument\",\n"
    "                     \"slots\": [{\"slot\": \"A3\", \"left\": PROGRAM, \"right\": PROGRAM,\n"
    "                                \"differences\": [\"name\", \"VCO1\"]}, ...]}\n"
    "                    with the slots that differ; PROGRAM is a program as 'list --json' shows\n"
    "                    it, or null when the slot is missing on that side (its differences are\n"
    "                    then [\"missing\"]).\n"
    "\n"
    "Exit status: 0 equal, 1 different, 2 wrong use, an unreadable file or a failed transfer.\n";

namespace
{
/** The programs of one side of the comparison, by slot. */
struct Side
{
    juce::String source; // the file's full path, or "instrument"
    std::map<int, x30417_data::ProgramData> programs;
};

// The pointers refer to programs owned by the maps of the two Sides. Null means that the side has
// no program in this slot; in a result of compare, at most one of them is null.
struct SlotDifference
{
    int slot = 0;
    const x30417_data::ProgramData* left = nullptr;
    const x30417_data::ProgramData* right = nullptr;
    juce::StringArray differences;
};

// Reports the text as the other commands do but returns 2, because for this command 1 already
// means that the programs differ.
int wrongUse(const juce::String& text)
{
    failure(text);
    return 2;
}

/** A file's programs placed in the slots; nothing (after saying why) when it cannot be read. */
std::optional<Side> readSide(const juce::File& file, std::optional<int> slot)
{
    juce::String error;
    // The library's slot count is the capacity here and in placePrograms below, whatever the kind
    // of file, so that both sides are numbered as a library is.
    const auto collection = readCollection(file, x30417_data::slotCount, error);
    if (! collection)
    {
        failure(error);
        return std::nullopt;
    }
    for (const auto& warning : collection->warnings)
        warn(warning);
    // The slot goes along for either file, as the caller does not sort out which one is the
    // program file.
    return Side{file.getFullPathName(), placePrograms(*collection, x30417_data::slotCount, slot)};
}

// Returns only the slots that differ, in the order of the given list. Slots outside the list are
// not looked at, even if a side has a program there.
std::vector<SlotDifference> compare(const Side& left, const Side& right, const std::vector<int>& slots)
{
    std::vector<SlotDifference> found;
    for (const int slot : slots)
    {
        SlotDifference difference;
        difference.slot = slot;
        if (const auto it = left.programs.find(slot); it != left.programs.end())
            difference.left = &it->second;
        if (const auto it = right.programs.find(slot); it != right.programs.end())
            difference.right = &it->second;
        // A slot that both sides lack counts as equal. This has to come before the next test,
        // which would report it as missing.
        if (difference.left == nullptr && difference.right == nullptr)
            continue;
        if (difference.left == nullptr || difference.right == nullptr)
            difference.differences.add("missing");
        else
            difference.differences = x30417_data::getProgramDifferences(*difference.left, *difference.right);
        // An empty list means that the two programs match, and the slot is left out. Callers rely
        // on this when they take an empty result as equal.
        if (! difference.differences.isEmpty())
            found.push_back(std::move(difference));
    }
    return found;
}

void printLines(const std::vector<SlotDifference>& differences)
{
    const auto nameOf = [](const x30417_data::ProgramData* program)
    { return program != nullptr ? program->getName() : juce::String("-"); };
    for (const auto& difference : differences)
    {
        juce::String what;
        // The order of the two tests does not matter, since compare leaves out slots that both
        // sides lack.
        if (difference.left == nullptr)
            what = "missing on the left";
        else if (difference.right == nullptr)
            what = "missing on the right";
        else
            what = x30417_data::joinProgramDifferences(difference.differences);
        print(x30417_data::getSlotLabel(difference.slot) + "\t" + nameOf(difference.left) + "\t" +
              nameOf(difference.right) + "\t" + what + "\n");
    }
}

void printJson(const Side& left, const Side& right, const std::vector<SlotDifference>& differences)
{
    // A missing program becomes an empty var, which the JSON output writes as null.
    const auto programOf = [](int slot, const x30417_data::ProgramData* program) {
        return program != nullptr ? x30417_data::programToJson(x30417_data::getSlotLabel(slot), *program) : juce::var();
    };
    juce::Array<juce::var> slots;
    for (const auto& difference : differences)
    {
        // Reference-counted: the var made around it when it is added to the slots takes it over,
        // so it is not deleted here. The same goes for the root object below.
        auto* entry = new juce::DynamicObject();
        entry->setProperty("slot", x30417_data::getSlotLabel(difference.slot));
        entry->setProperty("left", programOf(difference.slot, difference.left));
        entry->setProperty("right", programOf(difference.slot, difference.right));
        juce::Array<juce::var> words;
        for (const auto& word : difference.differences)
            words.add(word);
        entry->setProperty("differences", words);
        slots.add(juce::var(entry));
    }
    auto* root = new juce::DynamicObject();
    root->setProperty("equal", differences.empty());
    root->setProperty("left", left.source);
    root->setProperty("right", right.source);
    root->setProperty("slots", slots);
    print(juce::JSON::toString(juce::var(root)) + "\n");
}
} // namespace

// Every failure returns 2, before anything is printed as a result, so a script can rely on 0 and 1
// to mean that a comparison took place.
int runDiff(const Arguments& arguments)
{
    const bool withInstrument = arguments.has("instrument");
    // The instrument takes the place of the second file, so one name is expected with --instrument
    // and two without it.
    if (arguments.positional.size() != (withInstrument ? 1 : 2))
        return usageError(diffHelp);
    // Refused and not ignored, since port options without --instrument suggest that a comparison
    // with the instrument was wanted.
    if (! withInstrument && (arguments.has("in") || arguments.has("out") || arguments.has("virtual-instrument")))
        return wrongUse("--in, --out and --virtual-instrument go with --instrument");

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    std::vector<juce::File> files;
    for (const auto& name : arguments.positional)
        files.push_back(cwd.getChildFile(name));
    // One program file on either side is enough to narrow the comparison to a single slot.
    const bool hasProgramFile = std::any_of(
        files.begin(), files.end(), [](const juce::File& file) { return fileKindOf(file) == FileKind::Program; });

    std::optional<int> slot;
    if (arguments.has("slot"))
    {
        slot = parseSlot(arguments.get("slot"));
        // parseSlot alone does not settle the range: the number 15 is slot 14 counted from zero,
        // one past B7. The empty case is tested first, so that the value is read only when there
        // is one.
        if (! slot || *slot >= x30417_data::slotCount)
            return wrongUse("--slot " + arguments.get("slot") + " is not a slot A1 to B7");
        if (! hasProgramFile)
            return wrongUse("--slot places a program file (.plxprog), and there is none to compare");
    }

    // A program file fills one slot, and only that slot is compared.
    std::vector<int> slots;
    // Without --slot this is slot 0, A1. Comparing a library with a program file and --slot A3
    // gives the list {2}, so the library's other 13 slots are not reported as missing on the
    // program file's side.
    if (hasProgramFile)
        slots.push_back(slot.value_or(0));
    else
        for (int number = 0; number < x30417_data::slotCount; ++number)
            slots.push_back(number);

    // Read before the instrument is asked, so an unreadable file ends the command without starting
    // a transfer.
    const auto left = readSide(files[0], slot);
    if (! left)
        return 2;
    std::optional<Side> right;
    if (withInstrument)
    {
        // Only the compared slots are asked for.
        x30417_data::LibraryData library;
        // An empty list asks for all 14 slots, which are the ones compared when there is no
        // program file.
        if (! receiveFromInstrument(arguments, hasProgramFile ? slots : std::vector<int>(), library))
            return 2;
        right = Side{"instrument", {}};
        // Copied into the Side, because the library ends with this block while the differences
        // still need the programs. Each compared slot gets an entry, so none can be missing on the
        // instrument's side.
        for (const int number : slots)
            right->programs[number] = library.getProgram(number);
    }
    else
    {
        right = readSide(files[1], slot);
        if (! right)
            return 2;
    }

    const auto differences = compare(*left, *right, slots);
    if (arguments.has("json"))
        printJson(*left, *right, differences);
    else
        printLines(differences);
    return differences.empty() ? 0 : 1;
}
} // namespace tool
