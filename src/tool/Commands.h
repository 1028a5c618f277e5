#pragma once

#include "product/data/LibraryData.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace tool
{
/** Parsed command-line options: positional arguments and --name value pairs
    (flags without a value hold "1"). */
struct Arguments
{
    juce::StringArray positional;
    juce::StringPairArray options;
    juce::StringArray unknownOptions;

    bool has(const juce::String& name) const { return options.containsKey(name); }
    juce::String get(const juce::String& name) const { return options[name]; }
};

/** Exit codes: 0 success, 1 failure, 2 wrong use (diff: 0 equal, 1 different,
    2 wrong use or nothing to compare). */
int runList(const Arguments& arguments);
int runConvert(const Arguments& arguments);
int runPorts(const Arguments& arguments);
int runReceive(const Arguments& arguments);
int runSend(const Arguments& arguments);
int runDiff(const Arguments& arguments);
/** find: 0 found, 1 nothing found, 2 wrong use or no file read. */
int runFind(const Arguments& arguments);

/** Receives the programs of `slots` (all 14 when empty) from the Pellix T9 into
    `library` with the librarian's transfer process, as `receive` does: the
    ports of --in and --out or the device search, the virtual instrument with
    --virtual-instrument, a progress line and any failure on standard error.
    False when the transfer failed. */
bool receiveFromInstrument(const Arguments& arguments, const std::vector<int>& slots,
                           x30417_data::LibraryData& library);

extern const char* const listHelp;
extern const char* const convertHelp;
extern const char* const portsHelp;
extern const char* const receiveHelp;
extern const char* const sendHelp;
extern const char* const diffHelp;
extern const char* const findHelp;
} // namespace tool
