/*
 * Forwards command lookup to the application's command manager and desktop file drops to a
 * processor object, keeping no state of its own.
 */
#include "components/MainWindowPaneRoles.h"

#include "product/application/FileDropProcessor.h"
#include "product/menu/ApplicationMenuManager.h"

juce::ApplicationCommandTarget* MainWindowPaneRoles::getNextCommandTarget()
{
    return x30417_menu::ApplicationMenuManager::getInstance()->getCommandManager().getFirstCommandTarget(0);
}

bool MainWindowPaneRoles::isInterestedInFileDrag(const juce::StringArray& files)
{
    return x30417_application::FileDropProcessor::isInterestedIn(files);
}

void MainWindowPaneRoles::filesDropped(const juce::StringArray& files, int, int)
{
    // The list is copied into the lambda because the reference may not outlast this callback; the
    // component is not captured, so the call does not depend on it.
    juce::MessageManager::callAsync([files] { x30417_application::FileDropProcessor().processDroppedFiles(files); });
}
