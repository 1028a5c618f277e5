#include "platform/CZTRInterfaceFaces.h"

namespace CZTRInterfaceFaces
{
// The system's Japanese interface faces; a Windows without its Japanese fonts
// (they are an optional feature outside Japan) has none of them.
juce::StringArray textFaces() { return {"Meiryo UI", "Meiryo", "Yu Gothic UI", "MS UI Gothic"}; }

juce::StringArray boldFaces() { return {"Segoe UI", "Tahoma", "Arial"}; }

juce::File bundledTextFace()
{
    return juce::File::getSpecialLocation(juce::File::currentExecutableFile)
        .getSiblingFile("fonts")
        .getChildFile("ipaexg.ttf");
}
} // namespace CZTRInterfaceFaces
