/*
 * Shows the running process in a modal window and turns the way it ended into 0 or 1. The dialog
 * creates the worker thread when it is built but starts it when it first becomes visible and the
 * ports are open; otherwise it shows a connection error. Changes of the process arrive through
 * processUpdated and its end through threadFinished, both on the message thread, so the components
 * are touched there only. Either the dialog then closes by itself or it waits for OK.
 * runMidiCommunicationDialog owns the dialog and the window and reads the end result once the loop
 * is over.
 */
#include "midi/MidiCommunicationDialog.h"

#include "components/DialogSupport.h"

#include "midi/MidiDeviceManager.h"
#include "platform/CZTRMessageLoop.h"
#include "platform/CZTRResource.h"
#include "ui/FontLibrary.h"

#include <cstdio>

namespace midi
{
namespace
{
// The heights leave room for the rows that resized() lays out: without detail the buttons end at
// 64 + 40 + 24 = 128 of 150, with detail at 114 + 40 + 24 = 178 of 193.
constexpr int dialogWidth = 460;
constexpr int heightWithoutDetail = 150;
constexpr int heightWithDetail = 193;
} // namespace

DialogWithNoCloseButton::DialogWithNoCloseButton(const juce::String& title, juce::Colour background)
    : juce::DocumentWindow(title, background, 0, true)
{
}

MidiCommunicationDialog::MidiCommunicationDialog(MidiCommunicationProcess& processToShow) : process(processToShow)
{
    setName("MidiCommunicationDialog");

    progressBar.setRange(0.0, 100.0, 1.0);
    progressBar.setTextValueSuffix("%");
    progressBar.setSliderStyle(juce::Slider::LinearBar);
    addAndMakeVisible(progressBar);

    okButton.setButtonText(getLocalizedString("CommonCancel"));
    okButton.setVisible(false);
    okButton.setEnabled(false);
    // Added hidden: OK shares its place with Cancel, and showOkButton swaps the two when there is
    // a result to confirm.
    addChildComponent(okButton);
    cancelButton.setButtonText(getLocalizedString("CommonCancel"));
    addChildComponent(cancelButton);
    cancelButton.setVisible(process.isCancelable());
    okButton.addListener(this);
    cancelButton.addListener(this);

    statusLabel.setEditable(false, false, false);
    statusLabel.setJustificationType(juce::Justification::centredTop);
    statusLabel.setFont(ui::FontLibrary::getInstance()->getFont("MidiCommunicationDialogStatus"));
    addAndMakeVisible(statusLabel);

    detailEditor.setReadOnly(true);
    detailEditor.setMultiLine(true, true);
    detailEditor.setCaretVisible(false);
    detailEditor.setFont(ui::FontLibrary::getInstance()->getFont("MidiCommunicationDialogDetail"));
    addChildComponent(detailEditor);

    // Must come after the last child has been added, since it reaches only the children present
    // now.
    for (auto* child : getChildren())
        child->setLookAndFeel(&lookAndFeel);

    setSize(dialogWidth, heightWithoutDetail);

    // Only created here; visibilityChanged starts it. Listening begins before that, so the end of
    // even a very short run is heard.
    thread = std::make_unique<MidiCommunicationThread>(process);
    thread->addListener(this);
    process.addListener(this);
}

MidiCommunicationDialog::~MidiCommunicationDialog()
{
    // From here on no callback may reach the dialog: the pending error display and both listener
    // registrations go before the thread is stopped and the components are destroyed.
    cancelPendingUpdate();
    process.removeListener(this);
    if (thread != nullptr)
    {
        thread->removeListener(this);
        if (thread->isThreadRunning())
        {
            // Asks first and waits up to 2000 ms. Running past that is only reported on the
            // console; the stop that follows then waits without a limit.
            thread->signalThreadShouldExit();
            if (! thread->waitForThreadToExit(2000))
                std::printf("cannot stop MIDI communication thread.\n");
            // The process and the thread must outlive the worker's use of them:
            // the exchange in progress ends at its time-out at the latest.
            thread->stopThread(-1);
        }
        thread.reset();
    }
    for (auto* child : getChildren())
        child->setLookAndFeel(nullptr);
}

void MidiCommunicationDialog::resized()
{
    statusLabel.setBounds(20, 24, 420, 40);
    int y = 64;
    // A detail text takes the space below the status and moves the bar and buttons down by 50
    // pixels, from y = 64 to y = 114.
    if (process.getDetailText().isNotEmpty())
    {
        detailEditor.setBounds(20, 52, 420, 45);
        y = 114;
    }
    progressBar.setBounds(20, y, 420, 24);
    okButton.setBounds(352, y + 40, 88, 24);
    cancelButton.setBounds(352, y + 40, 88, 24);
}

void MidiCommunicationDialog::visibilityChanged()
{
    // Can be called more than once, but a process runs only once, so started lets just the first
    // showing through.
    if (! isVisible() || started)
        return;
    started = true;
    if (MidiDeviceManager::getInstance()->openPorts())
        thread->startThread();
    else
        triggerAsyncUpdate();
}

void MidiCommunicationDialog::handleAsyncUpdate()
{
    const auto& devices = *MidiDeviceManager::getInstance();
    // In manual mode isDeviceFound() is true, so "not found" is reported only after an automatic
    // search. An instrument that was found but whose port does not open gives the other text.
    const bool notFound = devices.isAutoScan() && ! devices.isDeviceFound();
    const auto text =
        getLocalizedString(notFound ? "ConnectionErrorNotFoundPellix" : "ConnectionErrorFailedToOpenPort");
    statusLabel.setText(text, juce::dontSendNotification);
    process.setStatusText(text); // the process never ran: its outcome is this
    detailEditor.setText({});
    detailEditor.setVisible(false);
    progressBar.setVisible(false); // nothing was transferred
    showOkButton();
    setSize(dialogWidth, heightWithoutDetail);
    resized();
}

void MidiCommunicationDialog::showOkButton()
{
    okButton.setButtonText(getLocalizedString("CommonOK"));
    okButton.setVisible(true);
    okButton.setEnabled(true);
    cancelButton.setVisible(false);
}

void MidiCommunicationDialog::processUpdated()
{
    // The process counts from 0 to 1 and the bar from 0 to 100: 0.42 is shown as 42%.
    progressBar.setValue(static_cast<double>(process.getProgress()) * 100.0, juce::dontSendNotification);
    statusLabel.setText(process.getStatusText(), juce::dontSendNotification);
    const auto detail = process.getDetailText();
    detailEditor.setText(detail);
    detailEditor.setVisible(detail.isNotEmpty());

    const int wantedHeight = detail.isNotEmpty() ? heightWithDetail : heightWithoutDetail;
    if (getHeight() != wantedHeight)
    {
        // Grows or shrinks the window by the difference only, which keeps its title bar and
        // borders: from 150 to 193 the window gains 43 pixels, whatever its own height is.
        if (auto* window = findParentComponentOfClass<juce::DocumentWindow>())
            window->setSize(window->getWidth(), window->getHeight() + wantedHeight - getHeight());
        setBounds(getX(), getY(), dialogWidth, wantedHeight);
    }
    // Needed even when the size stays the same, since setBounds then triggers no layout.
    resized();
}

void MidiCommunicationDialog::threadFinished()
{
    // The last change may still be waiting for its own callback, so the final texts are fetched
    // now, before the result is shown.
    processUpdated();
    closeAutomatically = process.shouldCloseAutomatically(thread->getResult());
    if (closeAutomatically)
    {
        endModalLoop(0);
        return;
    }
    // A bar stopped part-way beside an error reads as a transfer still going.
    if (thread->getResult() != 0)
        progressBar.setVisible(false);
    showOkButton();
}

void MidiCommunicationDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        endModalLoop(closeAutomatically ? 0 : 1);
    }
    else if (button == &cancelButton)
    {
        // Cancel only asks the thread to stop. The dialog stays open until threadFinished, because
        // the worker still uses the process; disabling the button shows that the request was
        // taken.
        cancelButton.setEnabled(false);
        thread->signalThreadShouldExit();
    }
}

void MidiCommunicationDialog::endModalLoop(int result)
{
    // Stored before the loop is told to end, as runMidiCommunicationDialog reads this value and
    // not the loop's own. It stays empty when something else ends the loop.
    endResult = result;
    if (auto* window = findParentComponentOfClass<juce::DocumentWindow>())
        window->exitModalState(result);
}

int runMidiCommunicationDialog(const juce::String& title, MidiCommunicationProcess& process)
{
    int result = 1;
    {
        // The order of these declarations matters: the window is destroyed before the look and
        // feel it uses, and the dialog is created first because the window does not own it.
        auto dialog = std::make_unique<MidiCommunicationDialog>(process);
        x30417_ui::DefaultLookAndFeel windowLookAndFeel;
        DialogWithNoCloseButton window(title, juce::Colour(0xff333333));
        window.setLookAndFeel(&windowLookAndFeel);
        window.setUsingNativeTitleBar(false);
        // Makes the dialog visible and so already starts the transfer. Its callbacks come as
        // messages, which the modal loop below handles.
        window.setContentNonOwned(dialog.get(), true);
        window.addToDesktop();
        window.centreWithSize(window.getWidth(), window.getHeight());
        window.setVisible(true);
        window.toFront(true);

        // Once the transfer has ended in an error, Return is its OK, as in every alert.
        ReturnPressesButton returnKey(dialog->getOkButton());
        window.addKeyListener(&returnKey);

        // Only the dialog's own buttons end the loop with 0 or 1; any other
        // ending (the application quitting) counts as a failure.
        CZTRMessageLoop::runModalLoop(window);
        // The key listener refers to the dialog's OK button and is destroyed before the window, so
        // it has to be taken off first.
        window.removeKeyListener(&returnKey);
        result = dialog->getEndResult().value_or(1) == 0 ? 0 : 1;

        // Detaches the content before the dialog is deleted; otherwise the window would keep a
        // pointer to a deleted component.
        window.clearContentComponent();
        dialog.reset();
        window.setLookAndFeel(nullptr);
    }
    return result;
}
} // namespace midi
