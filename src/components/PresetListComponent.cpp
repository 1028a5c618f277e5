#include "components/PresetListComponent.h"

#include "platform/CZTRResource.h"
#include "product/data/CurrentProgramData.h"
#include "product/data/DataCenter.h"
#include "product/menu/ApplicationMenuManager.h"
#include "product/preferences/PreferencesData.h"
#include "product/ui/ProgramListController.h"
#include "ui/DesktopRepaint.h"
#include "ui/FontLibrary.h"
#include "ui/ModalDialogState.h"
#include "ui/ProgramPaneDragItem.h"

namespace
{
// Returns a reference into the shared library, so use it at once and do not keep it across a
// change of the presets.
const x30417_data::PresetData& presetAt(int index)
{
    return x30417_data::DataCenter::getInstance()->getPresetLibrary().getPreset(index);
}

int rowHeight() { return x30417_preferences::PreferencesData::getInstance()->getInt("ProgramListHeight", 0); }

void paintRowText(juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.setColour(juce::Colour(0xffd3d3d3));
    g.setFont(ui::FontLibrary::getInstance()->getFont("PresetListItemProgram"));
    g.drawText(text, 5, 0, width - 5, height, juce::Justification::centredLeft, true);
}
} // namespace

class PresetListComponent::RootItem : public juce::TreeViewItem
{
public:
    bool mightContainSubItems() override { return true; }
    int getItemHeight() const override { return 20; }
    // Named, so that the tree can keep which presets are open across a rebuild.
    juce::String getUniqueName() const override { return "Presets"; }
};

PresetListComponent::PresetListComponent() : tree(std::make_unique<juce::TreeView>("Preset List"))
{
    addAndMakeVisible(*tree);
    tree->setRootItemVisible(false);
    tree->setColour(juce::TreeView::backgroundColourId, juce::Colour(0xff111111));
    tree->setColour(juce::TreeView::linesColourId, juce::Colour(0x80ffffff));
    // The light grey of the other trees would leave a selected preset's light name unreadable.
    tree->setColour(juce::TreeView::selectedItemBackgroundColourId, juce::Colour(0xff333333));
    rebuild();
    tree->setLookAndFeel(&lookAndFeel);
    tree->setMultiSelectEnabled(true);
    setSize(250, 500);
    data::PresetDataChangeBroadcaster::getInstance()->addListener(this);
    application::PreferencesDataChangeBroadcaster::getInstance()->addListener(this);
}

PresetListComponent::~PresetListComponent()
{
    // The singleton may already be gone at shutdown, and getInstance() would create a new one just
    // to leave it.
    if (auto* broadcaster = application::PreferencesDataChangeBroadcaster::getInstanceWithoutCreating())
        broadcaster->removeListener(this);
    if (auto* broadcaster = data::PresetDataChangeBroadcaster::getInstanceWithoutCreating())
        broadcaster->removeListener(this);
    // The TreeView does not own its root item, so the link is cut before the members are
    // destroyed.
    tree->setRootItem(nullptr);
    tree->setLookAndFeel(nullptr);
}

void PresetListComponent::rebuild()
{
    // Opened presets stay open, by DataID, and the view where it was.
    const auto openness = rootItem != nullptr ? tree->getOpennessState(true) : nullptr;
    tree->setRootItem(nullptr);
    rootItem = std::make_unique<RootItem>();
    const auto& presets = x30417_data::DataCenter::getInstance()->getPresetLibrary();
    const auto height = rowHeight(); // a change of it rebuilds the tree
    for (int preset = 0; preset < presets.getPresetCount(); ++preset)
    {
        auto* presetItem = new PresetRootItem(preset, height);
        presetItem->setOpen(false);
        rootItem->addSubItem(presetItem);
    }
    tree->setRootItem(rootItem.get());
    if (openness != nullptr)
        tree->restoreOpennessState(*openness, true);
    showPendingPreset();
}

void PresetListComponent::showPreset(const juce::String& dataId)
{
    pendingPreset = dataId;
    showPendingPreset();
}

void PresetListComponent::showPendingPreset()
{
    if (pendingPreset.isEmpty() || rootItem == nullptr)
        return;
    for (int index = 0; index < rootItem->getNumSubItems(); ++index)
    {
        auto* preset = rootItem->getSubItem(index);
        if (preset->getUniqueName() != pendingPreset)
            continue;
        preset->setOpen(true);
        tree->getViewport()->setViewPosition(0, preset->getItemPosition(false).getY());
        pendingPreset.clear();
        return;
    }
}

void PresetListComponent::resized() { tree->setBounds(getLocalBounds()); }

void PresetListComponent::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0xff111111)); }

void PresetListComponent::dragOperationEnded(const juce::DragAndDropTarget::SourceDetails&)
{
    ui::repaintDesktopWindowsSoon(); // the drag image crossed into the main window
}

PresetRootItem::PresetRootItem(int index, int height) : presetIndex(index), rowHeight(height) {}

juce::String PresetRootItem::getUniqueName() const { return presetAt(presetIndex).getInformation().dataId; }

int PresetRootItem::getItemHeight() const { return rowHeight; }

void PresetRootItem::itemOpennessChanged(bool isNowOpen)
{
    // Closing keeps the program items, and opening again finds them, so they are not added twice.
    if (! isNowOpen || getNumSubItems() > 0)
        return;
    const auto programs = presetAt(presetIndex).getInformation().getNumberOfProgramsInUse();
    for (int program = 0; program < programs; ++program)
        addSubItem(new PresetDataItem(presetIndex, program, rowHeight));
}

void PresetRootItem::paintItem(juce::Graphics& g, int width, int height)
{
    paintRowText(g, presetAt(presetIndex).getInformation().name, width, height);
}

PresetDataItem::PresetDataItem(int preset, int program, int height)
    : presetIndex(preset), programIndex(program), rowHeight(height)
{
}

juce::String PresetDataItem::getUniqueName() const
{
    // Built from both indexes to be unique in the whole tree: program 5 of preset 2 gives
    // "Preset:2-5".
    return "Preset:" + juce::String(presetIndex) + "-" + juce::String(programIndex);
}

int PresetDataItem::getItemHeight() const { return rowHeight; }

void PresetDataItem::paintItem(juce::Graphics& g, int width, int height)
{
    if (isSelected())
        g.fillAll(juce::Colour(0xff333333));
    // Indexes count from 0 and the display from 1, so program 0 is shown as "[001] ".
    const auto number = juce::String::formatted("[%03d] ", programIndex + 1);
    paintRowText(g, number + presetAt(presetIndex).getProgram(programIndex).getName(), width, height);
}

void PresetDataItem::itemSelectionChanged(bool isNowSelected)
{
    // Deselecting changes nothing, so the last chosen program stays current.
    if (isNowSelected)
        x30417_data::CurrentProgramData::getInstance()->selectPresetProgram(presetIndex, programIndex);
}

std::vector<int> PresetDataItem::getSelectedCodes()
{
    std::vector<int> codes;
    auto* view = getOwnerView();
    if (view == nullptr)
        return codes;
    for (int i = 0; i < view->getNumSelectedItems(); ++i)
    {
        auto* item = view->getSelectedItem(i);
        auto* preset = item != nullptr ? item->getParentItem() : nullptr;
        auto* root = preset != nullptr ? preset->getParentItem() : nullptr;
        if (dynamic_cast<PresetRootItem*>(preset) == nullptr || root == nullptr)
            continue;
        // The whole code: a 16-bit cut would reach only the first 64 presets.
        codes.push_back(ui::PresetDataDragItem::makeCode(preset->getIndexInParent(), item->getIndexInParent()));
    }
    return codes;
}

juce::var PresetDataItem::getDragSourceDescription()
{
    ui::PresetDataDragItem codes;
    for (const auto code : getSelectedCodes())
        codes.addCode(code);
    return codes.toVar();
}

juce::PopupMenu PresetDataItem::makeProgramMenu()
{
    // Selecting a preset program leaves no slot selected, so the menu names
    // every slot to copy to.
    auto& library = x30417_data::DataCenter::getInstance()->getLibrary();
    const bool quiet = ! ui::ModalDialogState::getInstance()->isShowing();
    juce::PopupMenu slots;
    for (int slot = 0; slot < x30417_data::slotCount; ++slot)
    {
        juce::PopupMenu::Item item(x30417_data::getSlotLabel(slot) + "  " + library.getProgram(slot).getName());
        item.setEnabled(quiet);
        item.setAction(
            [slot, codes = getSelectedCodes()]
            {
                if (! ui::ModalDialogState::getInstance()->isShowing())
                    x30417_ui::ProgramListController(x30417_data::DataCenter::getInstance()->getLibrary())
                        .copyPresetProgramsTo(slot, codes);
            });
        slots.addItem(item);
    }
    juce::PopupMenu menu;
    menu.addSubMenu(getLocalizedString("ContextMenuCopyToSlot"), slots, quiet);
    return menu;
}

void PresetDataItem::itemClicked(const juce::MouseEvent& event)
{
    if (! event.mods.isPopupMenu())
        return;
    auto menu = makeProgramMenu();
    menu.setLookAndFeel(&x30417_menu::ApplicationMenuManager::getInstance()->getMenuLookAndFeel());
    menu.showMenuAsync(juce::PopupMenu::Options().withMousePosition());
}
