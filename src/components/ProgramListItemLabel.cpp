/*
 * Each mouse override lets juce::Label act first and then forwards the event to the listeners with
 * the label as the item. Opening the editor, resizing the label and the wrapper's own resize all
 * lead to keepEditorInsideCell(), which fits the editor to the column. When the editor closes, the
 * text colour is set again from the selected flag.
 */
#include "components/ProgramListItemLabel.h"

#include "product/preferences/PreferencesData.h"

ProgramListItemLabel::ProgramListItemLabel() : juce::Label({}, {})
{
    setSize(width, x30417_preferences::PreferencesData::getInstance()->getInt("ProgramListHeight", 0));
    setColour(textColourId, juce::Colour(0xff808080));
    setColour(backgroundColourId, juce::Colours::transparentBlack);
    setColour(outlineColourId, juce::Colours::transparentBlack);
    // A double click edits, a single click does not, and losing the focus discards what was typed.
    setEditable(false, true, true);
}

void ProgramListItemLabel::applySelectionColour()
{
    setColour(textColourId, juce::Colour(selected ? selectedTextColour : unselectedTextColour));
}

void ProgramListItemLabel::keepEditorInsideCell()
{
    auto* openEditor = getCurrentTextEditor();
    if (openEditor == nullptr)
        return;
    // The width left in the parent from the label's x: with the label at 0 in a parent 150 wide, a
    // label of 220 gets an editor of 150. A label that starts beyond the parent's edge gets 0, not
    // a negative width.
    const auto cellWidth = getParentComponent() != nullptr ? getParentComponent()->getWidth() - getX() : getWidth();
    openEditor->setBounds(0, 0, std::max(0, std::min(getWidth(), cellWidth)), getHeight());
}

void ProgramListItemLabel::resized()
{
    juce::Label::resized(); // gives the editor the whole label
    keepEditorInsideCell();
}

void ProgramListItemLabel::mouseDown(const juce::MouseEvent& event)
{
    juce::Label::mouseDown(event);
    callMouseListeners([&](ProgramListItemMouseListener& l) { l.mouseDownOnItem(*this, event); });
}

void ProgramListItemLabel::mouseUp(const juce::MouseEvent& event)
{
    juce::Label::mouseUp(event);
    callMouseListeners([&](ProgramListItemMouseListener& l) { l.mouseUpOnItem(*this, event); });
}

void ProgramListItemLabel::mouseDrag(const juce::MouseEvent& event)
{
    juce::Label::mouseDrag(event);
    callMouseListeners([&](ProgramListItemMouseListener& l) { l.mouseDragOnItem(*this, event); });
}

void ProgramListItemLabel::editorShown(juce::TextEditor* textEditor)
{
    // The base call tells the label's listeners, which is where the wrapper notes the edited row
    // and installs its name filter.
    juce::Label::editorShown(textEditor);
    keepEditorInsideCell();
    textEditor->setColour(juce::TextEditor::textColourId, juce::Colours::white);
    // The colour id covers text inserted from now on; the text already in the editor has to be
    // recoloured separately.
    textEditor->applyColourToAllText(juce::Colours::white);
    textEditor->setColour(juce::TextEditor::highlightColourId, juce::Colour(0xff555555));
    textEditor->setColour(juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    for (const auto id : {juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                          juce::TextEditor::focusedOutlineColourId, juce::TextEditor::shadowColourId})
        textEditor->setColour(id, juce::Colours::transparentBlack);
}

void ProgramListItemLabel::editorAboutToBeHidden(juce::TextEditor* textEditor)
{
    juce::Label::editorAboutToBeHidden(textEditor);
    applySelectionColour();
}
