#pragma once

#include "components/HintBubble.h"
#include "components/ProgramListItemLabel.h"
#include "product/data/LibraryData.h"

/** The component of one program list cell: it holds the cell's label, passes
    the label's mouse events on with itself as the item, and turns a committed
    edit of a name or author cell into an undoable change of the slot. */
class ProgramListItemComponentWrapper : public juce::Component,
                                        public ProgramListItemMouseListener,
                                        public ProgramListItemMouseListenerHolder,
                                        public juce::Label::Listener
{
public:
    enum class Mode
    {
        name = 0,
        author = 1,
        readOnly = 2
    };

    /** The characters a program name may hold: space, letters, digits and 21 marks. */
    static constexpr const char* allowedNameCharacters =
        " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!?#$%&'()*+,-./:;<=>@";

    explicit ProgramListItemComponentWrapper(x30417_data::LibraryData& library);
    ~ProgramListItemComponentWrapper() override;

    Mode mode = Mode::readOnly;
    int row = -1;
    bool selected = false;

    ProgramListItemLabel& getLabel() noexcept { return label; }
    /** Opens the label's in-place editor, where the cell is editable. */
    void startEditing();

    /** Keeps only the allowed characters, in order. */
    static juce::String filterName(const juce::String& typed);

    void mouseDownOnItem(juce::Component&, const juce::MouseEvent&) override;
    void mouseUpOnItem(juce::Component&, const juce::MouseEvent&) override;
    void mouseDragOnItem(juce::Component&, const juce::MouseEvent&) override;

    void resized() override;
    void labelTextChanged(juce::Label*) override;
    void editorShown(juce::Label*, juce::TextEditor&) override;
    void editorHidden(juce::Label*, juce::TextEditor&) override;

    /** The hint shown under a name while it is edited (nothing while none is). */
    juce::String getHintText() const { return hintText; }

private:
    class NameFilter;
    /** Shows a text in a bubble under the cell until the editor closes. */
    void showHint(const juce::String& text);
    void hideHint();

    ProgramListItemLabel label;
    x30417_data::LibraryData* library;
    /** The slot being edited: the table may hand this cell to another row
        while the editor is open (scrolling reuses row components). */
    int editedRow = -1;
    std::unique_ptr<HintBubble> hint;
    juce::String hintText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramListItemComponentWrapper)
};
