#pragma once

#include <juce_core/juce_core.h>

/** The faces the interface asks the system for. One implementation per system. */
namespace CZTRInterfaceFaces
{
/** Faces with both Latin and Japanese glyphs, most wanted first (program
    authors and comments may be Japanese whatever the interface language). */
juce::StringArray textFaces();

/** Latin faces for the bold fonts, most wanted first. */
juce::StringArray boldFaces();

/** A face with Latin and Japanese glyphs shipped with the librarian, for a
    system that has none of textFaces(); a file that does not exist when the
    system needs none. */
juce::File bundledTextFace();
} // namespace CZTRInterfaceFaces
