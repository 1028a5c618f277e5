/*
 * Joins the library's view and controller into one list component that fills the pane.
 * Construction sets the row height, colours and drag ids, then registers for preference changes,
 * each of which runs preferencesDataChanged() again. The destructor undoes this, unregistering
 * before the list goes.
 */
#include "components/RightPaneComponent.h"

#include "product/data/DataCenter.h"
#include "product/preferences/PreferencesData.h"
#include "ui/ProgramPaneDragItem.h"

RightPaneComponent::RightPaneComponent()
    : programListView(x30417_data::DataCenter::getInstance()->getLibrary()),
      programListController(x30417_data::DataCenter::getInstance()->getLibrary())
{
    programList = std::make_unique<ProgramListComponent>(programListView, programListController);
    addAndMakeVisible(*programList);
    programList->setName("Program List");
    // The pane is not registered yet, so the first row height is fetched by a direct call. The
    // list must exist already, because the callback sets its height too.
    preferencesDataChanged();
    auto& table = programList->getTable();
    table.getHeader().setSize(table.getHeader().getWidth(), 28);
    table.setHeaderHeight(28);
    programList->setDragIds(ui::ProgramListDragItem::dragId, ui::PresetDataDragItem::dragId);
    table.setColour(juce::ListBox::backgroundColourId, juce::Colours::black);
    programList->setLookAndFeel(&programListLookAndFeel);
    programList->setDropColours(juce::Colour(0xdd333333), juce::Colour(0xff333333));
    setSize(658, 555);
    application::PreferencesDataChangeBroadcaster::getInstance()->addListener(this);
}

RightPaneComponent::~RightPaneComponent()
{
    if (auto* broadcaster = application::PreferencesDataChangeBroadcaster::getInstanceWithoutCreating())
        broadcaster->removeListener(this);
    // The list lets go of the look and is destroyed while the look, view and controller it uses
    // still exist.
    programList->setLookAndFeel(nullptr);
    programList.reset();
}

void RightPaneComponent::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0xff111111)); }

void RightPaneComponent::resized() { programList->setBounds(getLocalBounds()); }

void RightPaneComponent::preferencesDataChanged()
{
    // View and list get the same height, or 0 when the preference has no value.
    const auto rowHeight = x30417_preferences::PreferencesData::getInstance()->getInt("ProgramListHeight", 0);
    programListView.setRowHeight(rowHeight);
    programList->setRowHeight(rowHeight);
}
