#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <vector>

/** Told about mouse presses, releases and drags on a program list cell. */
class ProgramListItemMouseListener
{
public:
    virtual ~ProgramListItemMouseListener() = default;
    virtual void mouseDownOnItem(juce::Component& item, const juce::MouseEvent&) = 0;
    virtual void mouseUpOnItem(juce::Component& item, const juce::MouseEvent&) = 0;
    virtual void mouseDragOnItem(juce::Component& item, const juce::MouseEvent&) = 0;
};

/** A list of mouse listeners it does not own. */
class ProgramListItemMouseListenerHolder
{
public:
    virtual ~ProgramListItemMouseListenerHolder() = default;

    /** Adds the listener at the end, removing an earlier entry of it first,
        so that it is in the list exactly once. */
    void addMouseListenerOnce(ProgramListItemMouseListener* listener)
    {
        removeMouseListener(listener);
        mouseListeners.push_back(listener);
    }
    void removeMouseListener(ProgramListItemMouseListener* listener)
    {
        mouseListeners.erase(std::remove(mouseListeners.begin(), mouseListeners.end(), listener), mouseListeners.end());
    }

protected:
    template <typename Call>
    void callMouseListeners(Call&& call)
    {
        const auto walk = mouseListeners;
        for (auto* listener : walk)
            call(*listener);
    }

private:
    std::vector<ProgramListItemMouseListener*> mouseListeners;
};
