#pragma once

#include <juce_core/juce_core.h>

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

/** Exit codes: 0 success, 1 failure, 2 wrong use. */
int runList(const Arguments& arguments);
int runConvert(const Arguments& arguments);
int runPorts(const Arguments& arguments);
int runReceive(const Arguments& arguments);
int runSend(const Arguments& arguments);

extern const char* const listHelp;
extern const char* const convertHelp;
extern const char* const portsHelp;
extern const char* const receiveHelp;
extern const char* const sendHelp;
} // namespace tool
