#include "PellixLibrarianApplication.h"

START_JUCE_APPLICATION(pellixLibrarianApplication)
