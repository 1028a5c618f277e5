/*
 * Chooses the interface's faces and fills the font library with the named fonts. The look-up of
 * the system's faces can be started early on another thread; chooseInterfaceFonts() collects its
 * result and sets faces and sizes in the library, and registerNamedFonts() then builds the fonts
 * from them, so it has to run second. The future, the shipped typeface and the height applier live
 * at file scope because they are needed beyond a single call.
 */
#include "product/ui/InterfaceFonts.h"

#include "platform/CZTRInterfaceFaces.h"
#include "product/application/CurrentLanguageModel.h"
#include "product/preferences/PreferencesDataUpdater.h"
#include "ui/FontLibrary.h"

#include <future>

namespace x30417_ui
{
namespace
{
// Each name here is also registered in registerNamedFonts(); a list font added there has to be
// added here too, or it keeps its height when the row height changes.
const char* const listFontNames[] = {"ProgramListSlot",   "ProgramListName",      "ProgramListVco1",
                                     "ProgramListVco2",   "ProgramListScale",     "ProgramListRepeat",
                                     "ProgramListAuthor", "PresetListItemProgram"};

/** Applies the list row height's font height to the list fonts. */
class ListFontHeightApplier : public x30417_preferences::ListFontTarget
{
public:
    void setListFontHeight(float height) override
    {
        for (const auto* name : listFontNames)
            ui::FontLibrary::getInstance()->setFontHeight(name, height);
    }
};

// Handed over by address in registerNamedFonts(), hence static storage.
ListFontHeightApplier listFontHeightApplier;

// Valid only between startFindingInterfaceFaces() and the get() in chooseInterfaceFonts().
std::future<juce::StringArray> faceNamesBeingFound;

/** The shipped face, loaded once and kept for the life of the process: the
    system knows its name only while the typeface object lives. */
juce::Typeface::Ptr bundledTextTypeface;

// The order of preference decides, not the order of the available faces: with B and A available
// and A, B preferred, the result is A. The fallback is returned as it is, without a check that it
// is available.
juce::String firstAvailable(const juce::StringArray& available, const juce::StringArray& preference,
                            const juce::String& fallback)
{
    for (const auto& face : preference)
        if (available.contains(face))
            return face;
    return fallback;
}

/** Loads the face shipped with the librarian; its name, or empty when there is none. */
juce::String loadBundledTextFace()
{
    // A load that fails leaves the pointer null, so the next call tries again.
    if (bundledTextTypeface == nullptr)
    {
        juce::MemoryBlock data;
        if (! CZTRInterfaceFaces::bundledTextFace().loadFileAsData(data) || data.isEmpty())
            return {};
        bundledTextTypeface = juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
    }
    return bundledTextTypeface != nullptr ? bundledTextTypeface->getName() : juce::String();
}
} // namespace

InterfaceFaces findInterfaceFaces(const juce::StringArray& availableFaces)
{
    InterfaceFaces faces;
    // The empty fallback marks that no preferred face was found, which leads on to the shipped
    // face and then to the framework's default.
    faces.text = firstAvailable(availableFaces, CZTRInterfaceFaces::textFaces(), {});
    if (faces.text.isEmpty())
        faces.text = loadBundledTextFace();
    if (faces.text.isEmpty())
        faces.text = juce::Font::getDefaultSansSerifFontName();
    // Without a bold face of its own the text face serves for bold too, so this comes after the
    // text face is settled.
    faces.bold = firstAvailable(availableFaces, CZTRInterfaceFaces::boldFaces(), faces.text);
    return faces;
}

void startFindingInterfaceFaces()
{
    // A second call while a result is waiting does nothing. Assigning a new future over the old
    // one would block until the first look-up had ended.
    if (! faceNamesBeingFound.valid())
        faceNamesBeingFound = std::async(std::launch::async, [] { return juce::Font::findAllTypefaceNames(); });
}

void chooseInterfaceFonts()
{
    // get() waits for the thread and leaves the future invalid; a later call, or one with no
    // look-up started, lists the faces on the calling thread.
    const auto faces = findInterfaceFaces(faceNamesBeingFound.valid() ? faceNamesBeingFound.get()
                                                                      : juce::Font::findAllTypefaceNames());
    auto& library = *ui::FontLibrary::getInstance();
    auto& language = *x30417_application::CurrentLanguageModel::getInstance();

    library.defaultFontName = faces.text;
    library.boldFontName = faces.bold;
    if (language.getLanguage() == x30417_application::CurrentLanguageModel::Japanese)
    {
        // The sizes are replaced before registerNamedFonts() reads them. The default font takes
        // the third size in either branch, here 16.
        library.standardSizes = {12.0f, 14.0f, 16.0f, 18.0f, 20.0f, 22.0f};
        library.defaultFont = juce::Font(faces.text, 16.0f, juce::Font::plain);
    }
    else
    {
        library.defaultFont = juce::Font(faces.text, library.standardSizes[2], juce::Font::plain);
    }

    language.setFontName(faces.text);
    // Drops the cached default typeface when the name changes.
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName(faces.text);
}

void registerNamedFonts()
{
    auto& library = *ui::FontLibrary::getInstance();
    const auto face = library.defaultFontName;
    const auto bold = library.boldFontName.isNotEmpty() ? library.boldFontName : face;
    // Positions count from 1: size(3) reads standardSizes[2], which is 16 in Japanese. The entries
    // below use positions 2 to 5.
    auto size = [&library](int position) { return library.standardSizes[static_cast<size_t>(position - 1)]; };

    struct Entry
    {
        const char* name;
        int size;
        bool isBold;
    };
    const Entry entries[] = {
        {"ProgramListSlot", 3, true},
        {"ProgramListName", 4, false},
        {"ProgramListVco1", 3, false},
        {"ProgramListVco2", 3, false},
        {"ProgramListScale", 3, false},
        {"ProgramListRepeat", 3, false},
        {"ProgramListAuthor", 3, false},
        {"PresetListItemProgram", 3, false},
        {"PopupMenu", 3, false},
        {"TextButton", 3, false},
        {"ImageTextButton", 2, false},
        {"Label", 3, false},
        {"AlertWindow", 3, false},
        {"AlertWindowTitle", 4, false},
        {"AlertWindowMessage", 3, false},
        {"DialogText", 5, false},
        {"MidiCommunicationDialogStatus", 5, false},
        {"MidiCommunicationDialogDetail", 3, false}, // the transfer dialog's details under its status
        {"HeaderButton", 3, true},
        {"ConnectionStatus", 2, false}, // the line under the file browser
    };
    for (const auto& entry : entries)
        library.addFont(entry.name, entry.isBold ? juce::Font(bold, size(entry.size), juce::Font::bold)
                                                 : juce::Font(face, size(entry.size), juce::Font::plain));

    // Comes after the loop, so that the fonts the applier addresses by name are already
    // registered.
    x30417_preferences::PreferencesDataUpdater::setListFontTarget(&listFontHeightApplier);
}
} // namespace x30417_ui
