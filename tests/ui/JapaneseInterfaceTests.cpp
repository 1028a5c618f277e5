// The interface in Japanese, window by window and dialog by dialog: every
// character the windows draw has a glyph of its own in the font it is drawn
// with, and not the box a face draws for a character it lacks. The texts are
// caught where they are drawn (a renderer that notes each glyph and its font),
// so labels, buttons, the list's header, the menus, tree items, title bars and
// the framework's own file browser are all covered with the fonts they really use.
#include "Glyphs.h"
#include "StartedLibrarian.h"
#include "VirtualInstrumentServices.h"
#include "components/AboutComponent.h"
#include "components/AlertDialogComponent.h"
#include "components/CompareDialogComponent.h"
#include "components/MainComponent.h"
#include "components/PreferencesEditComponent.h"
#include "components/PresetInformationEditComponent.h"
#include "components/PresetListComponent.h"
#include "components/WriteWarningComponent.h"
#include "data/PresetDataChangeBroadcaster.h"
#include "midi/MidiCommunicationDialog.h"
#include "midi/MidiDeviceManager.h"
#include "platform/CZTRResource.h"
#include "platform/midi/CZTRVirtualMidiService.h"
#include "product/data/DataCenter.h"
#include "product/midi/MidiCommunicationTasks.h"
#include "product/midi/TransferProcesses.h"
#include "product/midi/VirtualPellixT9.h"
#include "product/ui/DefaultLookAndFeel.h"
#include "product/ui/DialogPrompts.h"
#include "product/ui/LibrarianStartup.h"
#include "product/ui/MainWindowManager.h"
#include "product/ui/MidiMonitorWindow.h"
#include "product/ui/PresetWindow.h"

#include <functional>

namespace
{
/** A software renderer that notes every glyph drawn, with the font it is drawn
    in, as runs of text: a run ends where the font changes or the next glyph
    does not stand to the right on the same line. */
class GlyphRecorder : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    struct Run
    {
        juce::Font font;
        juce::Array<int> glyphs;
        float y = 0.0f;
        float lastX = 0.0f;
    };

    explicit GlyphRecorder(const juce::Image& image) : juce::LowLevelGraphicsSoftwareRenderer(image) {}

    void drawGlyph(int glyph, const juce::AffineTransform& transform) override
    {
        const auto& font = getFont();
        const auto x = transform.getTranslationX();
        const auto y = transform.getTranslationY();
        if (runs.empty() || runs.back().font != font || runs.back().y != y || x <= runs.back().lastX)
            runs.push_back({font, {}, y, x});
        runs.back().glyphs.add(glyph);
        runs.back().lastX = x;
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph(glyph, transform);
    }

    std::vector<Run> runs;
};

juce::String describe(const juce::Font& font)
{
    return font.getTypefacePtr()->getName() + " " + font.getTypefaceStyle() + " " + juce::String(font.getHeight(), 1);
}

/** What one window drew: its texts, and those with characters lacking a glyph. */
struct Drawn
{
    juce::String texts;
    juce::StringArray missing;

    bool showsJapanese() const
    {
        for (auto c = texts.getCharPointer(); ! c.isEmpty(); ++c)
            if (*c >= 0x3040 && *c <= 0x9fff) // kana and the common ideographs
                return true;
        return false;
    }
};

/** Paints a window (title bar included where the framework draws it) and
    checks every glyph it drew. */
Drawn drawAndCheck(juce::Component& window, const juce::String& name)
{
    juce::Image image(juce::Image::ARGB, juce::jmax(1, window.getWidth()), juce::jmax(1, window.getHeight()), true);
    GlyphRecorder recorder(image);
    {
        juce::Graphics g(recorder);
        window.paintEntireComponent(g, true);
    }

    Drawn drawn;
    for (const auto& run : recorder.runs)
    {
        juce::String text;
        juce::StringArray lacking;
        for (const auto glyph : run.glyphs)
        {
            // Glyphs are numbered by the character they show.
            const auto character = static_cast<juce::juce_wchar>(glyph);
            text += juce::String::charToString(character);
            if (! juce::CharacterFunctions::isWhitespace(character) && ! pellix_test::hasRealGlyph(run.font, glyph))
                lacking.add(juce::String::toHexString(static_cast<int>(character)).toUpperCase().paddedLeft('0', 4));
        }
        drawn.texts += text + "\n";
        if (! lacking.isEmpty())
            drawn.missing.add(name + ": \"" + text + "\" in " + describe(run.font) + " lacks U+" +
                              lacking.joinIntoString(", U+"));
    }
    return drawn;
}

/** A transfer's dialog shown without blocking, in its window as the librarian shows it. */
struct ShownCommunication
{
    explicit ShownCommunication(midi::MidiCommunicationProcess& process)
        : dialog(process), window(process.getTitle(), juce::Colour(0xff333333))
    {
        window.setUsingNativeTitleBar(false);
        window.setContentNonOwned(&dialog, true);
        window.addToDesktop();
        window.centreWithSize(window.getWidth(), window.getHeight());
        window.setVisible(true);
    }
    ~ShownCommunication() { window.clearContentComponent(); }

    midi::MidiCommunicationDialog dialog;
    midi::DialogWithNoCloseButton window;
};

/** The librarian started in Japanese with its look, its fonts, its real
    prompts and a virtual instrument on the only port pair. */
class JapaneseInterface : public ::testing::Test, protected pellix_test::VirtualInstrumentServices
{
protected:
    JapaneseInterface() : librarian(services(prompts), CZTRResource::Table::Japanese, &interfaceSteps)
    {
        chooseInstrumentPorts();
    }

    ~JapaneseInterface() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        x30417_ui::MidiMonitorWindow::closeNow();
        x30417_ui::PresetWindowManager::getInstance()->closeWindowNow();
        x30417_ui::MainWindowManager::getInstance()->closeWindow();
        pellix_test::drainMessageQueue();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }

    /** Checks one window, adding what lacks glyphs to the findings; Japanese
        text is expected in it unless said otherwise. */
    void check(juce::Component& window, const juce::String& name, bool japanese = true)
    {
        const auto drawn = drawAndCheck(window, name);
        missing.addArray(drawn.missing);
        if (japanese)
        {
            EXPECT_TRUE(drawn.showsJapanese()) << name << " drew no Japanese text:\n" << drawn.texts;
        }
    }

    /** Shows a dialog's content in a dialog window as the librarian does
        (the framework's title bar) and checks it. */
    void checkDialog(juce::Component& content, const juce::String& title, const juce::String& name)
    {
        juce::DialogWindow window(title, juce::Colours::white, true, true);
        window.setUsingNativeTitleBar(false);
        window.setContentNonOwned(&content, true);
        window.centreWithSize(window.getWidth(), window.getHeight());
        window.setVisible(true);
        pellix_test::drainMessageQueue();
        check(window, name);
        window.clearContentComponent();
    }

    /** Runs the message loop until the condition holds (or the time is up). */
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
        while (! condition() && juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        return condition();
    }

    x30417_ui::DialogPrompts prompts{x30417_ui::DialogPrompts::FileChoosers::framework};
    x30417_ui::DefaultLookAndFeel lookAndFeel;
    x30417_ui::InterfaceStartupSteps interfaceSteps{lookAndFeel};
    pellix_test::StartedLibrarian librarian;
    juce::StringArray missing;
};
} // namespace

TEST_F(JapaneseInterface, EveryWindowAndMenuDrawsItsTextsWithRealGlyphs)
{
    // Japanese user data too: an author in the list, a preset in the preset window.
    auto& data = *x30417_data::DataCenter::getInstance();
    data.getLibrary().getProgram(0).getInformation().setProgrammer(juce::String::fromUTF8("山田 太郎"));
    x30417_data::PresetData preset;
    preset.getInformation().name = juce::String::fromUTF8("ライブ用セット");
    preset.getInformation().dataId = "JA-SET-1";
    preset.getInformation().numOfProg = 3;
    for (int program = 0; program < 3; ++program)
        preset.getProgram(program).setName("Pad " + std::to_string(program + 1));
    data.getPresetLibrary().addPreset(preset);
    data::PresetDataChangeBroadcaster::getInstance()->triggerChange();

    auto& mainWindows = *x30417_ui::MainWindowManager::getInstance();
    mainWindows.openWindow();
    auto* main = mainWindows.getWindow();
    ASSERT_NE(main, nullptr);
    pellix_test::drainMessageQueue();
    EXPECT_EQ(main->getName(), juce::String::fromUTF8("Pellix T9 Librarian - 名称未設定"));
    check(*main, "main window");

    // Each menu of the bar, opened as a click opens it.
    auto* bar = dynamic_cast<juce::MenuBarComponent*>(main->getMenuBarComponent());
    ASSERT_NE(bar, nullptr);
    for (int index = 0; index < 4; ++index)
    {
        bar->showMenu(index);
        juce::Component* menu = nullptr;
        waitUntil(
            [&menu]
            {
                for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
                    if (auto* c = juce::Desktop::getInstance().getComponent(i); c->getName() == "menu")
                        menu = c;
                return menu != nullptr;
            },
            3000);
        ASSERT_NE(menu, nullptr) << "menu " << index << " did not open";
        check(*menu, "menu " + juce::String(index));
        juce::PopupMenu::dismissAllActiveMenus();
        pellix_test::drainMessageQueue();
    }

    auto& presetWindows = *x30417_ui::PresetWindowManager::getInstance();
    presetWindows.openWindow();
    auto* presets = presetWindows.getWindow();
    ASSERT_NE(presets, nullptr);
    auto* presetList = dynamic_cast<PresetListComponent*>(presets->getContentComponent());
    ASSERT_NE(presetList, nullptr);
    ASSERT_EQ(presetList->getTree().getRootItem()->getNumSubItems(), 1);
    presetList->getTree().getRootItem()->getSubItem(0)->setOpen(true);
    pellix_test::drainMessageQueue();
    check(*presets, "preset window");

    x30417_ui::MidiMonitorWindow::open();
    ASSERT_NE(x30417_ui::MidiMonitorWindow::getOpenWindow(), nullptr);
    pellix_test::drainMessageQueue();
    check(*x30417_ui::MidiMonitorWindow::getOpenWindow(), "MIDI monitor");

    // The list's header texts whole, without squeezing: スロット is wider than A1 to B7.
    auto& content = *dynamic_cast<MainComponent*>(main->getContentComponent());
    auto& header = content.getProgramPane().getRightPane().getProgramList().getTable().getHeader();
    const juce::Font headerFont(14.0f, juce::Font::bold);
    for (int column = 1; column <= 7; ++column)
        EXPECT_LE(headerFont.getStringWidthFloat(header.getColumnName(column)) + 8.0f,
                  static_cast<float>(header.getColumnWidth(column)))
            << header.getColumnName(column);

    EXPECT_TRUE(missing.isEmpty()) << "texts drawn without glyphs:\n" << missing.joinIntoString("\n");
}

TEST_F(JapaneseInterface, EveryDialogDrawsItsTextsWithRealGlyphs)
{
    {
        PreferencesEditComponent preferences;
        checkDialog(preferences, getLocalizedString("PreferencesDialogTitle"), "preferences");
        PresetInformationEditComponent presetInformation;
        checkDialog(presetInformation, getLocalizedString("PresetInformationEditTitle"), "preset information");
        WriteWarningComponent writeWarning;
        checkDialog(writeWarning, getLocalizedString("WriteWarningDialogTitle"), "write warning");
        AboutComponent about;
        checkDialog(about, getLocalizedString("AboutDialogTitle"), "about");
    }
    {
        // Every word of a difference in one row, the others equal.
        std::vector<x30417_data::SlotComparison> rows;
        for (int slot = 0; slot < 14; ++slot)
            rows.push_back({slot, "Library", "Instrument", {}});
        rows[3].differences = {"name", "VCO1", "VCO2", "scale", "repeat", "other parameters"};
        CompareDialogComponent comparison(rows);
        checkDialog(comparison, getLocalizedString("CompareDialogTitle"), "comparison");
    }
    {
        AlertDialogComponent error(AlertDialogComponent::messageOnly,
                                   getLocalizedString("ReadErrorInvalidXmlDocument"));
        checkDialog(error, getLocalizedString("CommonErrorDialogTitle"), "error");
        AlertDialogComponent question(AlertDialogComponent::yesNoCancel, getLocalizedString("FileDiscardCheckMessage"));
        checkDialog(question, getLocalizedString("FileDiscardCheckTitle"), "unsaved changes");
        // The framework's overwrite question, in the framework's translated words.
        AlertDialogComponent overwrite(AlertDialogComponent::okCancel,
                                       TRANS("There's already a file called: FLNM").replace("FLNM", "/tmp/a.plxlib") +
                                           "\n\n" + TRANS("Are you sure you want to overwrite it?"));
        checkDialog(overwrite, TRANS("File already exists"), "overwrite");
    }

    // The framework's file chooser as the save command shows it, on an empty folder.
    {
        pellix_test::TemporaryFolder folder;
        juce::WildcardFileFilter filter("*.plxlib", {}, TRANS("Wildcard"));
        juce::FileBrowserComponent browser(juce::FileBrowserComponent::saveMode |
                                               juce::FileBrowserComponent::canSelectFiles,
                                           folder.get(), &filter, nullptr);
        juce::FileChooserDialogBox chooser(getLocalizedString("FileSaveLibraryTitle"), {}, browser, false,
                                           juce::Colours::lightgrey);
        chooser.centreWithDefaultSize(nullptr);
        chooser.setVisible(true);
        pellix_test::drainMessageQueue();
        check(chooser, "save file chooser");
    }

    // A transfer's progress, then an end with its detail (another maker's instrument answered).
    x30417_data::LibraryData target;
    x30417_midi::VirtualPellixT9::Faults faults;
    faults.paced = true;
    faults.replyDelayMs = 50;
    instrument.setFaults(faults);
    {
        x30417_midi::ReceiveLibraryProcess process(x30417_midi::CommunicationContext::fromDeviceManager(), target);
        ShownCommunication shown(process);
        ASSERT_TRUE(waitUntil([&] { return shown.dialog.getProgressBar().getValue() > 0.0; }));
        check(shown.window, "progress");
        waitUntil([&] { return shown.dialog.getEndResult().has_value(); });
    }
    faults = {};
    faults.otherMaker = true;
    instrument.setFaults(faults);
    {
        x30417_midi::ReceiveLibraryProcess process(x30417_midi::CommunicationContext::fromDeviceManager(), target);
        ShownCommunication shown(process);
        ASSERT_TRUE(waitUntil([&] { return shown.dialog.getOkButton().isVisible(); }));
        ASSERT_TRUE(shown.dialog.getDetailEditor().isVisible()) << "the result comes with its detail";
        check(shown.window, "wrong instrument");
    }

    EXPECT_TRUE(missing.isEmpty()) << "texts drawn without glyphs:\n" << missing.joinIntoString("\n");
}
