// Every dialog in both languages: every text fits its control. With
// PELLIX_SCREENSHOT_DIR set, a picture of each dialog window is written there.
#include "StartedInterface.h"
#include "components/AboutComponent.h"
#include "components/AlertDialogComponent.h"
#include "components/PreferencesEditComponent.h"
#include "components/PresetInformationEditComponent.h"
#include "components/WriteWarningComponent.h"
#include "platform/CZTRResource.h"
#include "ui/FontLibrary.h"

#include <cstdlib>
#include <functional>

namespace
{
/** The texts of labels, toggles, text buttons and messages that do not fit
    their bounds. The framework fits a line of text by squeezing it down to
    its minimum horizontal scale (and a label over as many lines as its
    height holds); what needs more is cut off. */
juce::StringArray clippedTexts(juce::Component& root)
{
    juce::StringArray clipped;
    // Dividing a width by this scale gives the widest unsqueezed text that still fits: at 0.8, a
    // room of 80 pixels holds text 100 wide.
    const auto squeeze = juce::Font::getDefaultMinimumHorizontalScaleFactor();
    std::function<void(juce::Component&)> visit = [&](juce::Component& component)
    {
        // The content itself is not shown yet; of its children, the hidden ones
        // (a button an alert does not use) show nothing.
        if (&component != &root && ! component.isVisible())
            return;
        juce::String text;
        juce::Font font;
        // Starts as the full width, and each branch below takes off what its control does not use
        // for text. A component of another kind leaves the text empty, so it is not measured
        // itself, but its children still are.
        float room = static_cast<float>(component.getWidth());
        if (auto* label = dynamic_cast<juce::Label*>(&component))
        {
            text = label->getText();
            font = label->getLookAndFeel().getLabelFont(*label);
            const auto border = label->getBorderSize();
            // Counts whole lines only, and at least one, so that a label lower than its font still
            // has room for a line. With 45 pixels inside the border and a font 15 high, the result
            // is 3.
            const auto lines =
                juce::jmax(1, static_cast<int>(static_cast<float>(label->getHeight() - border.getTopAndBottom()) /
                                               font.getHeight()));
            // A label's own minimum scale counts when it is set; zero stands for the framework's
            // default.
            const auto scale = label->getMinimumHorizontalScale() > 0.0f ? label->getMinimumHorizontalScale() : squeeze;
            // The lines are laid end to end as one long line: 200 pixels inside the border, two
            // lines and a scale of 0.8 make a room of 500.
            room = (room - static_cast<float>(border.getLeftAndRight())) * static_cast<float>(lines) / scale;
        }
        else if (auto* toggle = dynamic_cast<juce::ToggleButton*>(&component))
        {
            text = toggle->getButtonText();
            // Follows the size the framework draws a toggle's text in: three quarters of the
            // height, up to 15. A toggle 16 high gives 12, one 24 high gives 15.
            font = juce::Font(juce::jmin(15.0f, static_cast<float>(toggle->getHeight()) * 0.75f));
            room = (room - static_cast<float>(toggle->getHeight() + 6)) / squeeze; // the tick box
        }
        else if (auto* button = dynamic_cast<juce::TextButton*>(&component))
        {
            text = button->getButtonText();
            font = button->getLookAndFeel().getTextButtonFont(*button, button->getHeight());
            room = (room - 8.0f) / squeeze;
        }
        else if (auto* editor = dynamic_cast<juce::TextEditor*>(&component); editor != nullptr && editor->isReadOnly())
        {
            // A message's lines, below its indent and inside its border, end above its bottom.
            const auto needed =
                editor->getTopIndent() + editor->getBorder().getTopAndBottom() + editor->getTextHeight();
            // The text height already includes wrapping, so a message is judged by height. Its
            // text variable stays empty, which keeps it out of the width check below.
            if (needed > editor->getHeight())
                clipped.add("message: " + editor->getText());
        }
        if (text.isNotEmpty() && font.getStringWidthFloat(text) > room)
            clipped.add(component.getName() + ": " + text);
        for (auto* child : component.getChildren())
            visit(*child);
    };
    visit(root);
    return clipped;
}
} // namespace

using DialogAppearance = testing::TestWithParam<CZTRResource::Table>;

// Runs once for each language. The interface must be started before the contents are built,
// because their texts are looked up at that point. Each content is measured on its own first and
// then shown in a window for the picture.
TEST_P(DialogAppearance, EveryTextFitsItsControl)
{
    pellix_test::StartedInterface started(GetParam());
    const juce::String language = GetParam() == CZTRResource::Table::Japanese ? "ja" : "en";

    // Owns the content for the whole test; the window in the loop below only borrows it.
    struct Shown
    {
        const char* name;
        juce::String titleKey;
        std::unique_ptr<juce::Component> content;
    };
    std::vector<Shown> dialogs;
    dialogs.push_back({"preferences", "PreferencesDialogTitle", std::make_unique<PreferencesEditComponent>()});
    dialogs.push_back(
        {"preset-information", "PresetInformationEditTitle", std::make_unique<PresetInformationEditComponent>()});
    dialogs.push_back({"write-warning", "WriteWarningDialogTitle", std::make_unique<WriteWarningComponent>()});
    dialogs.push_back({"alert-message", "CommonErrorDialogTitle",
                       std::make_unique<AlertDialogComponent>(0, getLocalizedString("ReadErrorInvalidXmlDocument"))});
    dialogs.push_back(
        {"alert-ok-cancel", "MidiCommunicationErrorVakraUsbMidiDriverTitle",
         std::make_unique<AlertDialogComponent>(1, getLocalizedString("MidiCommunicationErrorVakraUsbMidiDriver"))});
    dialogs.push_back({"alert-yes-no-cancel", "FileDiscardCheckTitle",
                       std::make_unique<AlertDialogComponent>(2, getLocalizedString("FileDiscardCheckMessage"))});
    dialogs.push_back({"alert-uninstall", "UninstallPresetsTitle",
                       std::make_unique<AlertDialogComponent>(1, getLocalizedString("UninstallPresetsQuestion"))});
    // The inner %1 becomes 12 first, then the three quoted names and that phrase together replace
    // the outer %1. This makes a long message of the kind that tests the alert's height.
    dialogs.push_back(
        {"alert-unreadable-presets", "CommonErrorDialogTitle",
         std::make_unique<AlertDialogComponent>(
             0, getLocalizedString("PresetsUnreadable")
                    .replace("%1", "\"PELLIX-USER-0001\", \"PELLIX-USER-0002\", \"PELLIX-USER-0003\", " +
                                       getLocalizedString("PresetsUnreadableMore").replace("%1", "12")))});
    dialogs.push_back({"about", "AboutDialogTitle", std::make_unique<AboutComponent>()});

    const auto* screenshotFolder = std::getenv("PELLIX_SCREENSHOT_DIR");
    for (auto& dialog : dialogs)
    {
        // The second search runs only when the check fails, since the message is built only then.
        EXPECT_TRUE(clippedTexts(*dialog.content).isEmpty())
            << language << " " << dialog.name << ": " << clippedTexts(*dialog.content).joinIntoString(" | ");

        // The last argument keeps the window off the desktop. The snapshot is painted from the
        // component itself, so it needs no native window.
        juce::DialogWindow window(getLocalizedString(dialog.titleKey), juce::Colours::white, true, false);
        window.setUsingNativeTitleBar(false);
        // Passing true sizes the window to the content, so the size used for centring on the next
        // line is already the final one.
        window.setContentNonOwned(dialog.content.get(), true);
        window.centreWithSize(window.getWidth(), window.getHeight());
        window.setVisible(true);
        pellix_test::drainMessageQueue();

        const auto picture = window.createComponentSnapshot(window.getLocalBounds());
        EXPECT_EQ(picture.getWidth(), window.getWidth());
        if (screenshotFolder != nullptr)
        {
            const auto file = juce::File(screenshotFolder).getChildFile(language + "-" + dialog.name + ".png");
            // A file output stream appends to an existing file, so an old picture has to go first
            // or the new one would be written behind it.
            file.deleteFile();
            juce::FileOutputStream out(file);
            juce::PNGImageFormat().writeImageToStream(picture, out);
        }
        // Detaches the borrowed content before the window is destroyed at the end of this round.
        window.clearContentComponent();
    }
}

// The function at the end gives each run a readable suffix, Japanese or English, in place of an
// index.
INSTANTIATE_TEST_SUITE_P(BothLanguages, DialogAppearance,
                         testing::Values(CZTRResource::Table::English, CZTRResource::Table::Japanese),
                         [](const testing::TestParamInfo<CZTRResource::Table>& parameter) {
                             return parameter.param == CZTRResource::Table::Japanese ? std::string("Japanese")
                                                                                     : std::string("English");
                         });
