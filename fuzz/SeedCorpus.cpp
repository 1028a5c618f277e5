// Writes the seed inputs of every fuzz target, made by the librarian's own
// writers: pellix-fuzz-seeds <corpus folder>. The seeds are kept in the
// repository; run this again when a file format changes.

#include "FuzzConfigFolder.h"

#include "data/SerializedSectionData.h"
#include "file/XmlDocumentFormat.h"
#include "product/data/InformationXml.h"
#include "product/data/LibraryDataSerializer.h"
#include "product/data/ProgramDataSerializer.h"
#include "product/file/LibraryFile.h"
#include "product/file/PresetFile.h"
#include "product/file/PresetFileManager.h"
#include "product/file/ProgramFile.h"
#include "product/file/SysExFile.h"
#include "product/file/ZipLibraryFile.h"
#include "product/midi/SysExMessages.h"
#include "product/preferences/PreferencesData.h"

#include <cstdio>

namespace
{
// Sample programs and preset descriptions go through the product's writers, and writeSeed stores
// the resulting bytes below corpusRoot in a folder named after the target that reads them. main
// sets corpusRoot and the private configuration folder first, because writeSeed resolves its paths
// against the one and the preferences and preset index are saved in the other. Seeds that a writer
// can only produce as a file take a detour over the disk and come back through bytesOf.
juce::File corpusRoot;

// A seed of the same name is overwritten, so the tool can be run repeatedly on one corpus. A
// failed write is reported and the remaining seeds are still attempted.
void writeSeed(const char* target, const char* name, const juce::MemoryBlock& bytes)
{
    const auto folder = corpusRoot.getChildFile(target);
    folder.createDirectory();
    if (! folder.getChildFile(juce::String("seed-") + name).replaceWithData(bytes.getData(), bytes.getSize()))
        std::fprintf(stderr, "cannot write the seed %s/%s\n", target, name);
}

// The result of the load is not looked at: a missing file gives an empty block.
juce::MemoryBlock bytesOf(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

// Appends the blocks in argument order with nothing between them, so in a joined MIDI stream only
// the bytes themselves show where a message ends.
juce::MemoryBlock join(std::initializer_list<juce::MemoryBlock> blocks)
{
    juce::MemoryBlock result;
    for (const auto& block : blocks)
        result.append(block.getData(), block.getSize());
    return result;
}

x30417_data::ProgramData namedProgram(int number)
{
    x30417_data::ProgramData program;
    // The number makes programs distinguishable, so a program placed in the wrong slot can be
    // noticed.
    program.setName(("Seed " + juce::String(number)).toStdString());
    // Non-ASCII UTF-8 and the characters that XML must escape go through the writers together. The
    // CharPointer_UTF8 is needed because a plain char pointer is taken as ASCII by juce::String.
    program.getInformation().setProgrammer(juce::CharPointer_UTF8("\xe4\xbd\x9c\xe8\x80\x85 & <author>"));
    program.getInformation().setComment("line one\r\nline two");
    return program;
}

// The count is only recorded in numOfProg; nothing here adds programs, so a caller building a
// whole preset must add as many as it announces.
x30417_data::PresetInformation presetInformation(const juce::String& dataId, int programs)
{
    x30417_data::PresetInformation information;
    information.dataId = dataId;
    information.name = "Seed preset";
    information.author = "Seed author";
    information.copyright = "(c) seed";
    information.date = "2026-12-15";
    information.prefix = "S";
    information.version = 3;
    information.numOfProg = programs;
    return information;
}

void writeArchiveSeeds(const juce::File& scratch)
{
    x30417_data::LibraryData library;
    // Every slot gets its own name, unlike the container seed, which fills three slots and leaves
    // the others as constructed.
    for (int slot = 0; slot < x30417_data::slotCount; ++slot)
        library.getProgram(slot) = namedProgram(slot);
    const auto libraryFile = scratch.getChildFile("seed.plxlib");
    x30417_file::LibraryFileWriter(library).write(libraryFile);
    writeSeed("archive_reader", "library.plxlib", bytesOf(libraryFile));

    const auto programFile = scratch.getChildFile("seed.plxprog");
    x30417_file::ProgramFileWriter(namedProgram(7)).write(programFile);
    writeSeed("archive_reader", "program.plxprog", bytesOf(programFile));

    // A preset of three programs keeps the seed small; the reader takes any count.
    x30417_file::ZipLibraryFileWriter preset;
    // The announced count of 3 has to match the loop below, which adds programs 0, 1 and 2.
    preset.addPresetInformation(presetInformation("SEED-PRESET-01", 3));
    for (int number = 0; number < 3; ++number)
        preset.addProgram(namedProgram(number));
    writeSeed("archive_reader", "preset.plxpreset", preset.build());

    // Nothing is added before build(), which gives the edge case of an archive without programs or
    // preset information.
    writeSeed("archive_reader", "empty-library.plxlib", x30417_file::ZipLibraryFileWriter().build());
}

void writeContainerSeeds()
{
    writeSeed("serialized_container", "program",
              x30417_data::ProgramDataSerializer(namedProgram(1)).serialize()->getMemoryBlock());
    x30417_data::LibraryData library;
    for (int slot = 0; slot < 3; ++slot)
        library.getProgram(slot) = namedProgram(slot);
    writeSeed("serialized_container", "library",
              x30417_data::LibraryDataSerializer(library).serialize()->getMemoryBlock());
}

void writeInformationSeeds()
{
    writeSeed(
        "information_xml", "program-information.xml",
        file::XmlDocumentFormat::toBytes(*x30417_data::ProgramInformationXmlReaderWriter().createXml(namedProgram(2))));
    // Only the information document is made here, so the count of 500 needs no programs behind it.
    writeSeed("information_xml", "preset-information.xml",
              file::XmlDocumentFormat::toBytes(
                  *x30417_data::PresetInformationXmlReaderWriter().createXml(presetInformation("SEED-02", 500))));
}

void writeConfigurationSeeds()
{
    auto& preferences = *x30417_preferences::PreferencesData::getInstance();
    x30417_preferences::registerPreferenceDefaults();
    preferences.setString("MidiInPort", "Pellix T9 (virtual) MIDI 1");
    preferences.setString("LastSavedFolder", "/home/user/Pellix programs");
    // The seed is read back from the disk, so the settings must be saved before bytesOf runs.
    preferences.save();
    writeSeed("preferences", "PreferencesData.xml", bytesOf(x30417_preferences::PreferencesData::getPreferencesFile()));

    auto& presets = *x30417_file::PresetFileManager::getInstance();
    // The second id contains a slash and a colon, which cannot stand in a file name on every
    // system, so the index also covers an id that is no plain file name.
    for (const char* dataId : {"SEED-PRESET-01", "seed/preset:02"})
    {
        x30417_data::PresetData preset;
        preset.getInformation() = presetInformation(dataId, 500);
        presets.installPresetData(x30417_file::PresetFileWriter(preset).build());
    }
    writeSeed("preset_index", "PresetFileInformation.xml", bytesOf(presets.getIndexFile()));
}

void writeMidiSeeds()
{
    const x30417_midi::SysExGenerator generator(0, x30417_midi::pellixFamilyId);
    const auto programDump = generator.makeProgramDump(13, namedProgram(13));
    const auto currentDump = generator.makeCurrentProgramDump(namedProgram(0));
    juce::MemoryBlock globalData(static_cast<size_t>(x30417_midi::globalDataSize));
    // A MemoryBlock made with only a size has undefined contents; the fixed filler keeps the seed
    // identical from run to run.
    globalData.fillWith(0x55);
    const auto globalDump = generator.makeGlobalDump(globalData);
    const std::uint8_t identityBytes[] = {0xF0, 0x7E, 0x00, 0x06, 0x02, 0x42, 0x62, 0x02, 0x01, 0x00, 1, 0, 0, 0, 0xF7};
    const juce::MemoryBlock identityReply(identityBytes, sizeof identityBytes);
    // The bytes with the high bit set start five messages of 3, 1, 2, 3 and 1 bytes, so one short
    // stream covers several lengths.
    const std::uint8_t shortBytes[] = {0x90, 0x3C, 0x64, 0xF8, 0xC0, 0x05, 0xB0, 0x07, 0x7F, 0xFE};
    const juce::MemoryBlock shortMessages(shortBytes, sizeof shortBytes);

    writeSeed("message_analyzer", "program-dump", programDump);
    writeSeed("message_analyzer", "current-program-dump", currentDump);
    writeSeed("message_analyzer", "global-dump", globalDump);
    writeSeed("message_analyzer", "identity-reply", identityReply);
    writeSeed("message_analyzer", "program-request", generator.makeProgramDumpRequest(200));

    // The first byte of a parser input is its chunk size.
    const auto chunked = [](std::uint8_t chunkSize, const juce::MemoryBlock& stream) {
        return join({juce::MemoryBlock(&chunkSize, 1), stream});
    };
    writeSeed("midi_input", "whole", chunked(0, join({programDump, shortMessages, identityReply})));
    // The first chunk of 7 ends just after 0xB0, and the two data bytes of that message arrive in
    // the next chunk, so the parser must carry a message across the cut.
    writeSeed("midi_input", "chunks-of-7", chunked(7, join({shortMessages, currentDump, globalDump})));
    writeSeed("midi_input", "chunks-of-1", chunked(1, join({identityReply, shortMessages})));

    // The numbers leave gaps, and 499 is too large for a single 7-bit MIDI data byte.
    writeSeed("sysex_file", "programs.syx",
              x30417_file::exportSysEx({{0, namedProgram(0)}, {5, namedProgram(5)}, {499, namedProgram(499)}}, 0,
                                       x30417_midi::pellixFamilyId));
    // Other messages stand between the two dumps, so a reader has to find the second dump behind
    // them.
    writeSeed("sysex_file", "mixed.syx", join({currentDump, identityReply, shortMessages, programDump}));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // A relative argument is resolved against the working directory, while an absolute one is
    // taken as it is.
    corpusRoot = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    // Must precede the write functions, so that the singletons they use save into this folder and
    // not the user's own. It also serves as scratch space and is deleted at exit.
    const auto scratch = fuzzing::useOwnConfigFolder();

    writeArchiveSeeds(scratch);
    writeContainerSeeds();
    writeInformationSeeds();
    writeConfigurationSeeds();
    writeMidiSeeds();
    // Runs while still in main, so JUCE's registered singletons go before static objects are
    // destroyed and before the exit handler removes the folder.
    juce::DeletedAtShutdown::deleteAll();
    return 0;
}
