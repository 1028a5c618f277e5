#include "components/ProgramListItemComponentWrapper.h"

#include "application/ApplicationUndoManager.h"
#include "data/DataChangeBroadcaster.h"
#include "platform/CZTRResource.h"
#include "product/action/SetProgramAuthorAction.h"
#include "product/action/SetProgramNameAction.h"

/** The name's characters and length, held as the user types or pastes; a
    paste of which nothing can be kept says why in the hint. */
class ProgramListItemComponentWrapper::NameFilter : public juce::TextEditor::InputFilter
{
public:
    explicit NameFilter(ProgramListItemComponentWrapper& cell) : owner(cell) {}

    juce::String filterNewText(juce::TextEditor& editor, const juce::String& text) override
    {
        const auto kept = restriction.filterNewText(editor, text);
        if (kept.isEmpty() && text.isNotEmpty())
            owner.showHint(getLocalizedString("RenameNothingKept"));
        return kept;
    }

private:
    ProgramListItemComponentWrapper& owner;
    juce::TextEditor::LengthAndCharacterRestriction restriction{x30417_data::ProgramData::nameLength,
                                                                allowedNameCharacters};
};

ProgramListItemComponentWrapper::ProgramListItemComponentWrapper(x30417_data::LibraryData& libraryToEdit)
    : library(&libraryToEdit)
{
    label.addMouseListenerOnce(this);
    label.addListener(this);
    addAndMakeVisible(label);
}

ProgramListItemComponentWrapper::~ProgramListItemComponentWrapper()
{
    hideHint();
    label.removeListener(this);
}

void ProgramListItemComponentWrapper::showHint(const juce::String& text)
{
    hintText = text;
    if (! isShowing())
        return;
    if (hint == nullptr)
        hint = std::make_unique<HintBubble>();
    hint->showUnder(*this, text);
}

void ProgramListItemComponentWrapper::hideHint()
{
    hintText.clear();
    if (hint == nullptr)
        return;
    if (auto* parent = hint->getParentComponent())
        parent->removeChildComponent(hint.get());
    hint.reset();
}

void ProgramListItemComponentWrapper::startEditing()
{
    if (mode != Mode::readOnly)
        label.showEditor();
}

juce::String ProgramListItemComponentWrapper::filterName(const juce::String& typed)
{
    return typed.retainCharacters(allowedNameCharacters);
}

void ProgramListItemComponentWrapper::mouseDownOnItem(juce::Component&, const juce::MouseEvent& event)
{
    callMouseListeners([&](ProgramListItemMouseListener& l) { l.mouseDownOnItem(*this, event); });
}

void ProgramListItemComponentWrapper::mouseUpOnItem(juce::Component&, const juce::MouseEvent& event)
{
    callMouseListeners([&](ProgramListItemMouseListener& l) { l.mouseUpOnItem(*this, event); });
}

void ProgramListItemComponentWrapper::mouseDragOnItem(juce::Component&, const juce::MouseEvent& event)
{
    callMouseListeners([&](ProgramListItemMouseListener& l) { l.mouseDragOnItem(*this, event); });
}

void ProgramListItemComponentWrapper::editorShown(juce::Label*, juce::TextEditor& editor)
{
    editedRow = row;
    // What the editor shows is what a commit would store: the name's
    // characters and length are held as the user types.
    if (mode == Mode::name)
    {
        editor.setInputFilter(new NameFilter(*this), true);
        showHint(getLocalizedString("RenameHint"));
    }
}

void ProgramListItemComponentWrapper::resized()
{
    // As wide as its cell, so that a long text ends in an ellipsis inside it.
    label.setSize(getWidth(), label.getHeight());
    label.keepEditorInsideCell();
}

void ProgramListItemComponentWrapper::labelTextChanged(juce::Label*)
{
    auto& undoManager = *application::ApplicationUndoManager::getInstance();
    const auto slot = editedRow >= 0 ? editedRow : row;
    const auto& program = library->getProgram(slot);
    if (mode == Mode::name)
    {
        const auto name = filterName(label.getText());
        if (name.isNotEmpty() && name != program.getName())
        {
            undoManager.beginNewTransaction("PasteProgramName");
            undoManager.perform(new x30417_action::SetProgramNameAction(slot, program, name.toStdString()));
        }
        // Also when nothing changed: a rejected or shortened name must give
        // way to the stored one in the label.
        data::DataChangeBroadcaster::getInstance()->triggerChange();
    }
    else if (mode == Mode::author)
    {
        const auto author = label.getText();
        if (author != program.getInformation().getProgrammer())
        {
            undoManager.beginNewTransaction("PasteProgramAuthor");
            undoManager.perform(new x30417_action::SetProgramAuthorAction(slot, program, author.toStdString()));
        }
    }
}

void ProgramListItemComponentWrapper::editorHidden(juce::Label*, juce::TextEditor&)
{
    hideHint();
    // The editor took the keyboard focus with it: give it back to the list,
    // so that the arrow keys go on working, unless the user has moved the
    // focus somewhere else meanwhile.
    juce::Component::SafePointer<juce::ListBox> list(findParentComponentOfClass<juce::ListBox>());
    juce::MessageManager::callAsync(
        [list]
        {
            if (list != nullptr && list->isShowing() && juce::Component::getCurrentlyFocusedComponent() == nullptr)
                list->grabKeyboardFocus();
        });
}
