/*
 * Wraps a JUCE file browser in the librarian's own dialog frame and maps its events onto result
 * codes. The browser belongs to the caller and must outlive the chooser, which listens to it until
 * destruction. Selection and root changes both end in selectionChanged, which decides whether the
 * action button is enabled and New Folder is visible. Accepting a file goes through the action
 * button's click, which closes with 1. New Folder runs a second modal dialog on top, then moves
 * the browser into the folder.
 */
#include "components/FileChooserComponent.h"

#include "components/AlertDialogComponent.h"

namespace
{
constexpr int margin = 8;
constexpr int buttonHeight = 26;
constexpr int buttonGap = 12;

/** The name of a new folder: a line to type it in, Create Folder and Cancel. */
class FolderNameComponent : public juce::Component, public DialogWithDefaultButton, public DialogWithFirstFocus
{
public:
    FolderNameComponent()
    {
        prompt.setText(TRANS("Please enter the name for the folder"), juce::dontSendNotification);
        prompt.setColour(juce::Label::textColourId, juce::Colours::white);
        addAndMakeVisible(prompt);
        // Dark text on white, as the chooser's own name box.
        nameEditor.setColour(juce::TextEditor::backgroundColourId, juce::Colours::white);
        nameEditor.setColour(juce::TextEditor::textColourId, juce::Colours::black);
        nameEditor.setColour(juce::TextEditor::highlightColourId, juce::Colour(0xffc0c0f0));
        nameEditor.setColour(juce::TextEditor::outlineColourId, juce::Colour(0xff808080));
        addAndMakeVisible(nameEditor);
        // The editor consumes Return and Escape while it has the keyboard, so the dialog's own key
        // handling would not hear them.
        nameEditor.onReturnKey = [this] { createButton.triggerClick(); };
        nameEditor.onEscapeKey = [this] { cancelButton.triggerClick(); };
        for (auto* button : {&createButton, &cancelButton})
        {
            styleDialogButton(*button);
            addAndMakeVisible(button);
        }
        createButton.onClick = [this] { closeDialog(*this, 1); };
        cancelButton.onClick = [this] { closeDialog(*this, 0); };
        // Comes last because setting the size calls resized, which measures the buttons.
        setSize(360, 112);
    }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xff333333)); }

    void resized() override
    {
        // At 360 x 112 this leaves 336 x 88: 22 for the prompt, 24 for the editor and 26 for the
        // buttons, with 16 free between editor and buttons.
        auto area = getLocalBounds().reduced(12);
        prompt.setBounds(area.removeFromTop(22));
        nameEditor.setBounds(area.removeFromTop(24));
        auto buttons = area.removeFromBottom(buttonHeight);
        createButton.changeWidthToFitText(buttonHeight);
        createButton.setBounds(buttons.removeFromRight(createButton.getWidth() + 16));
        buttons.removeFromRight(buttonGap);
        cancelButton.changeWidthToFitText(buttonHeight);
        cancelButton.setBounds(buttons.removeFromRight(cancelButton.getWidth() + 16));
    }

    juce::Button& getDefaultButton() override { return createButton; }
    juce::Component& getFirstFocus() override { return nameEditor; }
    juce::String getName() const { return nameEditor.getText(); }

private:
    juce::Label prompt;
    juce::TextEditor nameEditor;
    juce::TextButton createButton{TRANS("Create Folder")}, cancelButton{TRANS("Cancel")};
};
} // namespace

// The browser reference is declared before the buttons, so it is already bound when the action
// button asks it for its verb.
FileChooserComponent::FileChooserComponent(juce::FileBrowserComponent& browserToShow)
    : browser(browserToShow), actionButton(browser.getActionVerb()), cancelButton(TRANS("Cancel")),
      newFolderButton(TRANS("New Folder"))
{
    // Looks for the name box among the browser's direct children. If there is none, nameBox stays
    // null and the chooser itself is the first focus.
    for (auto* child : browser.getChildren())
        if (auto* editor = dynamic_cast<juce::TextEditor*>(child))
            nameBox = editor;

    addAndMakeVisible(browser);
    browser.addListener(this);
    for (auto* button : {&actionButton, &cancelButton, &newFolderButton})
    {
        styleDialogButton(*button);
        addChildComponent(button);
    }
    actionButton.setVisible(true);
    cancelButton.setVisible(true);
    // triggerClick delivers its click later, so the file is checked again on arrival; an invalid
    // one leaves the dialog open.
    actionButton.onClick = [this]
    {
        if (browser.currentFileIsValid())
            closeDialog(*this, 1);
    };
    cancelButton.onClick = [this] { closeDialog(*this, 0); };
    if (nameBox != nullptr)
        nameBox->onEscapeKey = [this] { cancelButton.triggerClick(); }; // the box keeps Escape to itself
    newFolderButton.onClick = [this] { createNewFolder(); };
    // Sets the first enabled and visible states, since the browser reports later changes but not
    // its starting state.
    selectionChanged();
    setSize(600, 460);
}

FileChooserComponent::~FileChooserComponent() { browser.removeListener(this); }

void FileChooserComponent::paint(juce::Graphics& g) { g.fillAll(findColour(juce::AlertWindow::backgroundColourId)); }

void FileChooserComponent::resized()
{
    auto area = getLocalBounds();
    // The strip is 26 + 20 = 46 high and loses 10 above and below, which leaves exactly the button
    // height. At 600 x 460 the browser then gets 584 x 406.
    auto buttons = area.removeFromBottom(buttonHeight + 20).reduced(16, 10);
    browser.setBounds(area.withTrimmedTop(margin).reduced(margin, 0));

    actionButton.changeWidthToFitText(buttonHeight);
    actionButton.setBounds(buttons.removeFromRight(actionButton.getWidth() + 16));
    buttons.removeFromRight(buttonGap);
    cancelButton.changeWidthToFitText(buttonHeight);
    cancelButton.setBounds(buttons.removeFromRight(cancelButton.getWidth() + 16));
    newFolderButton.changeWidthToFitText(buttonHeight);
    newFolderButton.setBounds(buttons.removeFromLeft(newFolderButton.getWidth() + 16));
}

void FileChooserComponent::selectionChanged()
{
    actionButton.setEnabled(browser.currentFileIsValid());
    newFolderButton.setVisible(browser.isSaveMode() && browser.getRoot().isDirectory());
}

void FileChooserComponent::fileDoubleClicked(const juce::File&)
{
    // Updates the enabled state first, because a disabled button ignores a triggered click.
    selectionChanged();
    actionButton.triggerClick();
}

void FileChooserComponent::createNewFolder()
{
    FolderNameComponent asking;
    if (runModalDialog(asking, TRANS("New Folder")) != 1)
        return;
    // Characters that are illegal in file names are removed, so "a/b" makes one folder "ab" and
    // not two levels. A name with nothing left ends quietly.
    const auto name = juce::File::createLegalFileName(asking.getName().trim());
    if (name.isEmpty())
        return;
    const auto folder = browser.getRoot().getChildFile(name);
    // A folder that already exists counts as success, so the browser simply moves into it.
    if (folder.createDirectory().failed())
    {
        AlertDialogComponent failed(AlertDialogComponent::messageOnly, TRANS("Couldn't create the folder!"));
        runModalDialog(failed, TRANS("New Folder"));
        return;
    }
    browser.setRoot(folder); // a user making a folder to save in wants to be in it
}
