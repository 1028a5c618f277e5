/*
 * Drives the librarian's real dialogs as a user would and checks the answers the prompts give.
 * Each prompt blocks in its own modal loop, so a test first creates a WhenModal, whose timer fires
 * inside that loop, finds the modal window and clicks or types; the prompt then returns and the
 * test checks its answer. Small helpers find components by type or label and send keys through the
 * window. The shared modal-dialog state is watched throughout, since it must be on while a dialog
 * is up and makes further prompts refuse.
 */
#include "StartedInterface.h"
#include "components/AlertDialogComponent.h"
#include "components/BackupChooserComponent.h"
#include "components/PresetInformationEditComponent.h"
#include "midi/MidiCommunicationProcess.h"
#include "product/file/LibraryBackups.h"
#include "ui/ModalDialogState.h"

#include <cstdlib>
#include <functional>

using application::Prompts;

namespace
{
/** The started librarian with its real dialogs (the framework's own file
    browser, never a desktop chooser that may be installed). */
class DialogPrompts : public ::testing::Test
{
protected:
    // Declared before prompts, which is a reference taken from it.
    pellix_test::StartedInterface started{CZTRResource::Table::English};
    x30417_ui::DialogPrompts& prompts = started.getPrompts();
};

/** Once a modal window is up, acts on it as the user would, from inside the
    dialog's own modal loop, and notes whether the modal-dialog state was on.
    A dialog the action leaves open is closed after a while, as a failure,
    so that a broken test ends instead of waiting for ever. */
class WhenModal : private juce::Timer
{
public:
    // Create it before calling the prompt, because the prompt does not return until its dialog
    // closes. It acts on one dialog only, so each prompt needs its own.
    explicit WhenModal(std::function<void(juce::Component&)> userAction) : action(std::move(userAction))
    {
        startTimer(20);
    }
    // Stops the ticks before the members they use are destroyed.
    ~WhenModal() override { stopTimer(); }

    // Stays false if no modal window ever showed, which is how a test proves that a prompt was
    // refused.
    bool acted = false;
    // Sampled just before the action, while the dialog is still open.
    bool stateShowingMeanwhile = false;

private:
    // Works in two phases: until acted is set it looks for a showing modal window, and afterwards
    // it only watches for that window to go.
    void timerCallback() override
    {
        auto* modal = juce::Component::getCurrentlyModalComponent();
        if (acted)
        {
            // The null test is needed as well: once the dialog is deleted, actedOn is null too,
            // and with no modal window left the two would compare equal.
            if (modal != actedOn.getComponent() || modal == nullptr)
                stopTimer();
            else if (++ticksSinceAction > 250)
            {
                // Reached after more than 250 ticks of 20 ms, so roughly 5 seconds after the
                // action.
                ADD_FAILURE() << "the dialog stayed open";
                modal->exitModalState(0);
                stopTimer();
            }
            return;
        }
        // A window can be modal before it is on screen; keys need its peer, so the action waits
        // for a later tick.
        if (modal == nullptr || ! modal->isShowing())
            return;
        // Set before the action runs, because an action may dispatch messages itself or ask
        // another prompt, and a tick arriving then must not start it again.
        acted = true;
        actedOn = modal;
        stateShowingMeanwhile = ui::ModalDialogState::getInstance()->isShowing();
        action(*modal);
    }

    std::function<void(juce::Component&)> action;
    // Becomes null by itself when the dialog is deleted, so later ticks never compare against a
    // dangling pointer.
    juce::Component::SafePointer<juce::Component> actedOn;
    int ticksSinceAction = 0;
};

// Searches depth first, starting with the root itself, and gives the first match or null.
template <typename Type>
Type* findChild(juce::Component& root)
{
    if (auto* found = dynamic_cast<Type*>(&root))
        return found;
    for (auto* child : root.getChildren())
        if (auto* found = findChild<Type>(*child))
            return found;
    return nullptr;
}

/** Types into a text editor through its window, key by key, as the keyboard does. */
void type(juce::TextEditor& editor, const juce::String& text)
{
    // The window hands keys to whichever component has the focus, so the editor must have it
    // before the first character.
    editor.grabKeyboardFocus();
    for (const auto character : text)
        editor.getPeer()->handleKeyPress(juce::KeyPress(static_cast<int>(character), {}, character));
}

// The component only selects the window; the key goes to whatever has the keyboard focus there,
// not necessarily to the component passed in.
void pressKey(juce::Component& inWindow, int keyCode) { inWindow.getPeer()->handleKeyPress(juce::KeyPress(keyCode)); }

/** The file name box of the framework's file browser: a text editor that is a
    direct child of the browser. */
juce::TextEditor* fileNameBox(juce::Component& modal)
{
    auto* browser = findChild<juce::FileBrowserComponent>(modal);
    if (browser == nullptr)
        return nullptr;
    // Looks at direct children only, whereas findChild would also descend into nested components.
    for (auto* child : browser->getChildren())
        if (auto* editor = dynamic_cast<juce::TextEditor*>(child))
            return editor;
    return nullptr;
}

/** A transfer that does nothing and closes its dialog when it ends. */
struct IdleProcess : midi::MidiCommunicationProcess
{
    // Both tests that use this process expect the prompt to answer 1, so this 0 is not the result
    // they see.
    int run() override { return 0; }
    bool shouldCloseAutomatically(int) const override { return true; }
    juce::String getTitle() const override { return "Idle"; }
    bool isCancelable() const override { return false; }
};

bool stateIsShowing() { return ui::ModalDialogState::getInstance()->isShowing(); }

/** With PELLIX_SCREENSHOT_DIR set, writes a picture of a dialog window there. */
void savePicture(juce::Component& window, const juce::String& name)
{
    if (const auto* folder = std::getenv("PELLIX_SCREENSHOT_DIR"))
    {
        const auto file = juce::File(folder).getChildFile(name + ".png");
        // Removed first because FileOutputStream would append to a picture from an earlier run.
        file.deleteFile();
        juce::FileOutputStream out(file);
        juce::PNGImageFormat().writeImageToStream(window.createComponentSnapshot(window.getLocalBounds()), out);
    }
}

// Matches the whole visible text, so the label must be in the language loaded. Hidden and disabled
// buttons are found too; callers check that where it matters.
juce::TextButton* buttonLabelled(juce::Component& root, const juce::String& text)
{
    if (auto* button = dynamic_cast<juce::TextButton*>(&root); button != nullptr && button->getButtonText() == text)
        return button;
    for (auto* child : root.getChildren())
        if (auto* found = buttonLabelled(*child, text))
            return found;
    return nullptr;
}
} // namespace

TEST_F(DialogPrompts, AlertsAnswerWithTheButtonPressedAndRefuseToStack)
{
    int nestedAnswer = 0;
    WhenModal user(
        [&](juce::Component& modal)
        {
            auto* alert = findChild<AlertDialogComponent>(modal);
            // A failed ASSERT leaves only the lambda. The prompt would then still be blocking, and
            // WhenModal's time limit is what ends it.
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->getMessageEditor().getText(), "Do you want to save the changes?");
            savePicture(modal, "prompt-yes-no-cancel");
            nestedAnswer = prompts.askOkCancel("Another", "question"); // asked while this one is up
            alert->getNoButton().triggerClick();
        });
    EXPECT_EQ(prompts.askYesNoCancel("Confirm", "Do you want to save the changes?"), Prompts::no);
    EXPECT_TRUE(user.acted);
    EXPECT_TRUE(user.stateShowingMeanwhile);
    EXPECT_EQ(nestedAnswer, Prompts::notShown);
    pellix_test::drainMessageQueue();
    EXPECT_FALSE(stateIsShowing());

    // The earlier user object is still in scope but has already acted, so it leaves this dialog
    // alone and just stops its timer.
    WhenModal closing([](juce::Component& modal) { pressKey(modal, juce::KeyPress::escapeKey); });
    EXPECT_EQ(prompts.askOkCancel("Title", "Message"), Prompts::cancel) << "Escape closes as Cancel";

    // A plain message has its OK on the button that getYesButton returns.
    WhenModal ok([](juce::Component& modal) { findChild<AlertDialogComponent>(modal)->getYesButton().triggerClick(); });
    EXPECT_TRUE(prompts.showMessage("Error", "Could not open file."));
    EXPECT_FALSE(stateIsShowing());
}

TEST_F(DialogPrompts, TheFrameworksFileBrowserTakesATypedName)
{
    pellix_test::TemporaryFolder folder;
    const auto existing = folder / "live.plxlib";
    // Creates the file, so that there is something to open.
    existing.replaceWithText("library");

    WhenModal user(
        [&](juce::Component& modal)
        {
            auto* box = fileNameBox(modal);
            ASSERT_NE(box, nullptr);
            type(*box, existing.getFullPathName()); // a full path moves the browser there
            pressKey(*box, juce::KeyPress::returnKey);
            pressKey(*box, juce::KeyPress::returnKey); // and the name alone chooses it
        });
    const auto opened = prompts.chooseFileToOpen("Open Library File", "*.plxlib", {});
    EXPECT_TRUE(user.acted);
    EXPECT_TRUE(user.stateShowingMeanwhile);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(*opened, existing);
    pellix_test::drainMessageQueue();
    EXPECT_FALSE(stateIsShowing());

    WhenModal naming(
        [&](juce::Component& modal)
        {
            auto* box = fileNameBox(modal);
            ASSERT_NE(box, nullptr);
            // No file of this name exists; saving must accept it all the same and return it as
            // typed.
            type(*box, (folder / "new set").getFullPathName());
            pressKey(*box, juce::KeyPress::returnKey);
            pressKey(*box, juce::KeyPress::returnKey);
        });
    const auto named = prompts.chooseFileToSave("Save Library File", "*.plxlib", {});
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(*named, folder / "new set") << "the caller adds the extension";

    WhenModal cancelling(
        [](juce::Component& modal)
        {
            savePicture(modal, "file-browser-en");
            auto* cancel = buttonLabelled(modal, "Cancel");
            ASSERT_NE(cancel, nullptr);
            cancel->triggerClick();
        });
    EXPECT_FALSE(prompts.chooseFileToOpen("Open Library File", "*.plxlib", {}).has_value());
    EXPECT_TRUE(cancelling.acted);
}

TEST_F(DialogPrompts, ReturnPressesTheDefaultButtonOfEveryAlertAndQuestion)
{
    // Each entry is a function, not an answer, because asking blocks and needs a fresh WhenModal
    // first. It gives true only for the answer of the default button.
    const std::pair<const char*, std::function<bool()>> questions[] = {
        {"message", [&] { return prompts.showMessage("Error", "Could not open file."); }},
        {"OK/Cancel", [&] { return prompts.askOkCancel("Title", "Message") == Prompts::yes; }},
        {"Yes/No/Cancel", [&] { return prompts.askYesNoCancel("Confirm", "Save?") == Prompts::yes; }},
        {"write warning", [&] { return prompts.confirmWriting(); }},
    };
    for (const auto& [what, ask] : questions)
    {
        WhenModal user([](juce::Component& modal) { pressKey(modal, juce::KeyPress::returnKey); });
        EXPECT_TRUE(ask()) << what;
        EXPECT_TRUE(user.acted) << what;
    }

    // The progress dialog, once it ends in an error (here: no instrument), takes Return as its OK.
    IdleProcess process;
    WhenModal failed(
        [](juce::Component& modal)
        {
            auto* ok = buttonLabelled(modal, "OK");
            ASSERT_NE(ok, nullptr);
            // The OK button exists from the start but is hidden until the process has ended. This
            // pumps messages for up to 100 times 10 ms, about a second, from inside the timer
            // callback.
            for (int tick = 0; tick < 100 && ! ok->isVisible(); ++tick)
                juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
            ASSERT_TRUE(ok->isVisible());
            pressKey(modal, juce::KeyPress::returnKey);
        });
    EXPECT_EQ(prompts.runCommunicationProcess(process), 1);
    EXPECT_TRUE(failed.acted);

    // A button that has the keyboard takes Return itself.
    WhenModal focusedCancel(
        [](juce::Component& modal)
        {
            auto& cancel = findChild<AlertDialogComponent>(modal)->getCancelButton();
            cancel.grabKeyboardFocus();
            // Return would give yes if it went to the default button, so the cancel answer below
            // shows that the focused button took it.
            pressKey(cancel, juce::KeyPress::returnKey);
        });
    EXPECT_EQ(prompts.askOkCancel("Title", "Message"), Prompts::cancel);
}

TEST_F(DialogPrompts, TheFileBrowserOpensWithTheKeyboardInItsNameBoxAndOffersTheSuggestedName)
{
    pellix_test::TemporaryFolder folder;
    // The first round opens and the second saves.
    for (const bool saving : {false, true})
    {
        bool focused = false;
        juce::String offered;
        WhenModal user(
            [&](juce::Component& modal)
            {
                auto* window = dynamic_cast<juce::DialogWindow*>(&modal);
                ASSERT_NE(window, nullptr) << "a dialog window like every other dialog";
                EXPECT_FALSE(window->isUsingNativeTitleBar());
                auto* box = fileNameBox(modal);
                ASSERT_NE(box, nullptr);
                // Noted now and checked after the prompt returns. The false asks for focus on the
                // box itself, not on a child of it.
                focused = box->hasKeyboardFocus(false);
                offered = box->getText();
                if (auto* cancel = buttonLabelled(modal, "Cancel"))
                    cancel->triggerClick();
            });
        // Saving is given a file, whose name should appear in the box; opening is given only a
        // folder, so the box should be empty.
        if (saving)
            prompts.chooseFileToSave("Save Library File", "*.plxlib", folder / "Untitled");
        else
            prompts.chooseFileToOpen("Open Library File", "*.plxlib", folder.get());
        EXPECT_TRUE(user.acted);
        EXPECT_TRUE(focused) << (saving ? "save" : "open");
        EXPECT_EQ(offered, saving ? "Untitled" : "");
    }
}

TEST_F(DialogPrompts, TheBackupListOffersTheNewestFirstAndOpensWithTheKeyboard)
{
    pellix_test::TemporaryFolder folder;
    // These are paths only; the files are not created. The first two share the same second and
    // differ by the counter in brackets.
    const juce::Array<juce::File> newestFirst{folder / "2027-01-04 21-02-07 (2).plxlib",
                                              folder / "2027-01-04 21-02-07.plxlib",
                                              folder / "2026-12-31 23-59-59.plxlib"};
    EXPECT_EQ(x30417_file::LibraryBackups::describe(newestFirst[0]), "2027-01-04 21:02:07 (2)");
    // Only a name that starts with a date has its time rewritten: here the hyphens in 12-34-56
    // stay, while 21-02-07 above becomes 21:02:07.
    EXPECT_EQ(x30417_file::LibraryBackups::describe(folder / "Live-Set 12-34-56.plxlib"), "Live-Set 12-34-56");

    // Arrow presses before Return, and the backup that opens.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {5, 2}};
    // With no arrow press, Return opens row 0, so the newest is selected from the start. Five
    // presses on three rows stop at the last, row 2.
    for (const auto& [downs, opened] : cases)
    {
        bool listFocused = false;
        // downs is a structured binding, which a C++17 lambda cannot capture directly, so it is
        // copied under the same name.
        WhenModal user(
            [&, downs = downs](juce::Component& modal)
            {
                auto* list = findChild<juce::ListBox>(modal);
                ASSERT_NE(list, nullptr);
                // The true also accepts focus on a child of the list.
                listFocused = list->hasKeyboardFocus(true);
                for (int i = 0; i < downs; ++i)
                    pressKey(*list, juce::KeyPress::downKey);
                pressKey(*list, juce::KeyPress::returnKey);
            });
        EXPECT_EQ(prompts.chooseBackup("Open Backup", newestFirst), newestFirst[opened]) << downs << " down";
        EXPECT_TRUE(listFocused);
    }

    // Without backups Open is disabled, the list says why, and Escape leaves.
    WhenModal empty(
        [](juce::Component& modal)
        {
            auto* chooser = findChild<BackupChooserComponent>(modal);
            ASSERT_NE(chooser, nullptr);
            EXPECT_FALSE(chooser->getDefaultButton().isEnabled());
            // With Open disabled, Return must leave the dialog up; Escape then closes it and the
            // prompt gives no file.
            pressKey(modal, juce::KeyPress::returnKey);
            pressKey(modal, juce::KeyPress::escapeKey);
        });
    EXPECT_FALSE(prompts.chooseBackup("Open Backup", {}).has_value());
    EXPECT_TRUE(empty.acted);
}

TEST_F(DialogPrompts, ThePresetInformationEditorGivesInformationOnlyOnOk)
{
    WhenModal user(
        [](juce::Component& modal)
        {
            auto* editor = findChild<PresetInformationEditComponent>(modal);
            ASSERT_NE(editor, nullptr);
            // Each call moves the focus to its own editor, so the two texts do not run together.
            type(editor->getDataIdEditor(), "MY-SET");
            type(editor->getNameEditor(), "My set");
            editor->getOkButton().triggerClick();
        });
    const auto information = prompts.editPresetInformation("Preset Information");
    EXPECT_TRUE(user.stateShowingMeanwhile);
    ASSERT_TRUE(information.has_value());
    EXPECT_EQ(information->dataId, "MY-SET");
    EXPECT_EQ(information->name, "My set");

    // Closing is cancelling: by Escape, and by the close button after typing.
    WhenModal escaping([](juce::Component& modal) { pressKey(modal, juce::KeyPress::escapeKey); });
    EXPECT_FALSE(prompts.editPresetInformation("Preset Information").has_value());
    EXPECT_TRUE(escaping.acted);

    WhenModal closing(
        [](juce::Component& modal)
        {
            auto* editor = findChild<PresetInformationEditComponent>(modal);
            auto* window = dynamic_cast<juce::DocumentWindow*>(&modal);
            ASSERT_NE(editor, nullptr);
            ASSERT_NE(window, nullptr);
            // Typing first shows that entered text is dropped when the window is closed without
            // OK.
            type(editor->getNameEditor(), "Not this");
            window->getCloseButton()->triggerClick();
        });
    EXPECT_FALSE(prompts.editPresetInformation("Preset Information").has_value());
    EXPECT_TRUE(closing.acted);
    pellix_test::drainMessageQueue();
    EXPECT_FALSE(stateIsShowing());
}

TEST(DialogPromptsInJapanese, TheFrameworksFileBrowserSpeaksJapanese)
{
    // Starts its own interface because the fixture's is always in English.
    pellix_test::StartedInterface started(CZTRResource::Table::Japanese);
    auto& prompts = started.getPrompts();

    bool translated = false;
    WhenModal user(
        [&](juce::Component& modal)
        {
            savePicture(modal, "file-browser-ja");
            // Only recorded here, since the window is gone by the time the prompt returns.
            translated = buttonLabelled(modal, juce::String::fromUTF8("開く")) != nullptr;
            auto* cancel = buttonLabelled(modal, juce::String::fromUTF8("キャンセル"));
            ASSERT_NE(cancel, nullptr);
            cancel->triggerClick();
        });
    EXPECT_FALSE(prompts.chooseFileToOpen(juce::String::fromUTF8("ライブラリファイルを開く"), "*.plxlib", {}));
    EXPECT_TRUE(user.acted);
    EXPECT_TRUE(translated) << "the open button in Japanese";
}

TEST_F(DialogPrompts, TheComparisonAnswersWithItsButtonsWhichNeedADifference)
{
    std::vector<x30417_data::SlotComparison> rows;
    // Fourteen equal slots: the empty list in each row means that nothing differs.
    for (int slot = 0; slot < 14; ++slot)
        rows.push_back({slot, "Same", "Same", {}});
    using Choice = x30417_application::LibrarianPrompts::ComparisonChoice;

    // Starts as true, so the check below also fails if the action never ran.
    bool sendEnabled = true;
    {
        WhenModal user(
            [&](juce::Component& modal)
            {
                sendEnabled = buttonLabelled(modal, "Send Changed")->isEnabled();
                buttonLabelled(modal, "Close")->triggerClick();
            });
        EXPECT_EQ(prompts.showComparison(rows), Choice::close);
        EXPECT_TRUE(user.stateShowingMeanwhile);
    }
    EXPECT_FALSE(sendEnabled) << "nothing to send when every slot is equal";

    // One differing field in slot 4 is enough for both transfer buttons to work.
    rows[4] = {4, "Mine", "Theirs", {"name"}};
    const std::pair<const char*, Choice> buttons[] = {{"Send Changed", Choice::sendChanged},
                                                      {"Take from Instrument", Choice::takeFromInstrument}};
    for (const auto& [label, expected] : buttons)
    {
        // The label is copied into a String because a structured binding cannot be captured
        // directly in C++17.
        WhenModal user([&, text = juce::String(label)](juce::Component& modal)
                       { buttonLabelled(modal, text)->triggerClick(); });
        EXPECT_EQ(prompts.showComparison(rows), expected) << label;
    }
    {
        WhenModal user([](juce::Component& modal) { pressKey(modal, juce::KeyPress::escapeKey); });
        EXPECT_EQ(prompts.showComparison(rows), Choice::close);
    }
}

TEST_F(DialogPrompts, NoPromptShowsWhileAnotherDialogIsUp)
{
    IdleProcess process;
    struct Case
    {
        const char* prompt;
        // Gives true when the prompt answers as if it had not been shown; what that looks like
        // depends on the prompt: notShown, false, an empty optional, 1 or close.
        std::function<bool()> refused;
    };
    const Case cases[] = {
        {"message", [&] { return ! prompts.showMessage("Error", "Text"); }},
        {"OK/Cancel", [&] { return prompts.askOkCancel("Title", "Text") == Prompts::notShown; }},
        {"Yes/No/Cancel", [&] { return prompts.askYesNoCancel("Title", "Text") == Prompts::notShown; }},
        {"open", [&] { return ! prompts.chooseFileToOpen("Title", "*.plxlib", {}).has_value(); }},
        {"save", [&] { return ! prompts.chooseFileToSave("Title", "*.plxlib", {}).has_value(); }},
        {"overwrite", [&] { return ! prompts.confirmOverwrite(juce::File("/tmp/x.plxlib")); }},
        {"transfer", [&] { return prompts.runCommunicationProcess(process) == 1; }},
        {"preset information", [&] { return ! prompts.editPresetInformation("Title").has_value(); }},
        {"write warning", [&] { return ! prompts.confirmWriting(); }},
        {"comparison",
         [&] { return prompts.showComparison({}) == x30417_application::LibrarianPrompts::ComparisonChoice::close; }},
    };

    // Holds the modal-dialog state on for the whole loop without opening a window, so any modal
    // window that WhenModal finds comes from the prompt under test.
    ui::ModalDialogScope otherDialog;
    for (const auto& testCase : cases)
    {
        // Closes a window that should not have appeared, so that a prompt that fails to refuse
        // ends in a failed check instead of blocking.
        WhenModal shownAnyway([](juce::Component& modal) { modal.exitModalState(0); });
        EXPECT_TRUE(testCase.refused()) << testCase.prompt;
        EXPECT_FALSE(shownAnyway.acted) << testCase.prompt << " showed a window";
        // A refused prompt must leave the state alone, because it still belongs to the other
        // dialog.
        EXPECT_TRUE(stateIsShowing()) << testCase.prompt << " ended the other dialog's state";
    }
}
