#pragma once

#include "application/PreferencesDataChangeBroadcaster.h"
#include "data/PresetDataChangeBroadcaster.h"
#include "product/ui/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The preset window's content: the installed presets as a tree, each with its
    programs. Selecting a program makes it the current program (so the
    instrument plays it); selected programs drag onto the program list. The
    tree is rebuilt when the presets or the preferences (the row height)
    change. Message thread only. */
class PresetListComponent : public juce::Component,
                            public data::PresetDataChangeBroadcasterObserver,
                            public juce::DragAndDropContainer,
                            public application::PreferencesDataChangeBroadcasterObserver
{
public:
    PresetListComponent();
    ~PresetListComponent() override;

    void presetDataChanged() override { rebuild(); }
    void preferencesDataChanged() override { rebuild(); }

    void resized() override;
    void paint(juce::Graphics&) override;
    void dragOperationEnded(const juce::DragAndDropTarget::SourceDetails&) override;

    juce::TreeView& getTree() noexcept { return *tree; }
    /** Opens the preset of this DataID and scrolls it to the top, now or, for
        a preset not listed yet, once the tree is rebuilt with it. */
    void showPreset(const juce::String& dataId);

    class RootItem;

private:
    void rebuild();
    void showPendingPreset();

    juce::String pendingPreset; ///< the DataID to show once it is listed

    x30417_ui::DefaultLookAndFeel lookAndFeel;
    std::unique_ptr<juce::TreeViewItem> rootItem;
    std::unique_ptr<juce::TreeView> tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetListComponent)
};

/** One installed preset; its programs are its sub-items, made when it is
    first opened (hundreds of presets of 500 programs each would otherwise
    cost a hundred thousand items before the window shows). */
class PresetRootItem : public juce::TreeViewItem
{
public:
    PresetRootItem(int presetIndex, int rowHeight);

    bool mightContainSubItems() override { return true; }
    juce::String getUniqueName() const override;
    int getItemHeight() const override;
    void paintItem(juce::Graphics&, int width, int height) override;
    void itemOpennessChanged(bool isNowOpen) override;

    const int presetIndex;
    const int rowHeight;
};

/** One program of an installed preset. */
class PresetDataItem : public juce::TreeViewItem
{
public:
    PresetDataItem(int presetIndex, int programIndex, int rowHeight);

    bool mightContainSubItems() override { return false; }
    juce::String getUniqueName() const override;
    int getItemHeight() const override;
    void paintItem(juce::Graphics&, int width, int height) override;
    void itemSelectionChanged(bool isNowSelected) override;
    void itemClicked(const juce::MouseEvent&) override;

    /** The right-click menu: Copy to Slot, with the 14 slots and their names;
        it copies the selected preset programs there as one undo step. */
    juce::PopupMenu makeProgramMenu();
    /** The drag codes of the preset programs selected in the tree. */
    std::vector<int> getSelectedCodes();
    /** The codes (preset × 1024 + program) of every selected preset program
        of the tree, in tree order. */
    juce::var getDragSourceDescription() override;

    const int presetIndex;
    const int programIndex;
    const int rowHeight;
};
