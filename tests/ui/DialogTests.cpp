/*
 * Drives the librarian's dialog components without a user and checks their layout, the code each
 * ends with and what reaches the preferences. The fixture starts an English interface for each
 * test, and a harness puts a component into a modal window that does not block. A click travels
 * through the message queue to the component, and the end code comes back through the queue to a
 * callback that stores it. The queue must therefore be drained before a result is read. Tests that
 * need MIDI port names install a fake source and take it out again before it goes out of scope.
 */
#include "StartedInterface.h"
#include "application/PreferencesDataChangeBroadcaster.h"
#include "components/AboutComponent.h"
#include "components/AlertDialogComponent.h"
#include "components/PreferencesEditComponent.h"
#include "components/PresetInformationEditComponent.h"
#include "components/WriteWarningComponent.h"
#include "platform/CZTRResource.h"
#include "platform/MidiPortNameSource.h"
#include "product/preferences/PreferencesData.h"
#include "ui/ModalDialogState.h"

#include <optional>

using x30417_preferences::PreferencesData;

namespace
{
class Dialogs : public ::testing::Test
{
protected:
    void SetUp() override { startInterface(CZTRResource::Table::English); }

    /** Starts the librarian afresh, with new preferences. */
    void startInterface(CZTRResource::Table table)
    {
        // The old interface must be gone before the new one is built. Assigning alone would
        // construct the second while the first still exists.
        started.reset();
        started = std::make_unique<pellix_test::StartedInterface>(table);
    }

    std::unique_ptr<pellix_test::StartedInterface> started;

    // Looks the instance up on every call, so no reference is held across a restart by
    // startInterface().
    static PreferencesData& preferences() { return *PreferencesData::getInstance(); }
};

/** Shows a content in a dialog window in a modal state that does not block,
    and records the code the dialog ends with. */
class ModalHarness
{
public:
    // The content stays owned by the caller and must outlive the harness. The modal callback
    // captures this object, so the harness must stay in place until that callback has run or been
    // drained.
    explicit ModalHarness(juce::Component& content)
    {
        window.setContentNonOwned(&content, true);
        window.addToDesktop();
        window.setVisible(true);
        // The final false keeps the modal manager from deleting the window, which is a member
        // here.
        window.enterModalState(true, juce::ModalCallbackFunction::create([this](int code) { result = code; }), false);
    }

    ~ModalHarness()
    {
        // A dialog that no button ended is still modal at this point, for example after a refused
        // OK. It is ended with -1, a code the tests expect from no button.
        if (window.isCurrentlyModal())
            window.exitModalState(-1);
        // Delivers the pending modal callback while the result it writes to still exists. The
        // content is detached afterwards, so the same component can go into another harness.
        pellix_test::drainMessageQueue();
        window.clearContentComponent();
    }

    /** Clicks a button and returns the code the dialog ended with, if it did. */
    std::optional<int> click(juce::Button& button)
    {
        // triggerClick() only posts the click, and the modal callback is asynchronous too, so
        // without the drain the result would still be empty.
        button.triggerClick();
        pellix_test::drainMessageQueue();
        return result;
    }

    // Empty until the dialog has ended, which lets a test tell "still open" from the end code 0.
    std::optional<int> result;
    juce::DialogWindow window{"Dialog", juce::Colours::white, true, false};
};

struct FakePorts : MidiPortNameSource
{
    // The empty middle entry stands for a port whose name cannot be read. It sits between two
    // readable ones to show whether later ports keep their numbers.
    PortNames getInputPortNames() override { return {juce::String("In A"), std::nullopt, juce::String("In B")}; }
    PortNames getOutputPortNames() override { return {juce::String("Out A")}; }
};
} // namespace

TEST_F(Dialogs, AlertLayoutFollowsTheTypeAndTheMessage)
{
    struct Case
    {
        int type;
        int yes, no, cancel; // x positions, -1 when hidden
    };
    // The rightmost visible button is at 312 for each type: Yes alone for 0, Cancel for 1 and 2.
    // No appears for type 2 alone.
    for (const auto& c : {Case{0, 312, -1, -1}, Case{1, 208, -1, 312}, Case{2, 16, 120, 312}})
    {
        AlertDialogComponent alert(c.type, "One line.");
        EXPECT_EQ(alert.getWidth(), 420);
        EXPECT_EQ(alert.getYesButton().getX(), c.yes) << "type " << c.type;
        EXPECT_EQ(alert.getNoButton().isVisible(), c.no >= 0) << "type " << c.type;
        // A hidden button counts as -1, so whatever position it was left at does not matter.
        EXPECT_EQ(alert.getNoButton().isVisible() ? alert.getNoButton().getX() : -1, c.no);
        EXPECT_EQ(alert.getCancelButton().isVisible(), c.cancel >= 0) << "type " << c.type;
        EXPECT_EQ(alert.getCancelButton().isVisible() ? alert.getCancelButton().getX() : -1, c.cancel);
        EXPECT_EQ(alert.getHeight() - alert.getYesButton().getBottom(), 16) << "bottom margin";
    }

    AlertDialogComponent shortOne(1, "Short.");
    AlertDialogComponent longOne(1, juce::String::repeatedString("A much longer message that wraps. ", 8));
    const int grownBy = longOne.getHeight() - shortOne.getHeight();
    EXPECT_GT(grownBy, 20);
    // The button moves down by exactly the height the window gains, which keeps the margin below
    // it the same.
    EXPECT_EQ(longOne.getYesButton().getY() - shortOne.getYesButton().getY(), grownBy);
    EXPECT_EQ(longOne.getMessageEditor().getHeight(), 56);
    // The window follows the height of the text, not of the editor: a text 100 high gives a window
    // 181 high.
    EXPECT_EQ(longOne.getHeight(), longOne.getMessageEditor().getTextHeight() + 81);
    EXPECT_EQ(longOne.getYesButton().getButtonText(), "OK");
    EXPECT_EQ(AlertDialogComponent(2, "?").getYesButton().getButtonText(), "Yes");
}

TEST_F(Dialogs, AlertButtonsEndTheDialogWithTheirCodes)
{
    AlertDialogComponent yesNo(2, "Save?");
    // One component serves three harnesses in turn, each releasing it at the end of its pass. A
    // fresh harness also means a code cannot be left over from the previous button.
    for (const auto& [button, code] : {std::pair<juce::Button*, int>{&yesNo.getYesButton(), 1},
                                       {&yesNo.getNoButton(), 2},
                                       {&yesNo.getCancelButton(), 0}})
    {
        ModalHarness harness(yesNo);
        EXPECT_EQ(harness.click(*button), code);
    }
}

TEST_F(Dialogs, AlertsRefuseToShowOverAnotherDialog)
{
    // Marks a dialog as showing for the whole test, without any window.
    ui::ModalDialogScope outer;
    EXPECT_FALSE(AlertDialog::showOkCancel("Title", "Message"));
    // The refusal gives 0, the same code as the Cancel button, so callers see it as a cancelled
    // question.
    EXPECT_EQ(AlertDialog::showYesNoCancel("Title", "Message"), 0);
    AlertDialog::showMessage("Title", "Message");
    EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), 0) << "nothing was shown";
    // A refused alert must leave the outer dialog's mark in place.
    EXPECT_TRUE(ui::ModalDialogState::getInstance()->isShowing());
}

TEST_F(Dialogs, PreferencesEditorPositionsTheRowHeight)
{
    // Pairs of stored row height and expected slider position, counted from 0. The label counts
    // from 1, so 27 gives position 2 and the text "3".
    const std::pair<std::optional<int>, int> cases[] = {{27, 2}, {25, 1}, {20, 0}, {41, 4}, {std::nullopt, 0}};
    for (const auto& [stored, position] : cases)
    {
        // Restarts for each pair so that a height stored by the previous one cannot carry over.
        startInterface(CZTRResource::Table::English);
        if (stored)
        {
            preferences().setInt("ProgramListHeight", *stored);
        }
        else
        {
            // A preferences file without the key, read after start-up.
            PreferencesData::getPreferencesFile().replaceWithText("<PreferencesData/>");
            ASSERT_TRUE(preferences().load());
        }
        PreferencesEditComponent editor;
        EXPECT_EQ(static_cast<int>(editor.getFontSizeSlider().getValue()), position) << stored.value_or(-1);
        EXPECT_EQ(editor.getFontSizeValueLabel().getText(), juce::String(position + 1));
    }
}

TEST_F(Dialogs, PreferencesEditorOkWritesEverySettingAndCancelOnlyTheRowHeight)
{
    FakePorts ports;
    MidiPortNameSource::install(&ports);
    preferences().setBool("MidiPortAutoScan", true);
    preferences().setString("MidiInPort", "In B");
    preferences().setString("MidiOutPort", "Gone");
    preferences().setInt("ProgramListHeight", 27);

    // The capture spans just the constructor, which reads the port names. The exact comparison
    // also requires the message for the unreadable port to appear once, not once per reading.
    testing::internal::CaptureStdout();
    PreferencesEditComponent editor;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Faild to midiInGetDevCaps()\n");
    EXPECT_EQ(editor.getOkButton().getX(), 328);
    EXPECT_EQ(editor.getCancelButton().getX(), 432);
    EXPECT_EQ(editor.getMidiInCombo().getNumItems(), 2) << "the unreadable port is not offered";
    EXPECT_FALSE(editor.getMidiInCombo().isEnabled());
    EXPECT_EQ(editor.getMidiInCombo().getSelectedId(), 0) << "searching: the ports in use, and none is";
    EXPECT_EQ(editor.getMidiInCombo().getTextWhenNothingSelected(), "(none in use)");

    editor.getManualPortsToggle().setToggleState(true, juce::sendNotificationSync);
    EXPECT_TRUE(editor.getMidiInCombo().isEnabled());
    EXPECT_TRUE(editor.getMidiOutCombo().isEnabled());
    // Item ids are the port's index plus one, and the unreadable port uses up its number: In A is
    // 1, the gap is 2, In B is 3.
    EXPECT_EQ(editor.getMidiInCombo().getSelectedId(), 3) << "manual: the stored choice";
    EXPECT_EQ(editor.getMidiOutCombo().getSelectedId(), 0) << "a stored name of no port selects nothing";

    {
        struct Counter : application::PreferencesDataChangeBroadcasterObserver
        {
            int calls = 0;
            void preferencesDataChanged() override { ++calls; }
        } counter;
        application::PreferencesDataChangeBroadcaster::getInstance()->addListener(&counter);
        ModalHarness harness(editor);
        editor.getFontSizeSlider().setValue(4.0);
        preferences().setInt("ProgramListHeight", 40); // as if applied while the dialog was open
        EXPECT_EQ(harness.click(editor.getCancelButton()), 0);
        // Cancel puts back the height that was stored when the editor was built, overwriting the
        // 40 set meanwhile.
        EXPECT_EQ(preferences().getInt("ProgramListHeight", 0), 27);
        EXPECT_TRUE(preferences().getBool("MidiPortAutoScan", false)) << "Cancel changes nothing else";
        // The listener was added before the slider moved, so one call is the total for the move,
        // the direct change and Cancel together.
        EXPECT_EQ(counter.calls, 1);
        application::PreferencesDataChangeBroadcaster::getInstance()->removeListener(&counter);
    }
    {
        // The same editor goes on with its earlier state: manual ports on, In B chosen, no MIDI
        // OUT.
        ModalHarness harness(editor);
        editor.getAutoReceiveToggle().setToggleState(false, juce::dontSendNotification);
        editor.getFontSizeSlider().setValue(3.0);
        EXPECT_EQ(harness.click(editor.getOkButton()), std::nullopt) << "manual ports, and no MIDI OUT";
        EXPECT_TRUE(editor.getPortHint().isVisible());
        EXPECT_EQ(editor.getPortHint().getText(),
                  "Choose a MIDI IN and a MIDI OUT port, or let the librarian search for the Pellix T9.");
        EXPECT_TRUE(preferences().getBool("AutoReceive", false)) << "nothing written yet";
        editor.getMidiOutCombo().setSelectedId(1, juce::sendNotificationSync);
        EXPECT_EQ(harness.click(editor.getOkButton()), 1);
    }
    // The stored flag is the opposite of the manual toggle. The second arguments here differ from
    // the expected values, so a missing key would not pass as a written one.
    EXPECT_FALSE(preferences().getBool("MidiPortAutoScan", true));
    EXPECT_FALSE(preferences().getBool("AutoReceive", true));
    EXPECT_EQ(preferences().getString("MidiInPort", "x"), "In B");
    EXPECT_EQ(preferences().getString("MidiOutPort", "x"), "Out A");
    // Slider position 3 is written as height 35.
    EXPECT_EQ(preferences().getInt("ProgramListHeight", 0), 35);
    // The source was installed by address and the fake is a local, so it has to be removed before
    // the function returns.
    MidiPortNameSource::install(nullptr);
}

TEST_F(Dialogs, PreferencesEditorKeepsTheManualChoiceWhileSearchingShowsThePortsInUse)
{
    FakePorts ports;
    MidiPortNameSource::install(&ports);
    preferences().setBool("MidiPortAutoScan", false);
    preferences().setString("MidiInPort", "In A");
    preferences().setString("MidiOutPort", "Out A");
    {
        PreferencesEditComponent editor;
        EXPECT_EQ(editor.getMidiOutCombo().getText(), "Out A");
        editor.getManualPortsToggle().setToggleState(false, juce::sendNotificationSync);
        EXPECT_FALSE(editor.getMidiOutCombo().isEnabled());
        // Leaving manual mode clears the selection shown. OK must not write that empty selection
        // over the stored names, which the checks after this block verify.
        EXPECT_EQ(editor.getMidiOutCombo().getSelectedId(), 0) << "no ports are open";
        EXPECT_EQ(editor.getMidiOutCombo().getTextWhenNothingSelected(), "(none in use)");
        ModalHarness harness(editor);
        EXPECT_EQ(harness.click(editor.getOkButton()), 1) << "searching needs no port chosen";
    }
    EXPECT_TRUE(preferences().getBool("MidiPortAutoScan", false));
    EXPECT_EQ(preferences().getString("MidiInPort", "x"), "In A") << "the manual choice is kept for later";
    EXPECT_EQ(preferences().getString("MidiOutPort", "x"), "Out A");
    MidiPortNameSource::install(nullptr);
}

TEST_F(Dialogs, WriteWarningStoresThePreferenceOnlyOnOk)
{
    preferences().setBool("WarnBeforeWriting", true);
    {
        WriteWarningComponent warning;
        EXPECT_EQ(warning.getOkButton().getX(), 288);
        EXPECT_EQ(warning.getCancelButton().getX(), 368);
        EXPECT_FALSE(warning.getDontConfirmToggle().getToggleState());
        ModalHarness harness(warning);
        warning.getDontConfirmToggle().setToggleState(true, juce::dontSendNotification);
        EXPECT_EQ(harness.click(warning.getCancelButton()), 0);
    }
    // The toggle has the opposite sense of the preference: ticking it and pressing OK stores
    // false, while Cancel leaves true.
    EXPECT_TRUE(preferences().getBool("WarnBeforeWriting", false));
    {
        WriteWarningComponent warning;
        ModalHarness harness(warning);
        warning.getDontConfirmToggle().setToggleState(true, juce::dontSendNotification);
        EXPECT_EQ(harness.click(warning.getOkButton()), 1);
    }
    EXPECT_FALSE(preferences().getBool("WarnBeforeWriting", true));
}

TEST_F(Dialogs, PresetInformationEditorFillsTheInformationOnlyOnOk)
{
    {
        PresetInformationEditComponent editor;
        EXPECT_EQ(editor.getProgramCountSlider().getValue(), 1.0);
        EXPECT_EQ(editor.getVersionSlider().getValue(), 1.0);
        ModalHarness harness(editor);
        editor.getDataIdEditor().setText("ID");
        // The codes here are the reverse of the other dialogs: Cancel ends with 1 and OK with 0.
        EXPECT_EQ(harness.click(editor.getCancelButton()), 1);
        EXPECT_TRUE(editor.getInformation().dataId.isEmpty());
        // The count keeps its initial 500 although the slider starts at 1, because the fields are
        // copied on OK and not before.
        EXPECT_EQ(editor.getInformation().numOfProg, 500);
    }
    PresetInformationEditComponent editor;
    ModalHarness harness(editor);
    editor.getDataIdEditor().setText("PLX-USER-1");
    editor.getNameEditor().setText(juce::String::fromUTF8("私のプリセット"));
    editor.getAuthorEditor().setText("Me");
    editor.getDateEditor().setText("today");
    editor.getCopyrightEditor().setText("(c) me");
    editor.getVersionSlider().setValue(12.0);
    editor.getProgramCountSlider().setValue(14.0);
    EXPECT_EQ(harness.click(editor.getOkButton()), 0);

    const auto& information = editor.getInformation();
    EXPECT_EQ(information.dataId, "PLX-USER-1");
    EXPECT_EQ(information.name, juce::String::fromUTF8("私のプリセット"));
    EXPECT_EQ(information.author, "Me");
    EXPECT_EQ(information.date, "today");
    EXPECT_EQ(information.copyright, "(c) me");
    EXPECT_EQ(information.version, 12);
    EXPECT_EQ(information.numOfProg, 14);
    // No field of the editor is filled for the prefix, and OK leaves it empty.
    EXPECT_TRUE(information.prefix.isEmpty());
}

TEST_F(Dialogs, AboutClosesOnAMousePress)
{
    AboutComponent about;
    EXPECT_EQ(about.getWidth(), 600);
    EXPECT_TRUE(about.getVersionLabel().getText().startsWith("version: "));
    ModalHarness harness(about);
    const juce::MouseEvent press(juce::Desktop::getInstance().getMainMouseSource(), {100.0f, 100.0f}, {}, 1.0f, 0.0f,
                                 0.0f, 0.0f, 0.0f, &about, &about, juce::Time::getCurrentTime(), {100.0f, 100.0f},
                                 juce::Time::getCurrentTime(), 1, false);
    // The handler is called directly with a made-up press, so no real mouse input is needed. The
    // drain then delivers the end code to the harness.
    about.mouseDown(press);
    pellix_test::drainMessageQueue();
    EXPECT_EQ(harness.result, 0);
}
