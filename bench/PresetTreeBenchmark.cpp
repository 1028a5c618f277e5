// What rebuilding the preset window's tree costs for the presets installed
// under a configuration folder (bench/run_benchmarks.py compares 1 preset with
// 200 of 500 programs each), and what it would cost with an item for every
// program. Prints JSON lines of samples.
//
//   preset_tree_benchmark CONFIG [--repeat R]
#include "BenchmarkOutput.h"

#include "components/PresetListComponent.h"
#include "product/data/DataCenter.h"
#include "product/file/PresetFileManager.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: preset_tree_benchmark CONFIG [--repeat R]\n";
        return 2;
    }
    const int repeat = argc >= 4 && std::string(argv[2]) == "--repeat" ? std::max(1, std::atoi(argv[3])) : 10;
    ::setenv("XDG_CONFIG_HOME", argv[1], 1);

    juce::ScopedJuceInitialiser_GUI juce;
    {
        auto& presets = x30417_data::DataCenter::getInstance()->getPresetLibrary();
        if (! x30417_file::PresetFileManager::getInstance()->loadInstalledPresets(presets).isEmpty() ||
            presets.getPresetCount() == 0)
        {
            std::cerr << "preset_tree_benchmark: no presets installed under " << argv[1] << "\n";
            return 1;
        }
        PresetListComponent list;
        const auto count = std::to_string(presets.getPresetCount());
        bench::printSamples("preset tree " + count + " presets / ours", "ms",
                            bench::millisecondsOf(repeat, [&] { list.presetDataChanged(); }));
        // What a tree with an item for every program costs (as when every
        // preset has been opened): the price of making items before they are shown.
        bench::printSamples("preset tree " + count + " presets, every one opened / ours", "ms",
                            bench::millisecondsOf(repeat,
                                                  [&]
                                                  {
                                                      list.presetDataChanged();
                                                      auto* root = list.getTree().getRootItem();
                                                      for (int i = 0; i < root->getNumSubItems(); ++i)
                                                          root->getSubItem(i)->setOpen(true);
                                                  }));
    }
    juce::DeletedAtShutdown::deleteAll();
    return 0;
}
