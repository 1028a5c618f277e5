/*
 * Sets the colours and fonts that JUCE widgets ask their look for, and replaces a few drawing and
 * layout steps. The constructor stores the colours once, while fonts are fetched from the font
 * library by name each time a widget asks. The menu bar methods belong together: the width of an
 * item is measured with the same font that later draws it. The file browser keeps the layout of
 * the base class and only has its file name box adjusted afterwards.
 */
#include "product/ui/DefaultLookAndFeel.h"

#include "product/application/CurrentLanguageModel.h"
#include "ui/FontLibrary.h"

namespace x30417_ui
{
namespace
{
// Nothing is cached here, so a font changed in the library is picked up the next time a widget
// asks for it.
juce::Font named(const char* name) { return ui::FontLibrary::getInstance()->getFont(name); }

const juce::Colour lightGrey(0xffd3d3d3);
} // namespace

DefaultLookAndFeel::DefaultLookAndFeel()
{
    setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xff333333));
    setColour(juce::PopupMenu::textColourId, lightGrey);
    setColour(juce::PopupMenu::headerTextColourId, lightGrey);
    setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(0xff666666));
    setColour(juce::PopupMenu::highlightedTextColourId, juce::Colour(0xffffffff));

    setColour(juce::ToggleButton::textColourId, lightGrey);
    setColour(juce::ToggleButton::tickColourId, juce::Colour(0xff000000));
    setColour(juce::ToggleButton::tickDisabledColourId, lightGrey);

    // The first byte of a colour is its alpha. 0x49 is 73 of 255, about 29 %, and 0x69 is 105,
    // about 41 %, so the surface behind a button shows through and a button that is on looks
    // denser.
    setColour(juce::TextButton::buttonColourId, juce::Colour(0x49666666));
    setColour(juce::TextButton::buttonOnColourId, juce::Colour(0x69999999));
    setColour(juce::TextButton::textColourOffId, juce::Colour(0xffffffff));
    setColour(juce::TextButton::textColourOnId, juce::Colour(0xffffffff));

    setColour(juce::ProgressBar::backgroundColourId, juce::Colour(0xff333333));
    setColour(juce::ProgressBar::foregroundColourId, juce::Colour(0xff666666));

    setColour(juce::Slider::backgroundColourId, juce::Colour(0xff333333));
    setColour(juce::Slider::thumbColourId, juce::Colour(0xff666666));
    setColour(juce::Slider::trackColourId, juce::Colour(0xff666666));
    setColour(juce::Slider::textBoxTextColourId, lightGrey);

    setColour(juce::Label::textColourId, juce::Colour(0xffffffff));
    // The framework's file browser takes its window colour from the alert
    // window's: dark grey like the librarian's own dialogs, so that the white
    // label and button texts read.
    setColour(juce::AlertWindow::backgroundColourId, juce::Colour(0xff333333));
    setColour(juce::FileChooserDialogBox::titleTextColourId, juce::Colour(0xffffffff));

    setColour(juce::ComboBox::backgroundColourId, juce::Colour(0xff111111));
    // Same colour as the background, so the box shows no visible frame.
    setColour(juce::ComboBox::outlineColourId, juce::Colour(0xff111111));
    setColour(juce::ComboBox::buttonColourId, juce::Colour(0xff111111));
    setColour(juce::ComboBox::textColourId, lightGrey);
    setColour(juce::ComboBox::arrowColourId, juce::Colour(0xff333333));

    // The tree is the light exception among these dark surfaces, hence the dark lines and drop
    // indicator.
    setColour(juce::TreeView::backgroundColourId, juce::Colour(0xfff5f5f5));
    setColour(juce::TreeView::linesColourId, juce::Colour(0xff555555));
    setColour(juce::TreeView::dragAndDropIndicatorColourId, juce::Colour(0xff333333));
    setColour(juce::TreeView::selectedItemBackgroundColourId, lightGrey);

    setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xff333333));
    setColour(juce::TextEditor::textColourId, lightGrey);
    setColour(juce::TextEditor::highlightColourId, juce::Colour(0xff111111));
    setColour(juce::TextEditor::highlightedTextColourId, juce::Colour(0xffffffff));
    // Outline, focused outline and shadow all repeat the background colour, so an editor looks
    // flat and gaining the focus does not change its edge.
    setColour(juce::TextEditor::outlineColourId, juce::Colour(0xff333333));
    setColour(juce::TextEditor::focusedOutlineColourId, juce::Colour(0xff333333));
    setColour(juce::TextEditor::shadowColourId, juce::Colour(0xff333333));
}

juce::Font DefaultLookAndFeel::getTextButtonFont(juce::TextButton&, int) { return named("TextButton"); }

void DefaultLookAndFeel::drawTreeviewPlusMinusBox(juce::Graphics& g, const juce::Rectangle<float>& area,
                                                  juce::Colour backgroundColour, bool isOpen, bool isMouseOver)
{
    // The classic square box rather than the triangle of this look's base.
    juce::LookAndFeel_V2::drawTreeviewPlusMinusBox(g, area, backgroundColour, isOpen, isMouseOver);
}

juce::Font DefaultLookAndFeel::getAlertWindowTitleFont() { return named("AlertWindowTitle"); }
juce::Font DefaultLookAndFeel::getAlertWindowMessageFont() { return named("AlertWindowMessage"); }
juce::Font DefaultLookAndFeel::getAlertWindowFont() { return named("AlertWindow"); }

// A flat fill without a border. The grey is written out here rather than looked up, so it has to
// be changed together with PopupMenu::backgroundColourId in the constructor.
void DefaultLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int, int) { g.fillAll(juce::Colour(0xff333333)); }

juce::Font DefaultLookAndFeel::getPopupMenuFont() { return named("PopupMenu"); }

void DefaultLookAndFeel::drawMenuBarBackground(juce::Graphics& g, int, int, bool, juce::MenuBarComponent&)
{
    g.fillAll(juce::Colour(0xff222222));
}

// Takes the larger of a fixed width per position and the measured text plus 10 pixels. A text of
// 45 pixels needs 55, so the first item grows from 40 to 55 in English, while the third stays at
// 80.
int DefaultLookAndFeel::getMenuBarItemWidth(juce::MenuBarComponent& bar, int itemIndex, const juce::String& itemText)
{
    // File, Edit, Send/Recv., Option; the Japanese word for File is wider.
    int width = 40;
    switch (itemIndex)
    {
    case 0:
        // The language is read on every call, so a switch takes effect as soon as the bar asks for
        // its widths again.
        width = x30417_application::CurrentLanguageModel::getInstance()->getLanguage() ==
                        x30417_application::CurrentLanguageModel::Japanese
                    ? 60
                    : 40;
        break;
    case 2:
        width = 80;
        break;
    case 3:
        width = 50;
        break;
    default:
        break;
    }
    // These widths suit the narrow interface fonts of other desktops; with a
    // wider face a name that would be cut ("Option" in Japanese) gets the room it needs.
    const auto needed = getMenuBarFont(bar, itemIndex, itemText).getStringWidth(itemText) + 10;
    // The fixed width is a minimum only; it never cuts a longer name.
    return juce::jmax(width, needed);
}

// Must stay the font that drawMenuBarItem sets, otherwise getMenuBarItemWidth measures something
// other than what is drawn.
juce::Font DefaultLookAndFeel::getMenuBarFont(juce::MenuBarComponent&, int, const juce::String&)
{
    return named("PopupMenu");
}

void DefaultLookAndFeel::drawMenuBarItem(juce::Graphics& g, int width, int height, int, const juce::String& itemText,
                                         bool, bool isMenuOpen, bool, juce::MenuBarComponent&)
{
    // An open item takes the grey of the popup below it and so joins up with it; a closed one
    // takes the grey of the bar. Hovering alone changes nothing.
    g.fillAll(juce::Colour(isMenuOpen ? 0xff333333 : 0xff222222));
    g.setColour(lightGrey);
    g.setFont(named("PopupMenu"));
    g.drawFittedText(itemText, 0, 0, width, height, juce::Justification::centred, 1);
}

juce::Font DefaultLookAndFeel::getLabelFont(juce::Label&) { return named("Label"); }
void DefaultLookAndFeel::layoutFileBrowserComponent(juce::FileBrowserComponent& browser,
                                                    juce::DirectoryContentsDisplayComponent* fileList,
                                                    juce::FilePreviewComponent* preview, juce::ComboBox* currentPathBox,
                                                    juce::TextEditor* filenameBox, juce::Button* goUpButton)
{
    // Has to run first: it places all the parts, and the code below reads those positions and
    // corrects just one of them.
    LookAndFeel_V3::layoutFileBrowserComponent(browser, fileList, preview, currentPathBox, filenameBox, goUpButton);

    // The label attached to the box takes the width of its text, but never
    // more than the space left of the box.
    juce::Label label({}, TRANS("file:"));
    // The temporary label exists only to be measured, with the font and border this look gives to
    // labels.
    const auto textWidth = getLabelFont(label).getStringWidth(label.getText());
    // With the path box at x 8, a text of 60 pixels and 10 pixels of border, left is 8 + 60 + 10 +
    // 4 = 82.
    const auto left = currentPathBox->getX() + textWidth + getLabelBorderSize(label).getLeftAndRight() + 4;
    // withLeft keeps the right edge, so the box gets narrower instead of sliding out of the
    // browser. A box that already starts at or beyond left is not touched.
    if (filenameBox->getX() < left)
        filenameBox->setBounds(filenameBox->getBounds().withLeft(left));
}

} // namespace x30417_ui
