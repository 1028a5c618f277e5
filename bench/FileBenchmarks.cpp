// Speed of the file formats: writing and reading a library file and a preset
// file, and reloading a preset folder of 20 presets.
#include "product/data/LibraryData.h"
#include "product/data/PresetLibrary.h"
#include "product/file/LibraryFile.h"
#include "product/file/PresetFile.h"
#include "product/file/PresetFileManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
/** A fresh folder for the benchmark's files, deleted at the end. */
struct ScratchFolder
{
    juce::File folder =
        juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("pellix-bench-", "", false);
    ScratchFolder() { folder.createDirectory(); }
    ~ScratchFolder() { folder.deleteRecursively(); }
};

x30417_data::LibraryData sampleLibrary()
{
    x30417_data::LibraryData library;
    for (int slot = 0; slot < x30417_data::slotCount; ++slot)
    {
        library.getProgram(slot).setName("Bench " + std::to_string(slot));
        library.getProgram(slot).getInformation().setProgrammer("Someone");
        library.getProgram(slot).getInformation().setComment("A comment of moderate length for every program.");
    }
    return library;
}

std::unique_ptr<x30417_data::PresetData> samplePreset(const juce::String& dataId)
{
    auto preset = std::make_unique<x30417_data::PresetData>();
    preset->getInformation().dataId = dataId;
    preset->getInformation().name = "Benchmark " + dataId;
    for (int index = 0; index < x30417_data::presetProgramCount; ++index)
    {
        preset->getProgram(index).setName("Program " + std::to_string(index));
        preset->getProgram(index).getInformation().setProgrammer("Someone");
    }
    return preset;
}

void writeLibraryFile(benchmark::State& state)
{
    ScratchFolder scratch;
    const auto library = sampleLibrary();
    const auto file = scratch.folder.getChildFile("bench.plxlib");
    for (auto _ : state)
        benchmark::DoNotOptimize(x30417_file::LibraryFileWriter(library).write(file));
    state.counters["bytes"] = static_cast<double>(file.getSize());
}

void readLibraryFile(benchmark::State& state)
{
    ScratchFolder scratch;
    const auto file = scratch.folder.getChildFile("bench.plxlib");
    x30417_file::LibraryFileWriter(sampleLibrary()).write(file);
    x30417_data::LibraryData library;
    for (auto _ : state)
        benchmark::DoNotOptimize(x30417_file::LibraryFileReader(library).read(file));
}

void writePresetFile(benchmark::State& state)
{
    ScratchFolder scratch;
    const auto preset = samplePreset("BENCH");
    const auto file = scratch.folder.getChildFile("bench.plxpreset");
    for (auto _ : state)
        benchmark::DoNotOptimize(x30417_file::PresetFileWriter(*preset).write(file));
    state.counters["bytes"] = static_cast<double>(file.getSize());
}

void readPresetFile(benchmark::State& state)
{
    ScratchFolder scratch;
    const auto file = scratch.folder.getChildFile("bench.plxpreset");
    x30417_file::PresetFileWriter(*samplePreset("BENCH")).write(file);
    auto preset = std::make_unique<x30417_data::PresetData>();
    for (auto _ : state)
        benchmark::DoNotOptimize(x30417_file::PresetFileReader(*preset).read(file));
}

void reloadPresetFolderOfTwenty(benchmark::State& state)
{
    ScratchFolder scratch;
    ::setenv("XDG_CONFIG_HOME", scratch.folder.getFullPathName().toRawUTF8(), 1);
    auto& manager = *x30417_file::PresetFileManager::getInstance();
    for (int number = 0; number < 20; ++number)
    {
        const auto file = scratch.folder.getChildFile("source.plxpreset");
        x30417_file::PresetFileWriter(*samplePreset("BENCH-" + juce::String(number))).write(file);
        manager.importPresetFile(file);
    }

    x30417_data::PresetLibrary presets;
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.loadInstalledPresets(presets));
    state.counters["presets"] = presets.getPresetCount();

    juce::DeletedAtShutdown::deleteAll();
}
} // namespace

BENCHMARK(writeLibraryFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(readLibraryFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(writePresetFile)->Unit(benchmark::kMillisecond);
BENCHMARK(readPresetFile)->Unit(benchmark::kMillisecond);
BENCHMARK(reloadPresetFolderOfTwenty)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
