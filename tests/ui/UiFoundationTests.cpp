/*
 * Checks what the interface is drawn with: faces and named font sizes, menu and label metrics,
 * button text and the tooltip window. The fixture's start-up helper loads a string table, detects
 * the language from it and then registers the fonts, so tests call it before asking for named
 * fonts. Those fonts live in a shared library, which the look and feel and the list preferences
 * read or change. Some checks ask for a value and others render into an image or capture the
 * printed output.
 */
#include "Glyphs.h"
#include "TestSupport.h"
#include "platform/CZTRResource.h"
#include "product/application/CurrentLanguageModel.h"
#include "product/preferences/PreferencesData.h"
#include "product/preferences/PreferencesDataUpdater.h"
#include "product/ui/DefaultLookAndFeel.h"
#include "product/ui/InterfaceFonts.h"
#include "product/ui/TooltipWindowManager.h"
#include "ui/FontLibrary.h"
#include "ui/ImageTextButton.h"

using x30417_application::CurrentLanguageModel;

namespace
{
class UiFoundation : public pellix_test::SingletonTest
{
protected:
    // The table is the one thing a test chooses. The language is detected after it is loaded, and
    // the fonts are chosen and registered last, so the order must stay.
    void startInterface(CZTRResource::Table table)
    {
        CZTRResource::getInstance()->loadTable(table);
        CurrentLanguageModel::getInstance()->detectLanguage();
        x30417_ui::chooseInterfaceFonts();
        x30417_ui::registerNamedFonts();
    }
};

/** The topmost row of a rendered image that holds a bright pixel. */
int topmostBrightRow(const juce::Image& image)
{
    // Rows are scanned from the top, so the first pixel brighter than one half ends the search and
    // its row is the result.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getBrightness() > 0.5f)
                return y;
    // No bright pixel at all, which callers can tell from a hit in row 0.
    return -1;
}
} // namespace

TEST_F(UiFoundation, FontLibraryGivesTheDefaultForUnknownNamesAndKeepsFirstEntries)
{
    auto& library = *ui::FontLibrary::getInstance();
    library.addFont("Twice", juce::Font(12.0f));
    // The first entry wins, so adding a name again does not replace its font: the height stays 12,
    // not 30. Changing a size takes setFontHeight.
    library.addFont("Twice", juce::Font(30.0f));
    EXPECT_FLOAT_EQ(library.getFont("Twice").getHeight(), 12.0f);

    // Reading and resizing an unknown name both print a line and carry on. The capture surrounds
    // the two calls, so the order of the lines is checked too.
    testing::internal::CaptureStdout();
    const auto unknown = library.getFont("NoSuchFont");
    library.setFontHeight("AlsoMissing", 10.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Font not found: NoSuchFont\nFont not found: AlsoMissing\n");
    EXPECT_EQ(unknown, library.defaultFont);
}

// Works on a given list of names and so needs no fixture. The order of preference is the
// function's own: IPAexGothic wins although VL Gothic is listed before it, and Liberation Sans
// wins over the earlier DejaVu Sans.
TEST(InterfaceFaces, PreferJapaneseCapableFacesAndALatinBoldFace)
{
    const auto faces = x30417_ui::findInterfaceFaces({"DejaVu Sans", "VL Gothic", "IPAexGothic", "Liberation Sans"});
    EXPECT_EQ(faces.text, "IPAexGothic");
    EXPECT_EQ(faces.bold, "Liberation Sans");

    const auto latinOnly = x30417_ui::findInterfaceFaces({"Some Face"});
    // With no known face in the list, text falls back to JUCE's default sans serif, and bold takes
    // the same face as text.
    EXPECT_EQ(latinOnly.text, juce::Font::getDefaultSansSerifFontName());
    EXPECT_EQ(latinOnly.bold, latinOnly.text);
}

TEST_F(UiFoundation, JapaneseTextHasGlyphsInEveryInterfaceFont)
{
    startInterface(CZTRResource::Table::English);
    // A precondition of the machine, not of the code: without this face the glyph checks below
    // would fail for the wrong reason.
    ASSERT_TRUE(juce::Font::findAllTypefaceNames().contains("IPAexGothic")) << "the setup installs the font packages";
    EXPECT_EQ(CurrentLanguageModel::getInstance()->getFontName(), "IPAexGothic");

    const auto text = juce::String::fromUTF8("カット 山田 Pellix");
    // The sample mixes kana, kanji and Latin letters. An empty result means that no character
    // lacked a glyph in that font.
    for (const auto* name : {"Label", "ProgramListAuthor", "DialogText", "PopupMenu"})
        EXPECT_EQ(pellix_test::charactersWithoutGlyphs(ui::FontLibrary::getInstance()->getFont(name), text),
                  juce::StringArray())
            << name;
    // A character none of the faces has is caught (its box is no glyph).
    EXPECT_EQ(pellix_test::charactersWithoutGlyphs(ui::FontLibrary::getInstance()->getFont("Label"),
                                                   juce::String::charToString(static_cast<juce::juce_wchar>(0x1F600))),
              juce::StringArray("U+1F600"));
    EXPECT_TRUE(ui::FontLibrary::getInstance()->getFont("HeaderButton").isBold());
    for (const auto* used : {"MidiCommunicationDialogStatus", "MidiCommunicationDialogDetail", "AlertWindowMessage"})
        EXPECT_TRUE(ui::FontLibrary::getInstance()->hasFont(used)) << used;
}

TEST_F(UiFoundation, NamedFontSizesFollowTheStandardSizesAndTheListRowHeight)
{
    startInterface(CZTRResource::Table::Japanese);
    auto& library = *ui::FontLibrary::getInstance();
    EXPECT_FLOAT_EQ(library.defaultFont.getHeight(), 16.0f);
    EXPECT_FLOAT_EQ(library.getFont("ImageTextButton").getHeight(), 14.0f);
    EXPECT_FLOAT_EQ(library.getFont("AlertWindowTitle").getHeight(), 18.0f);
    EXPECT_FLOAT_EQ(library.getFont("DialogText").getHeight(), 20.0f);

    x30417_preferences::PreferencesData::getInstance()->setInt("ProgramListHeight", 16);
    // Storing the height does not resize fonts by itself here; the updater does. Rows of 16 pixels
    // give list fonts of 9.
    x30417_preferences::PreferencesDataUpdater().updateFontSize();
    EXPECT_FLOAT_EQ(library.getFont("ProgramListName").getHeight(), 9.0f);
    EXPECT_FLOAT_EQ(library.getFont("PresetListItemProgram").getHeight(), 9.0f);
    EXPECT_FLOAT_EQ(library.getFont("PopupMenu").getHeight(), 16.0f) << "only the list fonts follow the rows";
    // The target is static and would outlast this test, so it is cleared for the ones that follow.
    x30417_preferences::PreferencesDataUpdater::setListFontTarget(nullptr);
}

// The position in the bar sets the width, and just the first item differs by language: 40 in
// English, 60 in Japanese. A position without a place of its own, such as 7, gets 40.
TEST_F(UiFoundation, MenuBarItemWidthsDependOnTheLanguage)
{
    juce::MenuBarComponent bar;
    for (const auto table : {CZTRResource::Table::English, CZTRResource::Table::Japanese})
    {
        startInterface(table);
        x30417_ui::DefaultLookAndFeel lookAndFeel;
        const bool japanese = table == CZTRResource::Table::Japanese;
        EXPECT_EQ(lookAndFeel.getMenuBarItemWidth(bar, 0, "F"), japanese ? 60 : 40);
        EXPECT_EQ(lookAndFeel.getMenuBarItemWidth(bar, 1, "E"), 40);
        EXPECT_EQ(lookAndFeel.getMenuBarItemWidth(bar, 2, "S"), 80);
        EXPECT_EQ(lookAndFeel.getMenuBarItemWidth(bar, 3, "O"), 50);
        EXPECT_EQ(lookAndFeel.getMenuBarItemWidth(bar, 7, "x"), 40);

        // A name wider than its place is never cut.
        const auto option = getLocalizedString("MenuCategoryOption");
        // A real name is passed here instead of one letter. The width has to exceed the drawn
        // text, so a long name widens its item beyond the fixed value.
        EXPECT_GT(lookAndFeel.getMenuBarItemWidth(bar, 3, option),
                  lookAndFeel.getMenuBarFont(bar, 3, option).getStringWidth(option))
            << option;
        EXPECT_EQ(lookAndFeel.getDefaultMenuBarHeight(), 20);
        // Deletes the objects registered with JUCE for deletion at shutdown, so the second
        // language starts without those of the first.
        juce::DeletedAtShutdown::deleteAll();
    }
}

TEST_F(UiFoundation, LabelsUseTheLabelFontWhateverTheyAreGiven)
{
    startInterface(CZTRResource::Table::English);
    x30417_ui::DefaultLookAndFeel lookAndFeel;
    juce::Label label("big", "text");
    // Differs from the "Label" font in both height and weight, so a look and feel that passed the
    // label's own font through would fail both checks.
    label.setFont(juce::Font(40.0f, juce::Font::bold));
    label.setLookAndFeel(&lookAndFeel);
    EXPECT_EQ(lookAndFeel.getLabelFont(label), ui::FontLibrary::getInstance()->getFont("Label"));
    EXPECT_FLOAT_EQ(lookAndFeel.getLabelFont(label).getHeight(), 16.0f);
    // JUCE expects no component to use a look and feel when it is destroyed, so the label lets go
    // of it first.
    label.setLookAndFeel(nullptr);
}

TEST_F(UiFoundation, ImageTextButtonTextSinksWhenHoveredAndPressed)
{
    startInterface(CZTRResource::Table::English);
    // Brings the constructors and paintButton into public reach, so a state can be painted
    // directly without moving a mouse.
    struct PaintableButton : ui::ImageTextButton
    {
        using ui::ImageTextButton::ImageTextButton;
        using ui::ImageTextButton::paintButton;
    } button("button");
    button.setButtonText("SEND");
    button.setSize(95, 29);

    auto topOfText = [&button](bool highlighted, bool down)
    {
        // The image has the button's size, so no text is cut off. It is filled with black first,
        // and the bright pixels then come from the button.
        juce::Image image(juce::Image::ARGB, 95, 29, true);
        juce::Graphics g(image);
        g.fillAll(juce::Colours::black);
        button.paintButton(g, highlighted, down);
        return topmostBrightRow(image);
    };
    const int rest = topOfText(false, false);
    // Guards the differences below: -1 would mean no text was found, and two failed searches would
    // seem not to move.
    ASSERT_GT(rest, 0);
    EXPECT_EQ(topOfText(true, false) - rest, 1);
    // The offsets are measured from the resting row: if the text starts at row 8, it starts at 9
    // when hovered and at 11 when pressed.
    EXPECT_EQ(topOfText(true, true) - rest, 3);
}

TEST_F(UiFoundation, TooltipWindowIsCreatedOnce)
{
    auto& manager = *x30417_ui::TooltipWindowManager::getInstance();
    manager.createTooltipWindow();
    auto* first = manager.getTooltipWindow();
    ASSERT_NE(first, nullptr);
    manager.createTooltipWindow();
    // The same pointer shows that a second call keeps the existing window. After deletion the
    // manager must return null, not the old address.
    EXPECT_EQ(manager.getTooltipWindow(), first);
    manager.deleteTooltipWindow();
    EXPECT_EQ(manager.getTooltipWindow(), nullptr);
}
